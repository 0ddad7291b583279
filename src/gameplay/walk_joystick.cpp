/*
 * Turns a pointer position into a deflection of length 1 at most, which the walking code reads as
 * two axes. Press and drag go through FollowPointer and SetDeflection; release and disabling reset
 * it to zero. CollectDraw places the knob from the same value.
 */
#include "gameplay/walk_joystick.h"

#include <algorithm>

#include "platform/content/component_registry.h"
#include "platform/ui/ui_draw_list.h"

namespace furrow {

namespace {
constexpr float kKnobShare = 0.4f;  // knob diameter as a share of the stick's size
}

void WalkJoystick::Describe(FieldTable<WalkJoystick>& t) {
    DescribeSelectable(t);
    t.Field("knobColor", &WalkJoystick::knobColor);
}

void WalkJoystick::SetDeflection(glm::vec2 d) {
    const float length = glm::length(d);
    // Only the length is cut, the direction stays: (3, 4) has length 5 and becomes (0.6, 0.8).
    deflection_ = length > 1.0f ? d / length : d;
}

void WalkJoystick::FollowPointer(glm::vec2 position) {
    const glm::vec2 half = rect().size() * 0.5f;
    // The shorter side sets the reach: on a 200 by 100 stick, 25 units right of centre gives 0.5.
    // The minimum of 1 avoids dividing by zero on an empty rect.
    const float radius = std::max(std::min(half.x, half.y), 1.0f);
    const glm::vec2 offset = (position - rect().center()) / radius;
    SetDeflection(glm::vec2(offset.x, -offset.y));  // the canvas runs y down
}

void WalkJoystick::OnPointerDown(glm::vec2 position) {
    if (acceptsInput()) FollowPointer(position);
}

void WalkJoystick::OnPointerDrag(glm::vec2 position) { FollowPointer(position); }

void WalkJoystick::OnPointerUp(glm::vec2, bool) { deflection_ = glm::vec2(0.0f); }

void WalkJoystick::OnDisable() {
    // A stick hidden under a held finger must not keep walking.
    deflection_ = glm::vec2(0.0f);
    Selectable::OnDisable();
}

void WalkJoystick::CollectDraw(UiDrawList& list) const {
    const UiRect& r = rect();
    const float size = std::min(r.size().x, r.size().y);
    list.AddRect(r, TintedColor(color), size * 0.5f);
    const glm::vec2 half = r.size() * 0.5f;
    // Flips y back for the canvas. At full deflection on a 100 by 100 stick the knob's centre is
    // 50 from the middle, and its half size of 20 reaches past the rim.
    const glm::vec2 knobCentre = r.center() + glm::vec2(deflection_.x, -deflection_.y) * (glm::min(half.x, half.y));
    const glm::vec2 knobHalf(size * kKnobShare * 0.5f);
    list.AddRect(UiRect{knobCentre - knobHalf, knobCentre + knobHalf}, TintedColor(knobColor), knobHalf.x);
}

FURROW_REGISTER_COMPONENT(WalkJoystick)

}  // namespace furrow
