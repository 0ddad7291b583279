#include "gameplay/driving_display.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/level.h"
#include "farming/farm.h"
#include "vehicles/towed_machine.h"
#include "gameplay/driver_on_foot.h"
#include "platform/scene/time.h"
#include "vehicles/vehicle.h"
#include "vehicles/vehicle_controller.h"

namespace furrow {

namespace {
// Until a harvest trailer carries its own capacity, it holds the cargo trailers' usual 100 units.
constexpr float kHarvestTrailerCapacity = 100.0f;
constexpr float kSpeedSnap = 0.05f;  // km/h (or mph) from the target, the shown speed is the target

void SetActive(const Ref<GameObject>& object, bool on) {
    if (GameObject* o = object.get()) o->SetActive(on);
}

void SetText(const Ref<Label>& label, const std::string& text) {
    if (Label* l = label.get()) l->text = text;
}

std::string PercentText(float fraction) { return std::to_string(static_cast<int>(fraction * 100.0f)) + "%"; }

bool IsHarvestTrailer(int trailer_id) { return trailer_id == 13 || trailer_id == 14 || trailer_id == 25; }
}  // namespace

void DrivingDisplay::ShowPanels(bool show) {
    for (const Ref<GameObject>& panel : main_panels) SetActive(panel, show);
    for (const Ref<Panel>* group : {&Panel_Dashboard, &Panel_Left, &Panel_Right}) {
        Panel* panel = group->get();
        if (!panel) continue;
        show ? panel->Show(false) : panel->Hide(false);
    }
}

void DrivingDisplay::ShowSpeedUnit() { SetText(val_speed_metric, Level::GetSpeed() == 1 ? "MPH" : "KM/H"); }

// ---------------------------------------------------------------- after every frame

void DrivingDisplay::RefreshGauges(const Vehicle& v, bool driverOut, const GameObject* walker, const std::string& clock) {
    ShowDrivingButtons(v, driverOut, walker);
    SetText(val_time, clock);
    ShowSpeed(v);
    ShowFuel(v);
    ShowWorkGauge(v);
}

void DrivingDisplay::RefreshIndicators(const Vehicle& v) {
    if (Sprite* s = sprite_handbrake.get()) s->color = v.handbrake ? color_green : color_white;
    if (Sprite* s = autodrive_sprite.get()) s->color = v.auto_driving ? color_green : color_white;
    SetActive(detach_button, static_cast<bool>(v.trailer));
    SetText(total_money_label, MoneyText(Level::GetMoney()));
}

// The engine may only be switched near a standstill, and the driver only gets out below
// walking pace; on foot, the way back in shows once the vehicle is within reach.
void DrivingDisplay::ShowDrivingButtons(const Vehicle& v, bool driverOut, const GameObject* walker) {
    const float speed = v.SpeedKmh();
    SetActive(btn_engine, speed <= kEngineButtonMaxSpeed);
    SetActive(btn_get_out, !driverOut && speed < DriverOnFoot::kGetOutMaxSpeed);
    const bool inReach = driverOut && walker &&
                         glm::distance(walker->transform().position(), v.transform().position()) <
                             DriverOnFoot::kGetInMaxDistance;
    SetActive(btn_get_out2, inReach);
}

// The needle follows the measured speed smoothly, but only whole numbers are ever shown.
void DrivingDisplay::ShowSpeed(const Vehicle& v) {
    const VehicleController* adapter = v.vehicleController.get();
    const float target = adapter ? std::trunc(adapter->vehicleSpeed) : 0.0f;
    const float blend = std::clamp(Time::deltaTime * kSpeedFollowRate, 0.0f, 1.0f);
    vehicle_speed += (target - vehicle_speed) * blend;
    // The blend only ever closes part of the gap: without the snap a steady 50 would settle
    // a hair below and read 49 for good.
    if (std::abs(target - vehicle_speed) < kSpeedSnap) vehicle_speed = target;
    SetText(val_speed, std::to_string(static_cast<int>(vehicle_speed)));
}

// A stopped engine reads an empty gauge; the bar itself keeps the last reading.
void DrivingDisplay::ShowFuel(const Vehicle& v) {
    ProgressBar* bar = progress_fuel.get();
    if (!v.engine_on) {
        SetText(val_progress_fuel, "0%");
        return;
    }
    if (bar) bar->SetFill(v.fuel_percent);
    SetText(val_progress_fuel, PercentText(bar ? bar->clampedFill() : v.fuel_percent));
}

// A combine shows its grain tank; a tractor hauling a harvest trailer shows the trailer's
// load; anything else has no work gauge.
void DrivingDisplay::ShowWorkGauge(const Vehicle& v) {
    ProgressBar* bar = progress_work.get();
    if (!bar) return;
    const TowedMachine* hitched = v.trailer.get();
    if (v.isCombine()) {
        bar->SetFill(v.GetCombineProgress());
        bar->gameObject()->SetActive(true);
    } else if (v.working) {
        // A working tool shows the progress of the field under it; off a field the gauge
        // keeps what it showed.
        if (const Farm* field = Farm::Under(v)) bar->SetFill(static_cast<float>(field->GetProgressBar()) * 0.01f);
        bar->gameObject()->SetActive(true);
    } else if (hitched && IsHarvestTrailer(hitched->TrailerId())) {
        bar->SetFill(hitched->PercentLoaded() / kHarvestTrailerCapacity);
        bar->gameObject()->SetActive(true);
    } else {
        bar->gameObject()->SetActive(false);
    }
    SetText(val_progress_work, PercentText(bar->clampedFill()));
}

// ---------------------------------------------------------------- money

std::string DrivingDisplay::MoneyText(int money) {
    if (money == 0) return "";
    // Wide enough that the most negative int still has a magnitude.
    const long long magnitude = std::llabs(static_cast<long long>(money));
    std::string digits = std::to_string(magnitude);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ",");
    return money < 0 ? "-" + digits : digits;
}

void DrivingDisplay::OfferField(int price) {
    if (Label* label = val_unlock_farm_price.get()) label->text = MoneyText(price) + " §";
    if (Panel* p = Panel_UnlockCurrentFarm.get()) p->Show();
}

bool DrivingDisplay::FieldOfferShown() const {
    const Panel* p = Panel_UnlockCurrentFarm.get();
    return p && p->isShown();
}

}  // namespace furrow
