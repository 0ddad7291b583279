// The controller's operations on the fleet, the driver on foot, the fuel point and the
// field under the driven vehicle.
#include "core/level.h"
#include "farming/farm.h"
#include "gameplay/main_gameplay.h"
#include "platform/services/plugins_bridge.h"

namespace furrow {

// ---------------------------------------------------------------- world save

void MainGameplay::SpawnStartingVehicles() { worldSave.SpawnStartingVehicles(fleet, map.get()); }

void MainGameplay::SpawnSavedItems() { worldSave.SpawnSavedItems(fleet); }

void MainGameplay::SaveGame() {
    worldSave.SaveGame(fleet, map.get(), clock.weather ? std::optional<float>(Hour()) : std::nullopt);
}

// ---------------------------------------------------------------- fleet

bool MainGameplay::SpawnVehicle(int v_id) {
    // The vehicle driven until now stays awake; it must not drive on with what was held.
    Vehicle* before = CurrentVehicle();
    const Fleet::Purchase bought = fleet.SpawnBought(v_id, map.get());
    if (bought == Fleet::Purchase::Vehicle && before) before->ReleaseDriverControls();
    switch (bought) {
        case Fleet::Purchase::NotAMachine: return false;
        case Fleet::Purchase::NoRoom: PluginsBridge::NotifyText(kNoticeNoRoom); return false;
        case Fleet::Purchase::Vehicle: {
            Vehicle& bought = *CurrentVehicle();
            bought.skidmarks = skid_marks_;
            ApplyGlassLook(bought.gameObject());
            RigTakeVehicle(bought);
            break;
        }
        case Fleet::Purchase::Machine: break;
    }
    Pause(false);  // the shop lives in the pause menu
    return true;
}

// Alone in the fleet there is nothing to switch to; on foot the driver gets into a machine
// instead (PlayerGetIn).
void MainGameplay::SwitchActiveVehicle() {
    if (driver_exist || vehicles.size() < 2) return;
    SwitchToVehicle(fleet.NextIndex());
}

void MainGameplay::SwitchToVehicle(int index) {
    if (Vehicle* left = CurrentVehicle()) left->ReleaseDriverControls();
    Vehicle* now = fleet.SwitchTo(index);
    if (!now) return;
    controls.HeadlightsOff();
    enableDisableWheels(currVehicle);
    RigTakeVehicle(*now);
    if (Level::GetRenderMirrors() == 1) now->SwitchMirrors(true);
    Tutorial::Notify(TutorialEvent::VehicleSwitched);
}

// ---------------------------------------------------------------- driver on foot

void MainGameplay::PlayerGetOut() {
    Vehicle* vehicle = CurrentVehicle();
    const auto spot = vehicle ? onFoot.SpotToGetOut(*vehicle) : std::nullopt;
    if (!spot) return;
    vehicle->ReleaseDriverControls();
    HideMainPanels(false);
    onFoot.GetOut(*vehicle, *spot, [this](Transform& head) { RigFollowDriver(head); });
}

// Into the fleet's machine nearest the driver within reach: the one left, or another, which
// then counts as switching to it.
void MainGameplay::PlayerGetIn() {
    Vehicle* left = CurrentVehicle();
    const GameObject* walker = onFoot.driver.get();
    if (!left || !walker || !driver_exist) return;
    const int nearest = fleet.NearestWithin(walker->transform().position(), DriverOnFoot::kGetInMaxDistance);
    if (nearest < 0) return;
    onFoot.GetIn(*left, [this] { RigBackToVehicle(); });
    if (nearest != currVehicle) SwitchToVehicle(nearest);
    HideMainPanels(true);
}

void MainGameplay::Joystick_Driver() { onFoot.Walk(glm::vec2(0.0f)); }

void MainGameplay::Joystick_Camera() { onFoot.Look(glm::vec2(0.0f), glm::vec2(0.0f)); }

void MainGameplay::WalkOnFoot(glm::vec2 walkKeys, bool running, glm::vec2 lookKeys, glm::vec2 mouse) {
    onFoot.Walk(walkKeys, running);
    onFoot.Look(lookKeys, mouse);
}

// ---------------------------------------------------------------- fuel point

void MainGameplay::PointFuel() {
    Vehicle* vehicle = CurrentVehicle();
    if (!vehicle) return;
    if (vehicle->engine_on) {
        fuelPoint.AskToStopEngine();
        return;
    }
    HideMainPanels(false);
    fuelPoint.OfferRefill();
}

void MainGameplay::CheckFuelPoint() {
    const Vehicle* vehicle = CurrentVehicle();
    if (vehicle && fuelPoint.EngineStoppedHere(*vehicle)) PointFuel();
}

// The offer's button and the G key buy the same way: only while the offer stands, so a
// tank is never sold away from the pad or with the engine running.
void MainGameplay::Refill() {
    Vehicle* vehicle = CurrentVehicle();
    if (vehicle && fuelPoint.OfferStands(*vehicle)) fuelPoint.Refill(*vehicle);
}

void MainGameplay::CheckRefill() {
    if (!fuelPoint.RefillFinished()) return;
    HideMainPanels(true);
    SaveGame();
    ShowFullAd();
}

// ---------------------------------------------------------------- the current field

void MainGameplay::OfferFarm(const FieldArea& field) {
    PointPanels* panels = pointPanels.get();
    if (panels && !field.OwnedByPlayer()) panels->ShowFieldOffer(MoneyText(field.Price()) + " §");
}

void MainGameplay::UnlockCurrentFarm() {
    const Vehicle* vehicle = CurrentVehicle();
    Farm* farm = vehicle ? Farm::Under(*vehicle) : nullptr;
    // A field already owned is not sold again: a second press would take the price once
    // more and put the field back to ploughing.
    if (!farm || farm->Owned()) return;
    const int money = Level::GetMoney();
    if (money < farm->farm_price) {
        PluginsBridge::NotifyText(kNoticeNoMoney);
        return;
    }
    Level::SetMoney(money - farm->farm_price);
    farm->UnlockFarm();
    HidePointsPanels(false);
}

void MainGameplay::HitchInReach() {
    if (!driver_exist) hitchAssist.Hitch(CurrentVehicle());
}

// ---------------------------------------------------------------- the crop of the field

void MainGameplay::SetSeedType(int seed_type) {
    const Vehicle* vehicle = CurrentVehicle();
    if (Farm* farm = vehicle ? Farm::Under(*vehicle) : nullptr) Level::SetSeedType(farm->farm_id, seed_type);
}

// A crop button: the crop is set, the question goes away and is not asked again on entering
// the field until it has been harvested and ploughed again.
void MainGameplay::ChooseSeedType(int seed_type) {
    SetSeedType(seed_type);
    HideSeedTypePanel();
    const Vehicle* vehicle = CurrentVehicle();
    if (Farm* farm = vehicle ? Farm::Under(*vehicle) : nullptr) farm->chooseOnceSeedType = false;
}

bool MainGameplay::SeedTypePanelShowing() const {
    const FlyPanel* panel = controls.Panel_SeedType.get();
    return panel && panel->isShown();
}

// ---------------------------------------------------------------- engine and controls

void MainGameplay::StartStopEngine(bool start) { controls.StartStopEngine(CurrentVehicle(), start); }

void MainGameplay::SliderGas() {
    if (CurrentVehicle()) controls.SliderGas();
}

void MainGameplay::SliderBrake() {
    if (CurrentVehicle()) controls.SliderBrake();
}

void MainGameplay::DrivingModeSet() {
    controls.DrivingModeSet(fleet.Vehicles());
    HideMainPanels(true);
}

}  // namespace furrow
