// The fuel point and the field under the current vehicle: refuelling, buying the field,
// choosing its crop.
#include "core/level.h"
#include "gameplay/main_gameplay.h"
#include "platform/scene/time.h"
#include "platform/services/plugins_bridge.h"

#if __has_include("farming/farm.h")
#include "farming/farm.h"
#define FURROW_GAMEPLAY_KNOWS_FARMS 1
#endif

namespace furrow {

namespace {
constexpr int kAtFuelPoint = 1;

#ifdef FURROW_GAMEPLAY_KNOWS_FARMS
// The field's price and id as the field component names them.
template <class F> int FarmPrice(const F& farm) {
    if constexpr (requires { farm.farm_price; }) return static_cast<int>(farm.farm_price);
    return -1;
}
template <class F> int FarmId(const F& farm) {
    if constexpr (requires { farm.farm_id; }) return farm.farm_id;
    return -1;
}
template <class F> bool UnlockFarm(F& farm) {
    if constexpr (requires { farm.UnlockFarm(); }) {
        farm.UnlockFarm();
        return true;
    }
    return false;
}
#endif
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

void MainGameplay::UnlockCurrentFarm() {
#ifdef FURROW_GAMEPLAY_KNOWS_FARMS
    Vehicle* vehicle = CurrentVehicle();
    Farm* farm = vehicle ? vehicle->current_farm.get() : nullptr;
    if (!farm) return;
    const int price = FarmPrice(*farm);
    const int money = Level::GetMoney();
    if (price < 0) return;
    if (money < price) {
        PluginsBridge::NotifyText(kNoticeNoMoney);
        return;
    }
    Level::SetMoney(money - price);
    if (!UnlockFarm(*farm)) Level::SetOwnedFarm(FarmId(*farm), 1);
#endif
}

void MainGameplay::SetSeedType([[maybe_unused]] int seed_type) {
#ifdef FURROW_GAMEPLAY_KNOWS_FARMS
    const Vehicle* vehicle = CurrentVehicle();
    const Farm* farm = vehicle ? vehicle->current_farm.get() : nullptr;
    if (farm && FarmId(*farm) >= 0) Level::SetSeedType(FarmId(*farm), seed_type);
#endif
}

void MainGameplay::ShowSeedTypePanel() {
    if (Panel* p = Panel_SeedType.get()) p->Show();
}

void MainGameplay::HideSeedTypePanel() {
    if (Panel* p = Panel_SeedType.get()) p->Hide();
}

}  // namespace furrow
