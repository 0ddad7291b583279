// The fuel point and the field under the current vehicle: refuelling, buying the field,
// choosing its crop.
#include "core/level.h"
#include "gameplay/main_gameplay.h"
#include "platform/scene/time.h"


namespace furrow {

namespace {
constexpr int kAtFuelPoint = 1;

}  // namespace

// ---------------------------------------------------------------- fuel point

void MainGameplay::PointFuel() {
    Vehicle* vehicle = CurrentVehicle();
    if (!vehicle) return;
    if (vehicle->engine_on) {
        current_point_id = kAtFuelPoint;
        if (Panel* p = Panel_Fuel_0.get()) p->Show();
        return;
    }
    HideMainPanels(false);
    if (Panel* p = Panel_Fuel_0.get()) p->Hide();
    if (Panel* p = Panel_Fuel_1.get()) p->Show();
}

// Switching the engine off at the fuel point brings the refill offer.
void MainGameplay::CheckFuelPoint() {
    const Vehicle* vehicle = CurrentVehicle();
    if (current_point_id == 0 || !vehicle || vehicle->engine_on) return;
    if (current_point_id == kAtFuelPoint) PointFuel();
    current_point_id = 0;
}

void MainGameplay::Refill() {
    Vehicle* vehicle = CurrentVehicle();
    const int money = Level::GetMoney();
    if (!vehicle || refilling || money <= kRefillPrice) return;
    Level::SetMoney(money - kRefillPrice);
    if (AudioSource* sound = fuel_refill_audio.get()) sound->Play();
    last_update_timer = Time::time;
    refilling = true;
    if (Panel* p = Panel_Fuel_1.get()) p->Hide();
    if (Panel* p = Panel_Fuel_Wait.get()) p->Show();
    vehicle->current_fuel_left = vehicle->fuel_tank_capacity;
    vehicle->fuel_percent = 1.0f;
}

void MainGameplay::CheckRefill() {
    if (!refilling || Time::time - last_update_timer <= kRefillSeconds) return;
    if (AudioSource* sound = fuel_refill_audio.get()) sound->Stop();
    refilling = false;
    if (Panel* p = Panel_Fuel_Wait.get()) p->Hide();
    HideMainPanels(true);
    SaveGame();
    ShowFullAd();
}

// ---------------------------------------------------------------- the current field

// Buying the field under the vehicle and choosing its crop act on the field component,
// which the farming work brings; no field is entered until then, so both do nothing.
void MainGameplay::UnlockCurrentFarm() {}

void MainGameplay::SetSeedType(int) {}

void MainGameplay::ShowSeedTypePanel() {
    if (Panel* p = Panel_SeedType.get()) p->Show();
}

void MainGameplay::HideSeedTypePanel() {
    if (Panel* p = Panel_SeedType.get()) p->Hide();
}

}  // namespace furrow
