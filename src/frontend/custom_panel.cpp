/*
 * Shows and hides a menu page, at once or with its animations. Both paths find the root and its
 * Panel on demand, so they also work before Start has run. An animated hide hands the
 * switching-off to a task, and hiding_ is the link between them: a show clears it, and the task
 * then ends without touching the page.
 */
#include "frontend/custom_panel.h"

#include "platform/content/component_registry.h"
#include "platform/ui/panel.h"

namespace furrow {

void CustomPanel::Describe(FieldTable<CustomPanel>& t) {
    t.Field("panel_name", &CustomPanel::panel_name)
        .Field("start_active", &CustomPanel::start_active)
        .Field("main_obj", &CustomPanel::main_obj)
        .Field("anim_show", &CustomPanel::anim_show)
        .Field("anim_hide", &CustomPanel::anim_hide);
}

GameObject* CustomPanel::Root() {
    if (!main_obj) main_obj = gameObject();
    return main_obj.get();
}

Panel* CustomPanel::Animation() {
    if (!anim) {
        if (GameObject* root = Root()) anim = root->GetComponent<Panel>();
    }
    return anim.get();
}

void CustomPanel::Awake() {
    // Only the flag is set here; the root's own active state is left alone.
    if (start_active) is_active = true;
}

void CustomPanel::Start() { Animation(); }

void CustomPanel::Show(bool animated) {
    GameObject* root = Root();
    if (!root) return;
    hiding_ = false;
    root->SetActive(true);
    Panel* panel = Animation();
    if (animated && panel) panel->Play(anim_show);
    is_active = true;
    onShow.Invoke();
}

void CustomPanel::Hide(bool animated) {
    GameObject* root = Root();
    Panel* panel = Animation();
    // Play comes last, so the closing starts only when all else allows it; if it returns false,
    // the page goes at once.
    const bool animates = animated && panel && root && root->activeInHierarchy() && panel->Play(anim_hide);
    if (animates) {
        // A repeated hide plays the closing again but leaves the waiting to the task already
        // running.
        if (!hiding_) StartTask(SlideOutAnimation());
        hiding_ = true;
    } else {
        hiding_ = false;
        if (root) root->SetActive(false);
        is_active = false;
    }
    onHide.Invoke();
}

// The page goes once its closing has stopped, unless it was shown again meanwhile.
Task CustomPanel::SlideOutAnimation() {
    co_await NextFrame();
    for (;;) {
        if (!hiding_) co_return;
        const Panel* panel = anim.get();
        if (!panel || !panel->isAnimating()) {
            hiding_ = false;
            if (GameObject* root = main_obj.get()) root->SetActive(false);
            is_active = false;
            co_return;
        }
        co_await NextFrame();
    }
}

}  // namespace furrow

FURROW_REGISTER_COMPONENT(furrow::CustomPanel)
