/*
 * Gives HUD elements their base behaviour: drawing nothing, and holding the layout pass's results
 * for drawing and hit tests to read.
 */
#include "platform/ui/widget.h"

#include "platform/content/component_registry.h"
#include "platform/scene/game_object.h"

namespace furrow {

void Widget::Describe(FieldTable<Widget>& t) { DescribeBase(t); }

void Widget::StretchToParent() {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    size = glm::vec2(0.0f);
    anchoredPosition = glm::vec2(0.0f);
}

void Widget::CollectDraw(UiDrawList& /*list*/) const {}

Widget* Widget::parentWidget() const {
    for (Transform* t = transform().parent(); t; t = t->parent()) {
        // Objects without a Widget are passed over, so plain grouping nodes may sit between a
        // widget and its parent widget.
        if (Widget* w = t->gameObject()->GetComponent<Widget>()) return w;
    }
    return nullptr;
}

void Widget::SetLayoutResult(const UiRect& local, const Mapping& childMapping, const UiRect& canvasRect,
                             float alphaOut, bool shown) {
    localRect_ = local;
    childMapping_ = childMapping;
    rect_ = canvasRect;
    effectiveAlpha_ = alphaOut;
    shown_ = shown;
}

glm::vec4 Widget::TintedColor(const glm::vec4& base) const {
    // Scales alpha and leaves the colour alone: 0.8 at effectiveAlpha_ 0.5 gives 0.4.
    return glm::vec4(glm::vec3(base), base.a * effectiveAlpha_);
}

FURROW_REGISTER_COMPONENT(Widget)

}  // namespace furrow
