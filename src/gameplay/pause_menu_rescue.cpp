// The in-game menu's rescue of stuck machines and its reset of every field.
#include <set>

#include <glm/gtc/quaternion.hpp>

#include "core/image_saver.h"
#include "core/level.h"
#include "core/vehicle_catalogue.h"
#include "farming/farm.h"
#include "gameplay/main_gameplay.h"
#include "gameplay/map.h"
#include "gameplay/pause_menu.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/data_directory.h"
#include "platform/scene/log.h"
#include "vehicles/towed_machine.h"
#include "vehicles/vehicle.h"

namespace furrow {

namespace {

Rigidbody* BodyOf(Component& c) { return c.gameObject()->GetComponent<Rigidbody>(); }

void SetKinematic(Component& c, bool kinematic) {
    if (Rigidbody* body = BodyOf(c)) body->isKinematic = kinematic;
}

// Put down at a pose, at rest.
void PlaceAt(Component& c, const glm::vec3& position, const glm::quat& rotation) {
    c.transform().SetPositionAndRotation(position, rotation);
    if (Rigidbody* body = BodyOf(c)) {
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
    }
}

Transform* RescuePoint(const Map& map, int index) {
    if (index < 0 || index >= static_cast<int>(map.rescue_points.size())) return nullptr;
    return map.rescue_points[static_cast<size_t>(index)].get();
}

// Each machine goes to its own rescue point; where the catalogue gives two machines the same
// one, the later takes the first point nobody took in this rescue, so none is dropped into
// another. With every point taken it stays where it is (null).
Transform* TakeRescuePoint(const Map& map, int catalogueId, std::set<int>& taken) {
    const auto take = [&](int index) { return RescuePoint(map, index) && taken.insert(index).second; };
    const int own = VehicleCatalogue::RescuePoint(catalogueId);
    if (take(own)) return RescuePoint(map, own);
    for (int i = 0; i < static_cast<int>(map.rescue_points.size()); ++i) {
        if (take(i)) return RescuePoint(map, i);
    }
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- rescue

void PauseMenu::RescueCurrentVeh() {
    const int money = Level::GetMoney();
    MainGameplay* m = Gameplay();
    Map* map = WorldMap();
    Vehicle* vehicle = m ? m->CurrentVehicle() : nullptr;
    Transform* point = map ? RescuePoint(*map, kRescuePoint) : nullptr;
    if (money <= kRescuePrice || !vehicle || !point) return;

    // The machine behind keeps its place behind the vehicle, where the hitch holds it.
    TowedMachine* towed = vehicle->trailer.get();
    const glm::quat oldRotation = vehicle->transform().rotation();
    const glm::quat toVehicle = glm::inverse(oldRotation);
    const glm::vec3 towedOffset = towed ? toVehicle * (towed->transform().position() - vehicle->transform().position()) : glm::vec3(0.0f);
    const glm::quat towedTurn = towed ? toVehicle * towed->transform().rotation() : glm::quat(1, 0, 0, 0);

    SetKinematic(*vehicle, true);
    if (towed) SetKinematic(*towed, true);
    const glm::quat rotation = point->rotation();
    PlaceAt(*vehicle, point->position(), rotation);
    if (towed) PlaceAt(*towed, point->position() + rotation * towedOffset, rotation * towedTurn);
    SetKinematic(*vehicle, false);
    if (towed) SetKinematic(*towed, false);

    // Brought in with at least half a tank: a fuller tank is not taken away.
    vehicle->current_fuel_left = std::max(vehicle->current_fuel_left, vehicle->settings.fuel_tank_capacity * 0.5f);
    if (!vehicle->engine_on) m->StartStopEngine(true);
    Level::SetMoney(money - kRescuePrice);
    RefreshStats();
    m->Pause(false);
    m->ShowFullAd();
}

void PauseMenu::RescueAllVeh() {
    MainGameplay* m = Gameplay();
    Map* map = WorldMap();
    if (!m || !map) return;
    std::set<int> taken;
    for (const Ref<Vehicle>& ref : m->vehicles) {
        Vehicle* v = ref.get();
        if (!v) continue;
        if (v->trailer) v->Detach();
        SetKinematic(*v, true);
        if (Transform* point = TakeRescuePoint(*map, v->veh_id, taken)) PlaceAt(*v, point->position(), point->rotation());
    }
    for (const Ref<Trailer>& ref : m->machineries) {
        Trailer* machine = ref.get();
        if (!machine) continue;
        SetKinematic(*machine, true);
        if (Transform* point = TakeRescuePoint(*map, machine->trailer_id, taken)) PlaceAt(*machine, point->position(), point->rotation());
    }
    // The others stay parked until they are driven or hitched.
    if (Vehicle* driven = m->CurrentVehicle()) SetKinematic(*driven, false);
    m->ShowFullAd();
}

// ---------------------------------------------------------------- field reset

void PauseMenu::AskResetAllFields() {
    if (FlyPanel* question = panel_reset_confirm.get()) {
        question->Show(false);
        FocusFirstButton(*question);
    }
}

void PauseMenu::CancelResetAllFields() {
    if (FlyPanel* question = panel_reset_confirm.get()) question->Hide(false);
    if (FlyPanel* page = panel_stats.get(); page && currentPanel == kStats) FocusFirstButton(*page);
}

void PauseMenu::ResetAllFields() {
    MainGameplay* m = Gameplay();
    if (Map* map = WorldMap()) {
        for (const Ref<GameObject>& object : map->farms) {
            Farm* farm = object ? object->GetComponent<Farm>() : nullptr;
            if (!farm) continue;
            farm->SetStatus(Farm::kNeedsPloughing);
            Level::SetSeedType(farm->farm_id, Farm::kNoCrop);
            // The pixels counted on a mask that is gone would finish the next ploughing early.
            farm->resetProgressBar();
        }
    }
    // Only the persistent data folder goes, through the store's own check of the path. The
    // fields' masks are kept under its name while the game runs; they go with it.
    std::string reason;
    if (!DataDirectory::DeletePersistentData(DataDirectory::PersistentDataFolder(), &reason)) {
        Log::Error("the persistent data folder was not deleted: " + reason);
    }
    ImageSaver::Clear();
    if (FlyPanel* question = panel_reset_confirm.get()) question->Hide(false);
    if (m) m->MainMenu();
}

}  // namespace furrow
