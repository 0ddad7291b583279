/*
 * Turns pointer, keyboard and script input into press, release and click events. Every path goes
 * through Press and Release, which share pressed_, so each onPress(true) is followed by at most
 * one onPress(false).
 */
#include "platform/ui/button.h"

#include "platform/content/component_registry.h"
#include "platform/ui/ui_draw_list.h"

namespace furrow {

void Button::Describe(FieldTable<Button>& t) {
    DescribeSelectable(t);
    t.Field("cornerRadius", &Button::cornerRadius);
}

void Button::Press(bool down) {
    if (!down) {
        Release(true);
        return;
    }
    if (pressed_ || !interactable || !isActiveAndEnabled()) return;
    pressed_ = true;
    onPress.Invoke(true);
}

void Button::Release(bool click) {
    if (!pressed_) return;
    // Cleared before the events go out, so a listener that disables the button re-enters Release
    // and returns at once.
    pressed_ = false;
    onPress.Invoke(false);
    if (click) onClick.Invoke();
}

void Button::OnPointerDown(glm::vec2 /*position*/) {
    if (acceptsInput()) Press(true);
}

// A release outside the button ends the press without a click.
void Button::OnPointerUp(glm::vec2 /*position*/, bool inside) { Release(inside); }

void Button::Submit() {
    if (!acceptsInput()) return;
    Press(true);
    Release(true);
}

// A button switched off while held (its panel closed) must not leave the press hanging.
void Button::OnDisable() { Release(false); }

void Button::CollectDraw(UiDrawList& list) const {
    AddFocusFrame(list);
    list.AddRect(rect(), StateColor(color, pressed_), cornerRadius * childMapping().scale.x);
}

FURROW_REGISTER_COMPONENT(Button)

}  // namespace furrow
