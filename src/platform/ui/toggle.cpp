/*
 * Flips isOn when a press completes. Press and the pointer handlers hold the press in pressed_
 * between down and up, and the flip goes through SetIsOn, which notifies; Submit has no held phase
 * and flips at once.
 */
#include "platform/ui/toggle.h"

#include "platform/content/component_registry.h"
#include "platform/ui/ui_draw_list.h"

namespace furrow {

void Toggle::Describe(FieldTable<Toggle>& t) {
    DescribeSelectable(t);
    t.Field("isOn", &Toggle::isOn).Field("checkColor", &Toggle::checkColor);
}

void Toggle::SetIsOn(bool on, bool notify) {
    if (on == isOn) return;
    isOn = on;
    if (notify) onValueChanged.Invoke(isOn);
}

void Toggle::Press(bool down) {
    if (down) {
        if (interactable && isActiveAndEnabled()) pressed_ = true;
        return;
    }
    // A release with no press behind it, because the press was refused or OnDisable cancelled it,
    // flips nothing.
    if (!pressed_) return;
    pressed_ = false;
    SetIsOn(!isOn);
}

void Toggle::OnPointerDown(glm::vec2 /*position*/) {
    if (acceptsInput()) Press(true);
}

void Toggle::OnPointerUp(glm::vec2 /*position*/, bool inside) {
    if (inside) {
        Press(false);
    } else {
        pressed_ = false;  // dragged off: no change
    }
}

void Toggle::Submit() {
    if (acceptsInput()) SetIsOn(!isOn);
}

void Toggle::OnDisable() { pressed_ = false; }

void Toggle::CollectDraw(UiDrawList& list) const {
    AddFocusFrame(list);
    list.AddRect(rect(), StateColor(color, pressed_), 6.0f);
    if (!isOn) return;
    UiRect check = rect();
    // A 40 by 40 box gets an inset of 8 per side, leaving a 24 by 24 mark.
    const glm::vec2 inset = check.size() * 0.2f;
    check.min += inset;
    check.max -= inset;
    list.AddRect(check, StateColor(checkColor, false), 4.0f);
}

FURROW_REGISTER_COMPONENT(Toggle)

}  // namespace furrow
