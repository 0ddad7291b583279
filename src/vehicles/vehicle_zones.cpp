// What the vehicle does when it drives into a tagged zone of the world.
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "vehicles/vehicle.h"
#include "vehicles/vehicle_host.h"

namespace furrow {

namespace {
constexpr const char* kFuelPointTag = "point_gas";
constexpr const char* kWaterTag = "Water";
}  // namespace

void Vehicle::OnTriggerEnter(Collider& other) {
    const std::string& tag = other.gameObject()->tag();
    if (tag == kWaterTag) {
        inWater = true;
        return;
    }
    if (tag != kFuelPointTag) return;
    // Only the machine the player drives is offered fuel: a parked one standing in the
    // zone would otherwise open the offer for whichever vehicle is current.
    VehicleHost* host = main.get();
    if (host && host->CurrentVehicle() == this) host->PointFuel();
}

void Vehicle::OnTriggerExit(Collider& other) {
    if (other.gameObject()->tag() == kWaterTag) inWater = false;
}

}  // namespace furrow
