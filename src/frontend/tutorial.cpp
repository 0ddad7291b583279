/*
 * Leads a new player through a first harvest by matching reported events against a fixed table of
 * steps. Notify hands an event to the scene's tutorial, where Advance asks StepFor for the
 * matching row, shows its panel, stores the next step and sends the row's target to the minimap.
 * Progress lives in Level and not in the component, so it can move on without one. Targets are
 * turned into positions by TutorialTargets at the moment they are needed.
 */
#include "frontend/tutorial.h"
#include "platform/ui/widget.h"

#include "core/level.h"
#include "platform/content/component_registry.h"
#include "platform/scene/world.h"

namespace furrow {

namespace {
using Kind = TutorialTarget::Kind;
using Event = TutorialEvent;
// In a row this accepts whatever id the event carries. An event reported without an id also
// carries -1, which does not match a row that names a machine.
constexpr int kAny = -1;
constexpr int kNoPanel = -1;
constexpr int kPlough = 7, kSeeder = 10, kWheatHeader = 20, kGrainTrailer = 13;
// Kind::None makes PointMinimapAt return early, so the route already on the map stays.
constexpr TutorialTarget kUnchanged{Kind::None, 0};
}  // namespace

// Steps 1 to 11 have one row each; 0 and 12 have none, so no event moves the player on from them.
// The table is static, which keeps the row pointers from StepFor valid.
const std::vector<Tutorial::Step>& Tutorial::Steps() {
    static const std::vector<Step> steps = {
        {1, Event::MachineAttached, kPlough, 1, {Kind::Field, 0}},
        {2, Event::FieldEntered, kAny, 2, kUnchanged},
        {3, Event::PloughingDone, kAny, 3, {Kind::Machine, kSeeder}},
        {4, Event::MachineAttached, kSeeder, 4, {Kind::Field, 0}},
        {5, Event::SeedingDone, kAny, 5, kUnchanged},
        {6, Event::VehicleSwitched, kAny, 6, {Kind::Machine, kWheatHeader}},
        {7, Event::MachineAttached, kWheatHeader, 7, {Kind::Field, 1}},
        {8, Event::CombineTankFull, kAny, 8, {Kind::Machine, kGrainTrailer}},
        {9, Event::MachineAttached, kGrainTrailer, 9, {Kind::Combine, 0}},
        {10, Event::TrailerFilled, kAny, 10, {Kind::SellPoint, 0}},
        {11, Event::HarvestSold, kAny, kNoPanel, kUnchanged},
    };
    return steps;
}

void Tutorial::Describe(FieldTable<Tutorial>& t) {
    t.Field("Panels_Tutorial", &Tutorial::Panels_Tutorial)
        .Field("minimap", &Tutorial::minimap)
        .Field("targets", &Tutorial::targets);
}

Tutorial* Tutorial::Find() {
    World* world = World::Current();
    return world ? world->FindObjectOfType<Tutorial>() : nullptr;
}

// The step is the player's progress and moves on even where nothing shows the tutorial (a
// scene without its panels); the hint and the route come with the tutorial of the game.
bool Tutorial::Notify(TutorialEvent event, int machine_id) {
    if (Tutorial* tutorial = Find()) return tutorial->Advance(event, machine_id);
    const Step* s = StepFor(event, machine_id);
    if (s) Level::SetTutorial(s->from + 1);
    return s != nullptr;
}

const Tutorial::Step* Tutorial::StepFor(TutorialEvent event, int machine_id) {
    const int now = step();
    for (const Step& s : Steps()) {
        if (s.from != now || s.event != event) continue;
        // The row for this step and event settles the answer. At step 4, attaching machine 7 finds
        // the row that wants 10 and returns null, so the step stays.
        return s.machine == kAny || s.machine == machine_id ? &s : nullptr;
    }
    return nullptr;
}

int Tutorial::step() { return Level::GetTutorial(); }

// ---------------------------------------------------------------- moving on

bool Tutorial::Advance(TutorialEvent event, int machine_id) {
    const Step* s = StepFor(event, machine_id);
    if (!s) return false;
    // The plough attached at step 1 shows panel 1, stores step 2 and points at field 0. Step 11
    // has no panel, so ShowPanel is not called and a hint still open is left up.
    if (s->panel != kNoPanel) ShowPanel(s->panel);
    Level::SetTutorial(s->from + 1);
    PointMinimapAt(s->next_target);
    return true;
}

// Until the opening cinematic leads a new player to the plough, the welcome panel does.
void Tutorial::Begin() {
    // Does nothing once the tutorial has started, so a continued game keeps its step.
    if (step() != 0) return;
    ShowPanel(0);
    Level::SetTutorial(1);
    PointMinimapAt({Kind::Machine, kPlough});
}

// Sets step 9 from whatever step the player is on, even a later one. The target is the one step 8
// would have given.
void Tutorial::SkipToHarvest() {
    CloseTutorialPanels();
    Level::SetTutorial(kHarvestStep);
    PointMinimapAt({Kind::Machine, kGrainTrailer});
}

void Tutorial::CloseTutorialPanels() {
    // Closing the welcome of a game still at step 0 starts the tutorial; once it runs,
    // closing a panel never takes it back.
    if (PanelShowing(0) && step() == 0) Level::SetTutorial(1);
    // Must follow the check above, because a panel that is hiding no longer counts as showing.
    // Panels already on their way out are passed over.
    for (const Ref<FlyPanel>& ref : Panels_Tutorial) {
        if (FlyPanel* panel = ref.get(); panel && panel->isShown()) panel->Hide(true);
    }
}

// ---------------------------------------------------------------- panels and the minimap

void Tutorial::HideUnderPauseMenu(bool paused) {
    // Only the widget's visibility changes; the panel's shown state is untouched, so PanelShowing
    // gives the same answer during the pause.
    for (const Ref<FlyPanel>& ref : Panels_Tutorial) {
        FlyPanel* panel = ref.get();
        GameObject* root = panel ? (panel->main_obj ? panel->main_obj.get() : panel->gameObject()) : nullptr;
        if (Widget* widget = root ? root->GetComponent<Widget>() : nullptr) widget->visible = !paused;
    }
}

// Null for an index outside the list or an empty entry, so a scene with fewer panels still runs
// through the steps, just without those hints.
FlyPanel* Tutorial::PanelAt(int index) const {
    if (index < 0 || index >= static_cast<int>(Panels_Tutorial.size())) return nullptr;
    return Panels_Tutorial[static_cast<size_t>(index)].get();
}

bool Tutorial::PanelShowing(int index) const {
    const FlyPanel* panel = PanelAt(index);
    return panel && panel->isShown();
}

// One hint at a time: the one before makes way.
void Tutorial::ShowPanel(int index) {
    for (int i = 0; i < static_cast<int>(Panels_Tutorial.size()); ++i) {
        // The requested panel is left out, so showing it again does not close it first.
        if (i != index && PanelShowing(i)) PanelAt(i)->Hide(true);
    }
    if (FlyPanel* panel = PanelAt(index)) panel->Show(true);
}

TutorialTargets* Tutorial::Targets() {
    // Looked up on the same object while unset, then kept for later calls.
    if (!targets) targets = GetComponent<TutorialTargets>();
    return targets.get();
}

void Tutorial::PointMinimapAt(const TutorialTarget& target) {
    if (target.kind == Kind::None) return;
    Minimap* map = minimap ? minimap.get() : Minimap::Find();
    TutorialTargets* finder = Targets();
    if (!map || !finder) return;
    // When the target cannot be located, the previous destination stays on the map.
    if (const std::optional<glm::vec3> at = finder->Locate(target)) map->NewDestination(*at);
}

}  // namespace furrow

FURROW_REGISTER_COMPONENT(furrow::Tutorial)
