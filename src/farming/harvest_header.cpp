#include "farming/harvest_header.h"

#include <array>
#include <string_view>

#include "farming/plant.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "vehicles/vehicle.h"

namespace furrow {

namespace {
// The crop kind each mature plant's tag stands for: what the tank then holds.
struct CropKind {
    std::string_view tag;
    int plantType;
};
constexpr std::array<CropKind, 4> kCropKinds{{{"Wheat", 0}, {"Corn", 1}, {"Sunflower", 2}, {"Oat", 3}}};

int PlantTypeOf(std::string_view tag) {
    for (const CropKind& kind : kCropKinds) {
        if (kind.tag == tag) return kind.plantType;
    }
    return -1;
}
}  // namespace

void HarvestHeader::CheckContent() const { Trailer::CheckContent(); }

void HarvestHeader::Start() { StartTool(); }

void HarvestHeader::LateUpdate() { PlaceMapIcon(); }

Vehicle* HarvestHeader::Combine() const {
    Vehicle* v = vehicle.get();
    return v && v->isCombine() ? v : nullptr;
}

bool HarvestHeader::CombineWorking() const {
    const Vehicle* v = Combine();
    return v && v->working;
}

bool HarvestHeader::IncreaseCuttedPlants() {
    Vehicle* v = Combine();
    if (!v) return false;
    v->combine_harvest_progress += 1.0f;
    return v->combine_harvest_progress < v->settings.combine_capacity;
}

// Work mode ends only on the frame after the tank fills, and a header sweeps through many
// plants in one physics step: a full tank takes nothing more, so it never holds more than
// its capacity.
bool HarvestHeader::TankHasRoom() const {
    const Vehicle* v = Combine();
    return v && !v->grainTank.Full(v->settings.combine_capacity);
}

void HarvestHeader::Touched(Collider& other) {
    const std::string& tag = other.gameObject()->tag();
    if (!CombineWorking() || !Cuts(tag) || !TankHasRoom()) return;
    Plant* met = PlantOf(other);
    // A plant already cut shows only its stubble; this one has been counted.
    if (!met || met->stage == Plant::kCut) return;
    plant = met;
    Combine()->grainTank.harvested_plant_type = PlantTypeOf(tag);
    if (IncreaseCuttedPlants()) SetPlant(*met, Plant::kCut);
}

}  // namespace furrow
