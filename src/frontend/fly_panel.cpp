#include "frontend/fly_panel.h"

#include "core/game_session.h"
#include "platform/content/component_registry.h"
#include "platform/ui/panel.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_system.h"

namespace furrow {

void FlyPanel::Describe(FieldTable<FlyPanel>& t) {
    t.Field("main_obj", &FlyPanel::main_obj)
        .Field("start_hidden", &FlyPanel::start_hidden)
        .Field("bottom_slide", &FlyPanel::bottom_slide);
}

GameObject* FlyPanel::Root() {
    if (!main_obj) main_obj = gameObject();
    return main_obj.get();
}

Panel* FlyPanel::Animation() {
    if (!anim) {
        if (GameObject* root = Root()) anim = root->GetComponent<Panel>();
    }
    return anim.get();
}

bool FlyPanel::Paused() { return GameSession::IsPaused(SessionOf(session_)); }

void FlyPanel::Start() {
    Animation();
    if (start_hidden) Deactivate();
}

// The root is this very object and something else switched it off: the pop-up is closed.
// (Switched off with a parent it stays open, and shows again with the parent.)
void FlyPanel::OnDisable() {
    if (Root() != gameObject() || gameObject()->activeSelf()) return;
    active = false;
    start_hiding = false;
}

void FlyPanel::Deactivate() {
    start_hiding = false;
    active = false;
    if (GameObject* root = Root()) root->SetActive(false);
}

// ---------------------------------------------------------------- show and hide

void FlyPanel::Show(bool animated) {
    GameObject* root = Root();
    if (!root) return;
    Panel* panel = Animation();
    // Called back during its closing: open again from as far as the closing had got.
    const bool wasClosing = start_hiding && panel && panel->isAnimating();
    const float closed = wasClosing ? panel->progress() : 1.0f;
    start_hiding = false;
    root->SetActive(true);
    if (panel) {
        if (animated) {
            panel->Play(bottom_slide ? "bottom_slide" : "panel_open", 1.0f - closed);
        } else {
            panel->StopAnimation();
            panel->ResetPose();
        }
    }
    active = true;
    FindKeyNavigation();
}

void FlyPanel::Hide(bool animated) {
    GameObject* root = Root();
    if (!root) return;
    Panel* panel = Animation();
    // Not up: nothing to animate (a closing would never be seen, nor end).
    if (!root->activeInHierarchy()) {
        Deactivate();
        return;
    }
    if (!animated || Paused() || !panel) {
        if (panel) panel->StopAnimation();
        Deactivate();
        return;
    }
    if (start_hiding) return;  // already closing: a second close would only start it over
    panel->Play(bottom_slide ? "bottom_slide_out" : "panel_close");
    start_hiding = true;
    StartTask(SlideOutAnimation());
}

// Waits for the closing to stop, then takes the pop-up away; ends early when a show came in.
Task FlyPanel::SlideOutAnimation() {
    co_await NextFrame();
    for (;;) {
        Panel* panel = anim.get();
        if (!panel || !panel->isAnimating()) {
            if (start_hiding) Deactivate();
            co_return;
        }
        if (!start_hiding) co_return;
        co_await NextFrame();
    }
}

// ---------------------------------------------------------------- controller focus

void FlyPanel::FindKeyNavigation() {
    const GameSession* s = SessionOf(session_);
    if (!GameSession::HasController(s) || !GameSession::IsStarted(s) || GameSession::IsPaused(s)) return;
    UiSystem* ui = UiSystem::Current();
    GameObject* root = Root();
    if (!ui || !root) return;
    for (Selectable* control : root->GetComponentsInChildren<Selectable>()) {
        // The layout has not seen the pop-up yet, so "shown" cannot be asked of its controls.
        if (control->navigable && control->interactable && control->isActiveAndEnabled()) {
            ui->SetFocus(control);
            return;
        }
    }
}

}  // namespace furrow

FURROW_REGISTER_COMPONENT(furrow::FlyPanel)
