/*
 * Loads a wheel model under a holder object and moves that holder with the physics wheel. Awake
 * creates the holder first and the model second, then places both at once; LateUpdate repeats the
 * placing. If the model is missing, the holder still exists and is moved, but nothing is seen.
 */
#include "vehicles/vehicle_wheel.h"

#include <string>

#include "platform/content/component_registry.h"
#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "platform/scene/log.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/vehicle/wheel_collider.h"

namespace furrow {

namespace {
// Sets the layer on every object of the tree, since a model may consist of several nested parts.
void SetLayerRecursively(GameObject& object, int layer) {
    object.SetLayer(layer);
    for (Transform* child : object.transform().children()) SetLayerRecursively(*child->gameObject(), layer);
}
}  // namespace

void VehicleWheel::Describe(FieldTable<VehicleWheel>& t) {
    t.Field("wheel_scale", &VehicleWheel::wheel_scale).Field("reverse_Y_wheel", &VehicleWheel::reverse_Y_wheel);
}

void VehicleWheel::Awake() {
    wheel_ = GetComponent<WheelCollider>();
    World* world = World::Current();
    if (!world) return;
    GameObject* holder = world->CreateGameObject("WheelHolder", &transform(), gameObject()->scene());
    holder->transform().SetLocalPosition(glm::vec3(0.0f));
    holder_ = holder;

    currWheelID = 1;
    const std::string path = "Wheels/wheel_" + std::to_string(currWheelID);
    auto prefab = Resources::TryLoad(path);
    if (!prefab) {
        Log::Warning("the wheel model '" + path + "' is missing");
        return;
    }
    GameObject* model = prefab->Instantiate(*world, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    model->transform().SetParent(&holder->transform(), false);
    model->transform().SetLocalPosition(glm::vec3(0.0f));
    // The mirroring half turn sits on the model, not the holder, because FollowWheel overwrites
    // the holder's angles each time and would wipe it out.
    model->transform().SetLocalEulerAngles(glm::vec3(0.0f, reverse_Y_wheel ? 180.0f : 0.0f, 0.0f));
    model->transform().SetLocalScale(glm::vec3(wheel_scale));
    SetLayerRecursively(*model, kWheelLayer);
    currWheel = model;
    // Avoids showing the model at the holder's starting place before the first LateUpdate.
    FollowWheel();
}

void VehicleWheel::LateUpdate() { FollowWheel(); }

void VehicleWheel::FollowWheel() {
    GameObject* holder = holder_.get();
    const WheelCollider* wheel = wheel_.get();
    if (!holder || !wheel) return;
    Transform& t = holder->transform();
    // The centre is set as a world position, but spin and steering are angles relative to the
    // wheel's object, the holder's parent.
    t.SetPosition(wheel->wheelCenter());
    t.SetLocalEulerAngles(glm::vec3(wheel->rotation(), wheel->steerAngle, 0.0f));
}

}  // namespace furrow

FURROW_REGISTER_COMPONENT(furrow::VehicleWheel)
