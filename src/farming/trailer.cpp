#include "farming/trailer.h"

#include "platform/content/component_registry.h"
#include "platform/render/animator.h"
#include "platform/render/particle_system.h"
#include "vehicles/vehicle_light.h"

namespace furrow {

void Trailer::Describe(FieldTable<Trailer>& t) {
    t.Field("trailer_id", &Trailer::trailer_id)
        .Field("percent_loaded", &Trailer::percent_loaded)
        .Field("isHeader", &Trailer::isHeader)
        .Field("trailer_collider", &Trailer::trailer_collider)
        .Field("animator", &Trailer::animator)
        .Field("open_animation", &Trailer::open_animation)
        .Field("close_animation", &Trailer::close_animation)
        .Field("stops", &Trailer::stops)
        .Field("blinkers_left", &Trailer::blinkers_left)
        .Field("blinkers_right", &Trailer::blinkers_right)
        .Field("rear_lights", &Trailer::rear_lights)
        .Field("pozitii_spate", &Trailer::pozitii_spate)
        .Field("dust", &Trailer::dust);
}

// Harvesting headers carry no lamps and are never touched.
void Trailer::SwitchLamps(const std::vector<Ref<VehicleLight>>& lamps, bool on) const {
    if (isHeader) return;
    for (const Ref<VehicleLight>& ref : lamps) {
        if (VehicleLight* lamp = ref.get()) lamp->TurnLight(on);
    }
}

void Trailer::SetColliderActive(bool on) {
    if (GameObject* c = trailer_collider.get()) c->SetActive(on);
}

void Trailer::AnimateWork(bool open) {
    const std::string& state = open ? open_animation : close_animation;
    if (Animator* a = animator.get(); a && !state.empty()) a->CrossFade(state, 0.1f);
}

void Trailer::PlayDust(bool play) {
    for (const Ref<ParticleSystem>& ref : dust) {
        if (ParticleSystem* p = ref.get()) play ? p->Play() : p->Stop();
    }
}

FURROW_REGISTER_COMPONENT(Trailer)

}  // namespace furrow
