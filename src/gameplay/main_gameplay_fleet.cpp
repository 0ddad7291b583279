// The fleet: bought machines, switching the current vehicle, and waking only that one.
#include "core/level.h"
#include "core/vehicle_catalogue.h"
#include "gameplay/buy_position.h"
#include "gameplay/main_gameplay.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"
#include "platform/services/plugins_bridge.h"
#include "platform/vehicle/engine_sound.h"
#include "platform/vehicle/wheel_collider.h"
#include "vehicles/vehicle_controller.h"

namespace furrow {

namespace {
constexpr float kSpawnLift = 1.0f;       // a bought machine drops onto its place from this high
constexpr float kClearRadius = 4.0f;     // no other machine this close to a start point
constexpr int kTutorialSwitchVehicle = 6;

void SetPlaySounds(Vehicle& v, bool on) {
    if (EngineSound* sound = v.soundController.get()) sound->playsounds = on;
}

void ReleaseHandbrake(Vehicle& v) {
    if (VehicleController* c = v.vehicleController.get()) c->ChangeDriverInput([](DriverInput& in) { in.handbrake = 0.0f; });
}
}  // namespace

// ---------------------------------------------------------------- bought machines

BuyPosition* MainGameplay::SearchFreeSpawnPoint() const {
    if (!map) return nullptr;
    for (const Ref<BuyPosition>& ref : map->spawnpoints_new_purchased) {
        BuyPosition* point = ref.get();
        if (point && !point->isBusy) return point;
    }
    return nullptr;
}

// A start point with no machine standing near it (the ground itself does not count).
Transform* MainGameplay::FreeStartPoint() const {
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
GameObject* MainGameplay::SpawnAtFreePlace(const std::string& model, bool& onPurchasePoint) {
    Transform* place = nullptr;
    if (BuyPosition* point = SearchFreeSpawnPoint()) place = &point->transform();
    onPurchasePoint = place != nullptr;
    if (!place) place = FreeStartPoint();
    if (!place) return nullptr;
    return SpawnModel(model, place->position() + glm::vec3(0, kSpawnLift, 0), place->rotation());
}

bool MainGameplay::SpawnVehicle(int v_id) {
    const std::string model = GetVehicleByID(v_id);
    if (model.empty()) {
        Log::Error("machine " + std::to_string(v_id) + " is not in the catalogue");
        return false;
    }
    bool onPurchasePoint = false;
    GameObject* object = SpawnAtFreePlace(model, onPurchasePoint);
    if (!object) {
        PluginsBridge::NotifyText(kNoticeNoRoom);
        return false;
    }
    if (Vehicle* vehicle = AddVehicle(*object)) {
        ReleaseHandbrake(*vehicle);
        // The one driven until now stays awake until the next switch.
        currVehicle = static_cast<int>(vehicles.size()) - 1;
        RigTakeVehicle(*vehicle);
    } else if (AddMachine(*object)) {
        object->transform().SetPosition(object->transform().position() - glm::vec3(0, kSpawnLift, 0));
    } else {
        Log::Error("the model '" + model + "' is neither a Vehicle nor a Trailer");
        World::Current()->Destroy(object);
        return false;
    }
    Pause(false);  // the shop lives in the pause menu
    return true;
}

// ---------------------------------------------------------------- switching

void MainGameplay::SwitchActiveVehicle() {
    if (vehicles.empty() || driver_exist) return;
    if (Vehicle* old = CurrentVehicle()) old->SwitchMirrors(false);
    currVehicle = (currVehicle + 1) % static_cast<int>(vehicles.size());
    Vehicle* now = CurrentVehicle();
    if (!now) return;
    ReleaseHandbrake(*now);
    now->Headlights(0);
    headlights_phase = 0;
    ShowHeadlightIcons(0);
    enableDisableWheels(currVehicle);
    RigTakeVehicle(*now);
    if (Level::GetRenderMirrors() == 1) now->SwitchMirrors(true);
    // The tutorial's next step is about the harvest header; the minimap marks it (minimap).
    if (Level::GetTutorial() == kTutorialSwitchVehicle) Level::SetTutorial(kTutorialSwitchVehicle + 1);
}

// ---------------------------------------------------------------- wake and sleep

void MainGameplay::SleepVehicle(Vehicle& v) {
    SetPlaySounds(v, false);
    // A machine driving itself keeps going, only quietly.
    if (v.auto_driving) return;
    if (Rigidbody* body = v.body()) body->isKinematic = true;
    for (WheelCollider* wheel : v.Wheels()) wheel->SetEnabled(false);
}

void MainGameplay::WakeVehicle(Vehicle& v) {
    // Its running sound comes on here unless the engine is still being started.
    SetPlaySounds(v, v.current_fuel_left > 0.0f && v.engine_on && !v.ignited_engine);
    if (Rigidbody* body = v.body()) body->isKinematic = false;
    for (WheelCollider* wheel : v.Wheels()) wheel->SetEnabled(true);
}

void MainGameplay::enableDisableWheels(int machine_id) {
    if (machine_id < 0 || machine_id >= static_cast<int>(vehicles.size())) return;
    const Vehicle* chosen = vehicles[static_cast<size_t>(machine_id)].get();
    if (!chosen) return;
    const int chosenId = chosen->veh_id;
    for (const Ref<Vehicle>& ref : vehicles) {
        Vehicle* v = ref.get();
        if (!v) continue;
        v->veh_id == chosenId ? WakeVehicle(*v) : SleepVehicle(*v);
    }
}

}  // namespace furrow
