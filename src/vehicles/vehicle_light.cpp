#include "vehicles/vehicle_light.h"

#include <algorithm>

#include "platform/content/component_registry.h"
#include "platform/render/mesh_renderer.h"

namespace furrow {

void VehicleLight::Describe(FieldTable<VehicleLight>& t) {
    t.Field("matOn", &VehicleLight::matOn)
        .Field("matOff", &VehicleLight::matOff)
        .Field("doubleMat", &VehicleLight::doubleMat)
        .Field("has_flares", &VehicleLight::has_flares)
        .Field("halo", &VehicleLight::halo)
        .Field("flares", &VehicleLight::flares)
        .Field("interior_light", &VehicleLight::interior_light)
        .Field("interior_color_normal", &VehicleLight::interior_color_normal)
        .Field("interior_color_on", &VehicleLight::interior_color_on);
}

void VehicleLight::TurnLight(bool on) {
    lit_ = on;
    // Each MeshRenderer on the lamp's object draws one material slot of its mesh.
    const std::vector<MeshRenderer*> slots = gameObject()->GetComponents<MeshRenderer>();
    if (interior_light) {
        // A cabin lamp glows by its tint; it has no flares to switch.
        if (!slots.empty()) slots[0]->material.SetColor("_Color", on ? interior_color_on : interior_color_normal);
        return;
    }
    const size_t swapped = doubleMat ? 2 : halo ? 0 : 1;
    for (size_t i = 0; i < std::min(swapped, slots.size()); ++i) slots[i]->material = on ? matOn : matOff;
    if (has_flares) {
        for (const Ref<GameObject>& flare : flares) {
            if (GameObject* f = flare.get()) f->SetActive(on);
        }
    }
}

FURROW_REGISTER_COMPONENT(VehicleLight)

}  // namespace furrow
