#pragma once
#include "platform/content/field_table.h"
#include "platform/scene/component.h"

namespace furrow {

enum class MouseLookAxes { MouseXAndY, MouseX, MouseY };
template <> struct EnumNames<MouseLookAxes> {
    static constexpr const char* names[] = {"MouseXAndY", "MouseX", "MouseY"};
};

// Turns its object by the pointer axes ("Mouse X", "Mouse Y"): yaw, pitch or both.
class MouseLookMobile : public Component {
public:
    MouseLookAxes axes = MouseLookAxes::MouseXAndY;
    float sensitivityX = 15.0f;
    float sensitivityY = 15.0f;
    float minimumY = -60.0f;
    float maximumY = 60.0f;
    float rotationY = 0.0f;  // current pitch, degrees

    // The pointer axes report pixels; a sensitivity of 15 turns 1.5° per pixel.
    static constexpr float kAxisScale = 0.1f;

    static void Describe(FieldTable<MouseLookMobile>& t);
    void Start() override;
    void Update() override;
};

}  // namespace furrow
