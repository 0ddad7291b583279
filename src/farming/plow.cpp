#include "farming/plow.h"

#include <array>
#include <string_view>

#include "farming/basic_painting.h"
#include "farming/farm.h"
#include "farming/plant.h"
#include "platform/content/component_registry.h"
#include "platform/physics/collider.h"
#include "platform/render/animator.h"
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"
#include "vehicles/vehicle_light.h"

namespace furrow {

namespace {
// What ploughing does to a plant by the tag of the collider it meets, tested in this order.
struct PloughedPlant {
    std::string_view tag;
    int stage;
};
constexpr std::array<PloughedPlant, 4> kPloughedPlants{{
    {Plant::kCutTag, Plant::kNone},
    {"Wheat", Plant::kNone},
    {"Corn", Plant::kCut},
    {"Sunflower", Plant::kCut},
}};
}  // namespace

void Plow::Describe(FieldTable<Plow>& t) {
    DescribeTool(t);
    t.Field("plow_width", &Plow::plow_width);
}

void Plow::Start() { StartTool(); }

// Lowered before it paints: the paint that completes the field ends the work, which raises
// the plough again, and that has to be the last word.
void Plow::StartAction() {
    Lower();
    if (Farm* farm = WorkedField(); farm && farm->Status() == Farm::kNeedsPloughing) {
        Paint(*farm, BasicPainting::kPlowColour, plow_width);
    }
}

void Plow::Touched(Collider& other) {
    if (!VehicleWorking()) return;
    const std::string& tag = other.gameObject()->tag();
    for (const PloughedPlant& rule : kPloughedPlants) {
        if (tag != rule.tag) continue;
        if (Plant* p = PlantOf(other)) {
            plant = p;
            SetPlant(*p, rule.stage);
        }
        return;
    }
}

FURROW_REGISTER_COMPONENT(Plow)

}  // namespace furrow
