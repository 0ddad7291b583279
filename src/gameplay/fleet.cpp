#include "gameplay/fleet.h"

#include "core/vehicle_catalogue.h"
#include "gameplay/buy_position.h"
#include "gameplay/map.h"
#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"
#include "platform/vehicle/engine_sound.h"
#include "platform/vehicle/wheel_collider.h"
#include "vehicles/vehicle_controller.h"
#include "vehicles/vehicle_host.h"

namespace furrow {

namespace {
constexpr float kSpawnLift = 1.0f;       // a bought machine drops onto its place from this high
constexpr float kClearRadius = 4.0f;     // no other machine this close to a start point

void SetPlaySounds(Vehicle& v, bool on) {
    if (EngineSound* sound = v.soundController.get()) sound->playsounds = on;
}

void ReleaseHandbrake(Vehicle& v) {
    if (VehicleController* c = v.vehicleController.get()) c->ChangeDriverInput([](DriverInput& in) { in.handbrake = 0.0f; });
}

void SetKinematic(GameObject& object, bool kinematic) {
    if (auto* body = object.GetComponent<Rigidbody>()) body->isKinematic = kinematic;
}
}  // namespace

Vehicle* Fleet::CurrentVehicle() const {
    if (currVehicle < 0 || currVehicle >= static_cast<int>(vehicles.size())) return nullptr;
    return vehicles[static_cast<size_t>(currVehicle)].get();
}

std::vector<Vehicle*> Fleet::Vehicles() const {
    std::vector<Vehicle*> list;
    for (const Ref<Vehicle>& ref : vehicles) {
        if (Vehicle* v = ref.get()) list.push_back(v);
    }
    return list;
}

// ---------------------------------------------------------------- joining the fleet

GameObject* Fleet::SpawnModel(const std::string& model, const glm::vec3& position, const glm::quat& rotation) {
    const std::string path = "Vehicles/" + model;
    auto prefab = Resources::TryLoad(path);
    if (!prefab) {
        Log::Error("there is no model '" + path + "' to put into the world");
        return nullptr;
    }
    return prefab->Instantiate(*World::Current(), position, rotation);
}

Vehicle* Fleet::AddVehicle(GameObject& model) {
    Vehicle* vehicle = model.GetComponent<Vehicle>();
    if (!vehicle) return nullptr;
    vehicles.emplace_back(vehicle);
    vehicle->main = host;
    if (VehicleController* adapter = vehicle->vehicleController.get()) {
        adapter->ChangeDriverInput([](DriverInput& in) { in.throttle = 0.0f; });
        adapter->GearForward();
    }
    return vehicle;
}

Trailer* Fleet::AddMachine(GameObject& model) {
    Trailer* machine = model.GetComponent<Trailer>();
    if (!machine) return nullptr;
    machineries.emplace_back(machine);
    SetKinematic(model, true);  // a parked machine stays where it is until it is hitched
    return machine;
}

// ---------------------------------------------------------------- bought machines

BuyPosition* Fleet::SearchFreeSpawnPoint(const Map* map) {
    if (!map) return nullptr;
    for (const Ref<BuyPosition>& ref : map->spawnpoints_new_purchased) {
        BuyPosition* point = ref.get();
        if (point && !point->isBusy) return point;
    }
    return nullptr;
}

// A start point with no machine standing near it (the ground itself does not count).
Transform* Fleet::FreeStartPoint(const Map* map) {
    if (!map) return nullptr;
    for (const Ref<Transform>& ref : map->spawnpoints_start) {
        Transform* point = ref.get();
        if (!point) continue;
        bool taken = false;
        for (Collider* c : Physics::OverlapSphere(point->position() + glm::vec3(0, kSpawnLift, 0), kClearRadius,
                                                  Physics::kAllLayers, QueryTriggers::Ignore)) {
            taken = taken || c->attachedRigidbody() != nullptr;
        }
        if (!taken) return point;
    }
    return nullptr;
}

// Every purchase point taken (machines parked on all of them): the machine goes to the first
// clear start point instead, so a paid machine always arrives; with no room anywhere
// nothing is placed and the caller keeps the purchase undone.
Fleet::Purchase Fleet::SpawnBought(int v_id, const Map* map) {
    const std::string model = VehicleCatalogue::ModelName(v_id);
    if (model.empty()) {
        Log::Error("machine " + std::to_string(v_id) + " is not in the catalogue");
        return Purchase::NotAMachine;
    }
    Transform* place = nullptr;
    if (BuyPosition* point = SearchFreeSpawnPoint(map)) place = &point->transform();
    if (!place) place = FreeStartPoint(map);
    GameObject* object =
        place ? SpawnModel(model, place->position() + glm::vec3(0, kSpawnLift, 0), place->rotation()) : nullptr;
    if (!object) return Purchase::NoRoom;
    if (Vehicle* vehicle = AddVehicle(*object)) {
        ReleaseHandbrake(*vehicle);
        // The one driven until now stays awake until the next switch.
        currVehicle = static_cast<int>(vehicles.size()) - 1;
        return Purchase::Vehicle;
    }
    if (AddMachine(*object)) {
        object->transform().SetPosition(object->transform().position() - glm::vec3(0, kSpawnLift, 0));
        return Purchase::Machine;
    }
    Log::Error("the model '" + model + "' is neither a Vehicle nor a Trailer");
    World::Current()->Destroy(object);
    return Purchase::NotAMachine;
}

// ---------------------------------------------------------------- switching

Vehicle* Fleet::SwitchTo(int index) {
    const bool inFleet = index >= 0 && index < static_cast<int>(vehicles.size());
    if (!inFleet || !vehicles[static_cast<size_t>(index)]) return nullptr;
    if (Vehicle* old = CurrentVehicle()) old->SwitchMirrors(false);
    currVehicle = index;
    Vehicle* now = CurrentVehicle();
    ReleaseHandbrake(*now);
    now->Headlights(0);
    return now;
}

int Fleet::NextIndex() const {
    if (vehicles.empty()) return -1;
    return (currVehicle + 1) % static_cast<int>(vehicles.size());
}

int Fleet::NearestWithin(const glm::vec3& point, float reach) const {
    int nearest = -1;
    float best = reach;
    for (size_t i = 0; i < vehicles.size(); ++i) {
        const Vehicle* v = vehicles[i].get();
        if (!v) continue;
        const float d = glm::distance(v->transform().position(), point);
        if (d < best) {
            best = d;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

void Fleet::PickDrivenVehicle(int stored) {
    // The stored index names a place in the rebuilt fleet; a store that no longer matches the
    // fleet (an edited file, a machine whose model is gone) falls back to the first vehicle.
    const bool valid = stored >= 0 && stored < static_cast<int>(vehicles.size());
    if (!valid && !vehicles.empty()) {
        Log::Warning("the driven vehicle " + std::to_string(stored) + " is not in the fleet of " +
                     std::to_string(vehicles.size()) + "; driving the first");
    }
    currVehicle = valid ? stored : 0;
    if (vehicles.empty()) Log::Error("the player owns no vehicle to drive");
}

// ---------------------------------------------------------------- wake and sleep

void Fleet::Sleep(Vehicle& v) {
    SetPlaySounds(v, false);
    // A machine driving itself keeps going, only quietly.
    if (v.auto_driving) return;
    if (Rigidbody* body = v.body()) body->isKinematic = true;
    for (WheelCollider* wheel : v.Wheels()) wheel->SetEnabled(false);
}

void Fleet::Wake(Vehicle& v) {
    // Its running sound comes on here unless the engine is still being started.
    SetPlaySounds(v, v.current_fuel_left > 0.0f && v.engine_on && !v.ignited_engine);
    if (Rigidbody* body = v.body()) body->isKinematic = false;
    for (WheelCollider* wheel : v.Wheels()) wheel->SetEnabled(true);
}

void Fleet::enableDisableWheels(int machine_id) {
    if (machine_id < 0 || machine_id >= static_cast<int>(vehicles.size())) return;
    const Vehicle* chosen = vehicles[static_cast<size_t>(machine_id)].get();
    if (!chosen) return;
    const int chosenId = chosen->veh_id;
    for (const Ref<Vehicle>& ref : vehicles) {
        Vehicle* v = ref.get();
        if (!v) continue;
        v->veh_id == chosenId ? Wake(*v) : Sleep(*v);
    }
}

}  // namespace furrow
