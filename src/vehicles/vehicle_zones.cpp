// What the vehicle does when it drives into a tagged zone of the world.
#include "core/level.h"
#include "farming/farm.h"
#include "gameplay/main_gameplay.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "vehicles/vehicle.h"

namespace furrow {

namespace {
constexpr const char* kFuelPointTag = "point_gas";
constexpr const char* kWaterTag = "Water";
constexpr const char* kFarmTag = "farm";
constexpr int kFieldTutorialStep = 2;
}  // namespace

// The field stays the vehicle's current one after it drives out again.
void Vehicle::EnterFarm(Farm& farm) {
    current_farm = &farm;
    // The offer and the tutorial are for the machine the player drives.
    MainGameplay* controller = main.get();
    if (!controller || controller->CurrentVehicle() != this) return;
    controller->OfferFarm(farm);
    // The tutorial's panel for this step comes with the driving display.
    if (Level::GetTutorial() == kFieldTutorialStep) Level::SetTutorial(kFieldTutorialStep + 1);
}

void Vehicle::OnTriggerEnter(Collider& other) {
    const std::string& tag = other.gameObject()->tag();
    if (tag == kWaterTag) {
        inWater = true;
        return;
    }
    if (tag == kFarmTag) {
        if (Farm* farm = other.gameObject()->GetComponent<Farm>()) EnterFarm(*farm);
        return;
    }
    if (tag != kFuelPointTag) return;
    // Only the machine the player drives is offered fuel: a parked one standing in the
    // zone would otherwise open the offer for whichever vehicle is current.
    MainGameplay* controller = main.get();
    if (controller && controller->CurrentVehicle() == this) controller->PointFuel();
}

void Vehicle::OnTriggerExit(Collider& other) {
    if (other.gameObject()->tag() == kWaterTag) inWater = false;
}

}  // namespace furrow
