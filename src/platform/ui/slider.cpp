/*
 * Turns pointer positions and left/right steps into a value, both through SetValue, which limits
 * it and raises onValueChanged. Press owns dragging_ and reports both ends of a drag through
 * onPress; pointer down, pointer up and disabling all go through it, so a drag also ends when the
 * slider is disabled.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/content/component_registry.h"
#include "platform/ui/ui_draw_list.h"

namespace furrow {

void Slider::Describe(FieldTable<Slider>& t) {
    DescribeSelectable(t);
    t.Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("value", &Slider::value)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("fillColor", &Slider::fillColor)
        .Field("handleColor", &Slider::handleColor);
}

void Slider::SetValue(float newValue, bool notify) {
    if (std::isnan(newValue)) return;
    // The bounds may be given in reverse, such as 10 to 0. Clamping needs them ordered, while the
    // pointer and fill calculations use them as they stand.
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    float v = std::clamp(newValue, lo, hi);
    if (wholeNumbers) v = std::round(v);
    if (v == value) return;
    value = v;
    if (notify) onValueChanged.Invoke(value);
}

float Slider::normalizedValue() const {
    const float span = maxValue - minValue;
    return span == 0.0f ? 0.0f : std::clamp((value - minValue) / span, 0.0f, 1.0f);
}

void Slider::Press(bool down) {
    // A call that changes nothing stops here, so disabling an idle slider raises no onPress.
    if (down == dragging_) return;
    if (down && !(interactable && isActiveAndEnabled())) return;
    dragging_ = down;
    onPress.Invoke(down);
}

void Slider::SetFromPointer(glm::vec2 position) {
    const UiRect& r = rect();
    const float width = r.size().x;
    if (width <= 0.0f) return;
    const float t = std::clamp((position.x - r.min.x) / width, 0.0f, 1.0f);
    // With a range of 0 to 10 and a rect from x 100 to 300, a pointer at 150 gives t 0.25 and
    // value 2.5, or 3 with wholeNumbers.
    SetValue(minValue + t * (maxValue - minValue));
}

void Slider::OnPointerDown(glm::vec2 position) {
    if (!acceptsInput()) return;
    Press(true);
    SetFromPointer(position);
}

void Slider::OnPointerDrag(glm::vec2 position) {
    if (dragging_ && interactable) SetFromPointer(position);
}

void Slider::OnPointerUp(glm::vec2 /*position*/, bool /*inside*/) { Press(false); }

bool Slider::Navigate(NavDirection direction) {
    if (direction != NavDirection::Left && direction != NavDirection::Right) return false;
    // A slider that cannot take input still claims left and right, so focus stays put.
    if (!acceptsInput()) return true;
    const float step = wholeNumbers ? 1.0f : (maxValue - minValue) * 0.1f;
    SetValue(value + (direction == NavDirection::Right ? step : -step));
    return true;
}

void Slider::OnDisable() { Press(false); }

void Slider::CollectDraw(UiDrawList& list) const {
    AddFocusFrame(list);
    const UiRect& r = rect();
    const float h = r.size().y;
    UiRect track{{r.min.x, r.center().y - h * 0.15f}, {r.max.x, r.center().y + h * 0.15f}};
    list.AddRect(track, StateColor(color, false), h * 0.15f);
    UiRect filled = track;
    filled.max.x = track.min.x + track.size().x * normalizedValue();
    list.AddRect(filled, StateColor(fillColor, false), h * 0.15f);
    // The handle is centred on the end of the fill, so at either extreme half of it hangs outside
    // the rect.
    const float x = filled.max.x;
    list.AddRect(UiRect{{x - h * 0.4f, r.min.y + h * 0.1f}, {x + h * 0.4f, r.max.y - h * 0.1f}},
                 StateColor(handleColor, dragging_), h * 0.4f);
}

FURROW_REGISTER_COMPONENT(Slider)

}  // namespace furrow
