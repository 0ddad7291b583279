/*
 * Turns the cab's steering wheel with a road wheel: each LateUpdate() multiplies that wheel's
 * steerAngle by ratio and applies it to the rotation kept in Awake(), so 15 degrees at ratio 12
 * show as 180. Without a road wheel it goes back to rest.
 */
#include "vehicles/cockpit_steering_wheel.h"

#include "platform/content/component_registry.h"
#include "platform/scene/transform.h"
#include "platform/vehicle/wheel_collider.h"

namespace furrow {

void CockpitSteeringWheel::Describe(FieldTable<CockpitSteeringWheel>& t) {
    t.Field("wheel", &CockpitSteeringWheel::wheel).Field("ratio", &CockpitSteeringWheel::ratio);
}

void CockpitSteeringWheel::Awake() { rest_ = transform().localRotation(); }

void CockpitSteeringWheel::LateUpdate() {
    const WheelCollider* w = wheel.get();
    angle_ = w ? w->steerAngle * ratio : 0.0f;
    transform().SetLocalRotation(rest_ * glm::angleAxis(glm::radians(-angle_), glm::vec3(0.0f, 0.0f, 1.0f)));
}

}  // namespace furrow

FURROW_REGISTER_COMPONENT(furrow::CockpitSteeringWheel)
