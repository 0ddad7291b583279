#pragma once
#include <string>

#include "frontend/panel_name.h"
#include "platform/content/field_table.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/scene/task.h"
#include "platform/ui/ui_event.h"

namespace furrow {

class Panel;

// A named page of the main menu; the menu switches pages by name. Showing activates the
// page's root and plays its opening; an animated hide plays its closing and takes the page
// away in the first frame after the closing has stopped (the page counts as shown until
// then). onShow and onHide run at once after every show and every hide. A show while the
// page is closing cancels the hide.
//   { "type": "CustomPanel", "panel_name": 2, "start_active": false, "main_obj": "@Settings",
//     "anim_show": "panel_open", "anim_hide": "panel_close" }
// main_obj left empty is the page's own object; the Panel on it plays the animations.
class CustomPanel : public Component {
public:
    // ---- content ----
    PanelName panel_name = PanelName::Panel_Main;
    bool start_active = false;
    Ref<GameObject> main_obj;
    std::string anim_show = "panel_open";
    std::string anim_hide = "panel_close";

    // ---- state ----
    bool is_active = false;
    Ref<Panel> anim;
    UiEvent<> onShow, onHide;

    static void Describe(FieldTable<CustomPanel>& t);

    void Show(bool animated = true);
    void Hide(bool animated = true);
    bool isHiding() const { return hiding_; }

    void Awake() override;
    void Start() override;

private:
    GameObject* Root();
    Panel* Animation();
    Task SlideOutAnimation();

    bool hiding_ = false;
};

}  // namespace furrow
