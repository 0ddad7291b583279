/*
 * Gives controls their shared input test, state colouring and focus outline.
 */
#include "platform/ui/selectable.h"

#include "platform/scene/game_object.h"
#include "platform/ui/ui_draw_list.h"

namespace furrow {

bool Selectable::acceptsInput() const {
    return interactable && isActiveAndEnabled() && shownInHierarchy();
}

glm::vec4 Selectable::StateColor(const glm::vec4& base, bool pressed) const {
    glm::vec4 c = base;
    // The two dimmings multiply: a control still held when it stops being interactable has its
    // colour scaled by 0.6 * 0.75 = 0.45, but its alpha by 0.6 only.
    if (!interactable) c = glm::vec4(glm::vec3(c) * 0.6f, c.a * 0.6f);
    if (pressed) c = glm::vec4(glm::vec3(c) * 0.75f, c.a);
    return TintedColor(c);
}

void Selectable::AddFocusFrame(UiDrawList& list) const {
    if (!focused_) return;
    UiRect frame = rect();
    frame.min -= glm::vec2(6.0f);
    frame.max += glm::vec2(6.0f);
    list.AddRect(frame, TintedColor(glm::vec4(1.0f, 0.85f, 0.2f, 0.9f)), 8.0f);
}

}  // namespace furrow
