#include "vehicles/vehicle_light.h"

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

MeshRenderer* VehicleLight::Renderer() const { return GetComponent<MeshRenderer>(); }

void VehicleLight::TurnLight(bool on) {
    lit_ = on;
    MeshRenderer* renderer = Renderer();
    if (interior_light) {
        // A cabin lamp glows by its tint; it has no flares to switch.
        if (renderer) renderer->material.SetColor("_Color", on ? interior_color_on : interior_color_normal);
        return;
    }
    // Our meshes carry a single material, so a two-slot lamp swaps the same way as a plain one.
    if ((doubleMat || !halo) && renderer) renderer->material = on ? matOn : matOff;
    if (has_flares) {
        for (const Ref<GameObject>& flare : flares) {
            if (GameObject* f = flare.get()) f->SetActive(on);
        }
    }
}

FURROW_REGISTER_COMPONENT(VehicleLight)

}  // namespace furrow
