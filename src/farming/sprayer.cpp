#include "farming/sprayer.h"

#include "farming/basic_painting.h"
#include "farming/farm.h"
#include "platform/content/component_registry.h"
#include "platform/render/animator.h"
#include "platform/render/particle_system.h"
#include "vehicles/vehicle_light.h"

namespace furrow {

void Sprayer::Describe(FieldTable<Sprayer>& t) {
    DescribeTool(t);
    t.Field("spray_particles", &Sprayer::spray_particles);
}

void Sprayer::Start() {
    Host();
    Spray(false);
}

void Sprayer::Spray(bool on) {
    for (const Ref<ParticleSystem>& ref : spray_particles) {
        ParticleSystem* jet = ref.get();
        if (!jet) continue;
        if (!on) {
            jet->Stop();
        } else if (!jet->isPlaying()) {
            jet->Play();
        }
    }
}

// Spraying and lowered before it paints: the paint that completes the field ends the work,
// which stops the jets and raises the sprayer, and that has to be the last word.
void Sprayer::StartAction() {
    Spray(true);
    Lower();
    if (Farm* farm = WorkedField(); farm && farm->Status() == Farm::kSeeded) {
        Paint(*farm, BasicPainting::kPlowColour, kSprayWidth);
    }
}

void Sprayer::StopAction() {
    Spray(false);
    FieldTool::StopAction();
}

FURROW_REGISTER_COMPONENT(Sprayer)

}  // namespace furrow
