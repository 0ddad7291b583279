// What the vehicle does when it drives into a tagged zone of the world.
#include "frontend/tutorial.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "vehicles/field_area.h"
#include "vehicles/vehicle.h"
#include "vehicles/vehicle_host.h"

namespace furrow {

namespace {
constexpr const char* kFuelPointTag = "point_gas";
constexpr const char* kWaterTag = "Water";
constexpr const char* kFarmTag = "farm";
constexpr const char* kAnimalsPointTag = "point_animals";
}  // namespace

// The field stays the vehicle's current one after it drives out again.
void Vehicle::EnterFarm(FieldArea& field) {
    current_farm = &field;
    // The offer and the tutorial are for the machine the player drives, as the fuel point is.
    VehicleHost* host = main.get();
    if (!host || host->CurrentVehicle() != this) return;
    host->OfferFarm(field);
    Tutorial::Notify(TutorialEvent::FieldEntered);
}

void Vehicle::OnTriggerEnter(Collider& other) {
    const std::string& tag = other.gameObject()->tag();
    if (tag == kWaterTag) {
        inWater = true;
        return;
    }
    if (tag == kFarmTag) {
        if (FieldArea* field = other.gameObject()->GetComponent<FieldArea>()) EnterFarm(*field);
        return;
    }
    if (tag == kAnimalsPointTag) {
        EnterAnimalsPoint();
        return;
    }
    if (tag != kFuelPointTag) return;
    ++fuelPointOverlaps_;
    // Only the machine the player drives is offered fuel: a parked one standing in the
    // zone would otherwise open the offer for whichever vehicle is current.
    VehicleHost* host = main.get();
    if (host && host->CurrentVehicle() == this) host->PointFuel();
}

void Vehicle::OnTriggerExit(Collider& other) {
    const std::string& tag = other.gameObject()->tag();
    if (tag == kWaterTag) inWater = false;
    if (tag == kFuelPointTag && fuelPointOverlaps_ > 0) --fuelPointOverlaps_;
    if (tag == kAnimalsPointTag && animalsPointOverlaps_ > 0) --animalsPointOverlaps_;
}

// The animal farm's panel opens once as the driven vehicle arrives, not again for each of
// its colliders that follows into the zone.
void Vehicle::EnterAnimalsPoint() {
    if (animalsPointOverlaps_++ > 0) return;
    VehicleHost* host = main.get();
    if (host && host->CurrentVehicle() == this) host->ShowAnimalsPanel(true);
}

}  // namespace furrow
