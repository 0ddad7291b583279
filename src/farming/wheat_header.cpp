#include "farming/wheat_header.h"

#include "platform/content/component_registry.h"
#include "platform/render/animator.h"
#include "platform/render/particle_system.h"
#include "vehicles/vehicle_light.h"
#include "platform/scene/time.h"

namespace furrow {

void WheatHeader::Describe(FieldTable<WheatHeader>& t) {
    DescribeTool(t);
    t.Field("spiner", &WheatHeader::spiner);
}

bool WheatHeader::Cuts(const std::string& cropTag) const { return cropTag == "Wheat" || cropTag == "Oat"; }

void WheatHeader::LateUpdate() {
    TurnReel();
    HarvestHeader::LateUpdate();
}

// About the reel's own axle (its local y, across the header), by game time: a paused game
// holds it still. The bats go forwards over the top and come down in front of the knife,
// sweeping the crop back onto it.
void WheatHeader::TurnReel() {
    Transform* reel = spiner.get();
    if (!reel || !CombineWorking()) return;
    reel->Rotate(glm::vec3(0, 1, 0), -kReelDegreesPerSecond * Time::deltaTime);
}

}  // namespace furrow

FURROW_REGISTER_COMPONENT(furrow::WheatHeader)
