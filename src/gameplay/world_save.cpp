/*
 * Moves the player's machines and fields between the Level store and the live scene. A new game
 * writes its defaults and spawns a fixed fleet on the map's start points; a saved game walks the
 * catalogue ids, spawns the owned models and puts their place, fuel and loads back. SaveGame
 * copies the same values the other way, so what it writes for a machine must match what
 * RestoreVehicle and RestoreMachine read. It writes nothing until FleetBuilt has been called.
 */
#include "gameplay/world_save.h"

#include <array>

#include "core/level.h"
#include "core/vehicle_catalogue.h"
#include "farming/farm.h"
#include "gameplay/fleet.h"
#include "gameplay/map.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"
#include "vehicles/cargo_rules.h"

namespace furrow {

namespace {

// The starting fleet in spawn order: the list positions matter, the opening cinematic and
// the tutorial point at the combine (fleet 1), the plough (machine 3) and the seeder (4).
struct StartingMachine {
    const char* model;
    // Passed to Map::StartPoint; it has nothing to do with the entry's position in the list.
    int spawnPoint;
};
// Vehicles and machines are counted in separate lists: plug0 is the sixth entry here, but with
// tractor0 and combina0 gone to the vehicles it becomes machine 3.
constexpr std::array<StartingMachine, 7> kStartingFleet{{
    {"tractor0", 15},
    {"combina0", 0},
    {"remorca0", 7},
    {"corn_small", 2},
    {"wheat_small", 24},
    {"plug0", 4},
    {"semanatoare0", 10},
}};

void SetKinematic(GameObject& object, bool kinematic) {
    if (auto* body = object.GetComponent<Rigidbody>()) body->isKinematic = kinematic;
}

}  // namespace

std::string WorldSave::GetVehicleByID(int id) { return VehicleCatalogue::ModelName(id); }

// Marks the fleet as owned by catalogue id, which is what SpawnSavedItems looks for on a later
// start. The ids come from the catalogue and not from kStartingFleet, so both lists have to name
// the same machines.
void WorldSave::WriteNewGameDefaults() {
    Level::SetOwnedFarm(0, 1);
    Level::SetOwnedFarm(1, 1);
    Level::SetFarmStatus(0, 0);  // needs ploughing
    Level::SetFarmStatus(1, 4);  // ready to harvest
    Level::SetSeedType(1, 0);    // wheat
    Level::SetPlantsStage(1, 3); // grown
    for (int id : VehicleCatalogue::StartingFleetIds()) Level::SetOwnedVehicle(id, 1);
}

// ---------------------------------------------------------------- spawning

void WorldSave::SpawnStartingVehicles(Fleet& fleet, const Map* map) {
    for (const StartingMachine& entry : kStartingFleet) {
        glm::vec3 position(0.0f);
        glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
        // A null map counts as a missing start point: the machine still spawns, at the origin and
        // unrotated, after a warning.
        if (Transform* point = map ? map->StartPoint(entry.spawnPoint) : nullptr) {
            position = point->position();
            rotation = point->rotation();
        } else {
            Log::Warning("the world has no start point " + std::to_string(entry.spawnPoint) + " for " + entry.model);
        }
        GameObject* model = Fleet::SpawnModel(entry.model, position, rotation);
        if (!model) continue;
        // AddMachine is tried only when AddVehicle refuses the object, so one model never goes
        // through both successfully.
        if (!fleet.AddVehicle(*model) && !fleet.AddMachine(*model)) {
            Log::Error(std::string("the model '") + entry.model + "' is neither a Vehicle nor a Trailer");
        }
    }
}

void WorldSave::SpawnSavedItems(Fleet& fleet) {
    // Increasing catalogue id, so both lists come back in id order.
    for (int id = 0; id <= VehicleCatalogue::kMaxOwnedId; ++id) {
        // Only the value 1 counts as owned.
        if (Level::GetOwnedVehicle(id) != 1) continue;
        const std::string model = GetVehicleByID(id);
        if (model.empty()) {
            Log::Warning("machine " + std::to_string(id) + " is owned but not in the catalogue");
            continue;
        }
        // The origin is just a placeholder; the restore step below moves the machine to its saved
        // place.
        GameObject* object = Fleet::SpawnModel(model, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        if (!object) continue;
        if (Vehicle* vehicle = fleet.AddVehicle(*object)) {
            RestoreVehicle(*vehicle);
        } else if (Trailer* machine = fleet.AddMachine(*object)) {
            RestoreMachine(*machine);
        } else {
            Log::Error("the model '" + model + "' is neither a Vehicle nor a Trailer");
            // It joined neither list, so nothing would restore its position and it would be left
            // standing at the origin.
            World::Current()->Destroy(object);
        }
    }
}

void WorldSave::RestoreVehicle(Vehicle& vehicle) {
    const int id = vehicle.veh_id;
    vehicle.transform().SetPosition(Level::GetVehiclePos(id));
    vehicle.transform().SetEulerAngles(Level::GetVehicleRot(id));
    // Physics takes over the body only once the saved position and rotation are set.
    SetKinematic(*vehicle.gameObject(), false);
    vehicle.current_fuel_left = static_cast<float>(Level::GetVehicleFuel(id));
    if (vehicle.isCombine()) vehicle.combine_harvest_progress = static_cast<float>(Level::GetProgressCombine(id));
}

void WorldSave::RestoreMachine(Trailer& machine) {
    const int id = machine.trailer_id;
    machine.transform().SetPosition(Level::GetVehiclePos(id));
    machine.transform().SetEulerAngles(Level::GetVehicleRot(id));
    if (VehicleCatalogue::CarriesHarvest(id)) machine.percent_loaded = static_cast<float>(Level::GetProgressTrailer(id));
    // A machine that can't carry cargo counts as empty without a look at the store.
    const int wood = CargoRules::CarriesCargo(id) ? Level::GetTrailerWood(id) : Level::kNoWood;
    // Any other stored value leaves the trailer empty. The argument is true for hay and false for
    // logs.
    if (wood == Level::kLogs || wood == Level::kHay) machine.LoadWood(wood == Level::kHay);
}

// ---------------------------------------------------------------- the world save

void WorldSave::SaveGame(const Fleet& fleet, const Map* map, std::optional<float> hour) {
    // Before the fleet stands in the world there is nothing to save; marking the game as
    // saved then would make the next start restore every machine at the origin.
    if (!fleetBuilt_) return;
    Level::SetSavedOnce(1);
    // Without a weather system the clock stands still, so the stored hour stays as it is.
    if (hour) Level::SetGameTime(*hour);
    for (const Ref<Vehicle>& ref : fleet.vehicles) {
        const Vehicle* v = ref.get();
        // An empty reference is skipped, so the values stored earlier for that machine stay as
        // they are.
        if (!v) continue;
        Level::SetVehiclePos(v->veh_id, v->transform().position());
        Level::SetVehicleRot(v->veh_id, v->transform().eulerAngles());
        // Fuel is stored as a whole number and the cast drops the fraction: 37.8 is saved as 37
        // and comes back as 37.0.
        Level::SetVehicleFuel(v->veh_id, static_cast<int>(v->current_fuel_left));
        if (v->isCombine()) Level::SetProgressCombine(v->veh_id, static_cast<int>(v->combine_harvest_progress));
    }
    for (const Ref<Trailer>& ref : fleet.machineries) {
        const Trailer* m = ref.get();
        if (!m) continue;
        Level::SetVehiclePos(m->trailer_id, m->transform().position());
        Level::SetVehicleRot(m->trailer_id, m->transform().eulerAngles());
        if (VehicleCatalogue::CarriesHarvest(m->trailer_id)) {
            Level::SetProgressTrailer(m->trailer_id, static_cast<int>(m->percent_loaded));
        }
        if (CargoRules::CarriesCargo(m->trailer_id)) {
            const TrailerCargo& c = m->cargo;
            // wood_loaded decides first whether there is a load at all; hay_loaded only tells hay
            // from logs, so it has no effect on an empty trailer.
            Level::SetTrailerWood(m->trailer_id, !c.wood_loaded ? Level::kNoWood : c.hay_loaded ? Level::kHay : Level::kLogs);
        }
    }
    Level::SetLastDrivingVehicle(fleet.currVehicle);
    SaveFields(map);
}

// Without a map the fields are skipped, while the machines and the hour are still stored by
// SaveGame.
void WorldSave::SaveFields(const Map* map) {
    if (!map) return;
    for (const Ref<GameObject>& object : map->farms) {
        // Entries that are empty or have no Farm component are passed over.
        Farm* farm = object ? object->GetComponent<Farm>() : nullptr;
        if (!farm) continue;
        farm->SavePlantsStatus();
        farm->SaveControlTexture();
    }
}

}  // namespace furrow
