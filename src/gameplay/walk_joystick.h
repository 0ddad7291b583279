#pragma once
#include <glm/glm.hpp>

#include "platform/content/field_table.h"
#include "platform/ui/selectable.h"

namespace furrow {

// An on-screen thumb stick of the walking screen: a finger pressed on it and dragged away
// from its centre deflects it, up to its rim; letting go centres it.
//   { "type": "WalkJoystick", "knobColor": [1,1,1,0.8], ...widget fields }
class WalkJoystick : public Selectable {
public:
    glm::vec4 knobColor{1.0f, 1.0f, 1.0f, 0.8f};

    static void Describe(FieldTable<WalkJoystick>& t);

    // -1 (down / pulled back) .. 1 (up / pushed ahead).
    float Vertical() const { return deflection_.y; }
    // -1 (left) .. 1 (right).
    float Horizontal() const { return deflection_.x; }
    // Deflection in screen terms (x right, y up), as a script or a test sets it.
    void SetDeflection(glm::vec2 d);

    void OnPointerDown(glm::vec2 position) override;
    void OnPointerDrag(glm::vec2 position) override;
    void OnPointerUp(glm::vec2 position, bool inside) override;
    void OnDisable() override;
    void CollectDraw(UiDrawList& list) const override;

private:
    void FollowPointer(glm::vec2 position);
    glm::vec2 deflection_{0.0f};
};

}  // namespace furrow
