/*
 * Adds pointer movement to the object's rotation each frame: yaw accumulates in the transform,
 * while pitch accumulates in rotationY, where it can be clamped.
 */
#include "cameras/mouse_look_mobile.h"

#include <algorithm>

#include "platform/content/component_registry.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/transform.h"

namespace furrow {

void MouseLookMobile::Describe(FieldTable<MouseLookMobile>& t) {
    t.Field("axes", &MouseLookMobile::axes)
        .Field("sensitivityX", &MouseLookMobile::sensitivityX)
        .Field("sensitivityY", &MouseLookMobile::sensitivityY)
        .Field("minimumY", &MouseLookMobile::minimumY)
        .Field("maximumY", &MouseLookMobile::maximumY);
}

FURROW_REGISTER_COMPONENT(MouseLookMobile)

void MouseLookMobile::Start() {
    // The look turns the body; physics must not.
    if (Rigidbody* body = GetComponent<Rigidbody>()) body->SetFreezeRotation(true);
}

void MouseLookMobile::Update() {
    const float turnX = Input::GetAxis("Mouse X") * sensitivityX * kAxisScale;
    if (axes == MouseLookAxes::MouseX) {
        transform().Rotate(glm::vec3(0.0f, turnX, 0.0f));
        return;
    }
    // With the default limits and sensitivity, 10 pixels at pitch 55 would give 55 + 15 = 70,
    // which is held at 60.
    rotationY = std::clamp(rotationY + Input::GetAxis("Mouse Y") * sensitivityY * kAxisScale, minimumY, maximumY);
    // Yaw is read back from the transform, so turns made by other code are kept; roll is set to
    // zero below.
    const float yaw = transform().localEulerAngles().y + (axes == MouseLookAxes::MouseXAndY ? turnX : 0.0f);
    transform().SetLocalEulerAngles({-rotationY, yaw, 0.0f});
}

}  // namespace furrow
