#pragma once
#include "platform/content/field_table.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/scene/task.h"

namespace furrow {

class GameSession;
class Panel;

// A pop-up of the game screen: the tutorial hints, the fuel, seed-type, animal, job-done and
// field offers, the instrument panels. Showing activates its root and plays the root Panel's
// opening (in place, or sliding up from the bottom); an animated hide plays the closing and
// deactivates the root in the first frame after the closing has stopped. A show while it is
// closing cancels the hide and opens again from where the closing had got to. While the game
// is paused, or when the pop-up is not up at all, a hide is immediate.
//   { "type": "FlyPanel", "main_obj": "@HUD/Panel_SeedType", "start_hidden": true, "bottom_slide": false }
// main_obj left empty is the pop-up's own object; the Panel on it plays the animations.
class FlyPanel : public Component {
public:
    // ---- content ----
    Ref<GameObject> main_obj;
    bool start_hidden = false;
    bool bottom_slide = false;  // "bottom_slide" / "bottom_slide_out" instead of "panel_open" / "panel_close"

    // ---- state ----
    Ref<Panel> anim;            // the root's Panel, found when first needed
    bool active = false;        // shown (also while closing)
    bool start_hiding = false;  // an animated hide is under way

    static void Describe(FieldTable<FlyPanel>& t);

    void Show(bool animated = true);
    void Hide(bool animated = true);
    // Up and not on its way out: what the player sees as open.
    bool isShown() const { return active && !start_hiding; }
    bool isHiding() const { return start_hiding; }
    // With a game controller driving a running game, the pop-up's first control takes the focus.
    void FindKeyNavigation();

    void Start() override;
    void OnDisable() override;

private:
    GameObject* Root();
    Panel* Animation();
    bool Paused();
    void Deactivate();
    Task SlideOutAnimation();

    Ref<GameSession> session_;
};

}  // namespace furrow
