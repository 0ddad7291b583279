#include "vehicles/model_wheel.h"

#include "platform/content/component_registry.h"
#include "platform/vehicle/wheel_collider.h"

namespace furrow {

void ModelWheel::Describe(FieldTable<ModelWheel>& t) { t.Field("model", &ModelWheel::model); }

void ModelWheel::Awake() {
    wheel_ = GetComponent<WheelCollider>();
    Follow();
}

void ModelWheel::LateUpdate() { Follow(); }

void ModelWheel::Follow() {
    Transform* node = model.get();
    const WheelCollider* wheel = wheel_.get();
    if (!node || !wheel) return;
    // The wheel hangs at most its travel below its mount, the wheel's own object; a centre
    // farther off is from before the last physics step (just spawned, or teleported).
    const glm::vec3 centre = wheel->wheelCenter();
    if (glm::distance(centre, transform().position()) > wheel->suspensionTravel + 0.01f) return;
    node->SetPosition(centre);
    node->SetRotation(transform().rotation() * Transform::EulerToQuat(glm::vec3(wheel->rotation(), wheel->steerAngle, 0.0f)));
}

}  // namespace furrow

FURROW_REGISTER_COMPONENT(furrow::ModelWheel)
