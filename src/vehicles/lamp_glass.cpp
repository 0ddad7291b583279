/*
 * Splits the glass's single material into a glowing and a dark one for the lamp beside it, once,
 * at Awake.
 */
#include "vehicles/lamp_glass.h"

#include "platform/content/component_registry.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/log.h"
#include "vehicles/vehicle_light.h"

namespace furrow {

void LampGlass::Describe(FieldTable<LampGlass>&) {}

void LampGlass::Awake() {
    VehicleLight* lamp = GetComponent<VehicleLight>();
    MeshRenderer* glass = GetComponent<MeshRenderer>();
    if (!lamp || !glass) {
        Log::Error("LampGlass on '" + gameObject()->name() + "' needs a VehicleLight and the model's glass on the same object");
        return;
    }
    // Both are taken before the glass's own material is overwritten below; only the second loses
    // its emission.
    lamp->matOn = glass->material;
    lamp->matOff = glass->material;
    lamp->matOff.emission = glm::vec3(0.0f);
    glass->material = lamp->isLit() ? lamp->matOn : lamp->matOff;
}

}  // namespace furrow

FURROW_REGISTER_COMPONENT(furrow::LampGlass)
