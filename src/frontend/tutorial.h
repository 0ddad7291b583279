#pragma once
#include <optional>
#include <vector>

#include "frontend/fly_panel.h"
#include "frontend/minimap.h"
#include "frontend/tutorial_targets.h"
#include "platform/content/field_table.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace furrow {

// What happens in the game that can move a new player on through the tutorial. Each part of
// the game reports its own event with Tutorial::Notify; the tutorial knows at which step
// each one counts.
enum class TutorialEvent {
    MachineAttached,  // a machine hitched to the driven vehicle (with its catalogue id)
    FieldEntered,     // the driven vehicle drove onto a field
    PloughingDone,    // a field's ploughing completed
    SeedingDone,      // a field's seeding completed
    VehicleSwitched,  // the player switched to another vehicle
    CombineTankFull,  // the combine's grain tank filled while it worked
    TrailerFilled,    // a transfer from the combine filled the trailer
    HarvestSold,      // a harvest sale ended
};

// The guided first harvest: twelve steps under the store's key "tutorial", from hitching the
// plough to selling the grain. When a step's event happens the tutorial shows the panel of
// the step being left (panel k as step k ends: it says what to do next), moves to the next
// step and points the minimap at the next target:
//
//   step  event                          panel  next  minimap target
//   1     plough (id 7) attached         1      2     field 0
//   2     a field entered                2      3     (unchanged)
//   3     ploughing done                 3      4     the seeder (id 10)
//   4     seeder (id 10) attached        4      5     field 0
//   5     seeding done                   5      6     (unchanged)
//   6     vehicle switched               6      7     the wheat header (id 20)
//   7     wheat header (id 20) attached  7      8     field 1
//   8     combine tank full              8      9     the grain trailer (id 13)
//   9     trailer (id 13) attached       9      10    the combine
//   10    trailer filled                 10     11    the first sale point
//   11    harvest sold                   -      12    (unchanged; the sale clears the route)
//
// Showing a step's panel closes the one before: one hint at a time.
//
// Step 0 is a new game before its first panel: play begins with panel 0 (the welcome, the
// route to the plough) and step 1. Step 12 is the end. The O key jumps to step 9.
//
// The game's parts call Tutorial::Notify(TutorialEvent::MachineAttached, trailer_id) and so
// on at the moment the event happens; nothing else.
//   { "type": "Tutorial", "Panels_Tutorial": ["@HUD/Panel_Tutorial0", ...], "minimap": "@Minimap" }
class Tutorial : public Component {
public:
    // ---- content ----
    std::vector<Ref<FlyPanel>> Panels_Tutorial;  // by step, 0 to 10
    Ref<Minimap> minimap;
    Ref<TutorialTargets> targets;                // found on the same object when left empty

    static constexpr int kLastStep = 12;
    static constexpr int kHarvestStep = 9;       // where the O key leads

    struct Step {
        int from;
        TutorialEvent event;
        int machine;  // catalogue id the event must carry; -1: any
        int panel;    // shown as the step ends; -1: none
        TutorialTarget next_target;
    };
    static const std::vector<Step>& Steps();

    static void Describe(FieldTable<Tutorial>& t);
    // The tutorial of the running game, or null.
    static Tutorial* Find();
    // Tells the running game's tutorial about an event; true when it moved on a step. Without
    // a tutorial in the scene the step still moves on, with no hint and no route.
    static bool Notify(TutorialEvent event, int machine_id = -1);

    // The step the player is on (the store's key).
    static int step();
    // Moves on when the event is the one the current step waits for.
    bool Advance(TutorialEvent event, int machine_id = -1);
    // A new game: the welcome panel, the route to the plough, step 1.
    void Begin();
    // The testers' shortcut to the harvest: step 9, its target on the minimap.
    void SkipToHarvest();
    // Every open tutorial panel closes.
    void CloseTutorialPanels();
    // The panel of that step is up.
    bool PanelShowing(int index) const;
    // Under the pause menu the hints are out of sight and out of reach of a click; an open
    // one shows again on resuming.
    void HideUnderPauseMenu(bool paused);

private:
    // The step the event ends now, or null.
    static const Step* StepFor(TutorialEvent event, int machine_id);
    void ShowPanel(int index);
    void PointMinimapAt(const TutorialTarget& target);
    FlyPanel* PanelAt(int index) const;
    TutorialTargets* Targets();
};

}  // namespace furrow
