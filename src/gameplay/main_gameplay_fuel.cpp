// The fuel point and the field under the current vehicle: refuelling, buying the field,
// choosing its crop.
#include "core/level.h"
#include "farming/farm.h"
#include "gameplay/main_gameplay.h"
#include "platform/scene/time.h"
#include "platform/services/plugins_bridge.h"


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

// The field under the vehicle is bought here; choosing its crop comes with the seeder.

void MainGameplay::OfferFarm(const Farm& farm) {
    if (farm.Owned()) return;
    if (Label* price = val_unlock_farm_price.get()) price->text = MoneyText(farm.farm_price) + " §";
    if (Panel* p = Panel_UnlockCurrentFarm.get()) p->Show();
}

void MainGameplay::UnlockCurrentFarm() {
    Vehicle* vehicle = CurrentVehicle();
    Farm* farm = vehicle ? vehicle->current_farm.get() : nullptr;
    // A field already owned is not sold again: a second press would take the price once
    // more and plough the crop under.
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

void MainGameplay::HidePointsPanels(bool) {
    for (const Ref<Panel>* panel : {&Panel_SeedType, &Panel_Fuel_1, &Panel_Fuel_0, &Panel_UnlockCurrentFarm}) {
        if (Panel* p = panel->get(); p && p->isShown()) p->Hide();
    }
}

void MainGameplay::SetSeedType(int) {}

void MainGameplay::ShowSeedTypePanel() {
    if (Panel* p = Panel_SeedType.get()) p->Show();
}

void MainGameplay::HideSeedTypePanel() {
    if (Panel* p = Panel_SeedType.get()) p->Hide();
}

}  // namespace furrow
