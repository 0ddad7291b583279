// What the vehicle does when it drives into a tagged zone of the world, and when it hits
// something.
#include "frontend/point_panels.h"
#include "frontend/tutorial.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"
#include "platform/services/achievements.h"
#include "vehicles/cargo_rules.h"
#include "vehicles/field_area.h"
#include "vehicles/point.h"
#include "vehicles/strike_target.h"
#include "vehicles/towed_machine.h"
#include "vehicles/vehicle.h"
#include "vehicles/vehicle_host.h"

namespace furrow {

namespace {
constexpr const char* kFuelPointTag = "point_gas";
constexpr const char* kWoodTag = "point_wood";
constexpr const char* kHayTag = "point_hay";
constexpr const char* kAnimalsTag = "point_animals";
constexpr const char* kSellTag = "point_sell";
constexpr const char* kWaterTag = "Water";
constexpr const char* kFarmTag = "farm";
constexpr const char* kWalkerTag = "TrafficHuman";
constexpr const char* kCrossingWalkerTag = "HumanTrecere";
constexpr int kFirstTruck = 22, kSecondTruck = 23;

// The places whose marker hides while the vehicle is there.
bool IsPointTag(const std::string& tag) {
    return tag == kFuelPointTag || tag == kWoodTag || tag == kHayTag || tag == kAnimalsTag || tag == kSellTag;
}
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
    if (tag == kFarmTag) {
        if (FieldArea* field = other.gameObject()->GetComponent<FieldArea>()) EnterFarm(*field);
        return;
    }
    if (tag != kWaterTag && !IsPointTag(tag)) return;
    if (tag == kFuelPointTag) ++fuelPointOverlaps_;
    // The vehicle's other colliders entering the same zone change nothing.
    if (!zones_.Enter(other)) return;
    if (tag == kWaterTag) {
        EnterWater();
    } else {
        EnterPoint(tag, other);
    }
}

void Vehicle::OnTriggerExit(Collider& other) {
    const std::string& tag = other.gameObject()->tag();
    if (tag == kFuelPointTag && fuelPointOverlaps_ > 0) --fuelPointOverlaps_;
    if (!zones_.Exit(other)) return;
    if (tag == kWaterTag) {
        inWater = false;
        if (VehicleHost* host = main.get()) host->WaterSplashSound(false);
    } else if (IsPointTag(tag)) {
        if (Point* marker = current_point.get()) marker->Unhide();
        current_point = nullptr;
    }
}

void Vehicle::EnterWater() {
    inWater = true;
    if (VehicleHost* host = main.get()) host->WaterSplashSound(true);
}

// The sale points are the trailer's business; the vehicle only brings the marker back
// when it leaves them.
void Vehicle::EnterPoint(const std::string& tag, const Collider& zone) {
    if (tag == kSellTag) return;
    current_point = Point::Of(zone);
    if (Point* marker = current_point.get()) marker->Hide();
    VehicleHost* host = main.get();
    // Only the machine the player drives is offered fuel or shown the animals: a parked one
    // standing in the zone would otherwise open them for whichever vehicle is current.
    const bool driven = host && host->CurrentVehicle() == this;
    if (tag == kFuelPointTag) {
        if (driven) host->PointFuel();
    } else if (tag == kAnimalsTag) {
        if (driven) host->ShowAnimalsPanel(true);
    } else {
        LoadAtPoint(tag == kHayTag, driven);
    }
}

// Logs at a wood point, hay at a hay point, for the trailers that carry them.
void Vehicle::LoadAtPoint(bool hay, bool driven) {
    TowedMachine* t = trailer.get();
    if (!t) return;
    const bool takes = hay ? CargoRules::TakesHay(t->TrailerId(), t->PercentLoaded())
                           : CargoRules::TakesLogs(t->TrailerId(), t->PercentLoaded());
    if (!takes) return;
    t->LoadWood(hay);
    if (driven) {
        if (PointPanels* panels = PointPanels::Find()) panels->Show(PointPanel::WoodHays);
    }
    if (!hay && (veh_id == kFirstTruck || veh_id == kSecondTruck)) Achievements::Unlock(kTruckWoodAchievement);
}

// ---------------------------------------------------------------- collisions

void Vehicle::OnCollisionEnter(const Collision& collision) {
    const Collider* other = collision.collider.get();
    if (!other) return;
    const GameObject* struck = other->gameObject();
    const int layer = struck->layer();
    if (layer == kIgnoredLayer) return;
    if (layer == kPedestrianLayer) StrikeWalker(*struck);
    if (layer == kNoCrashLayer) return;
    // One reaction however many points the collision touches at, and none for 2 s after it.
    for (size_t i = 0; i < collision.contacts.size(); ++i) {
        const double now = Time::time;
        if (now - last_update_crash < kCrashInterval) return;
        last_update_crash = now;
        CrashReaction();
    }
}

void Vehicle::StrikeWalker(const GameObject& struck) {
    const GameObject* holder = nullptr;
    if (struck.tag() == kWalkerTag) {
        holder = &struck;
    } else if (struck.tag() == kCrossingWalkerTag) {
        const Transform* parent = struck.transform().parent();
        holder = parent ? parent->gameObject() : nullptr;
    }
    if (StrikeTarget* walker = holder ? holder->GetComponent<StrikeTarget>() : nullptr) walker->Hit();
}

// The view from outside shakes for the driven vehicle only: a parked one knocked by traffic
// does not shake the player's camera. Cruise control lets go either way.
void Vehicle::CrashReaction() {
    if (VehicleHost* host = main.get(); host && host->CurrentVehicle() == this) host->CrashShake();
    CruiseControl(false);
}

}  // namespace furrow
