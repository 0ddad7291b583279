#include "gameplay/driving_display.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/level.h"
#include "farming/farm.h"
#include "gameplay/driver_on_foot.h"
#include "platform/scene/time.h"
#include "vehicles/cargo_rules.h"
#include "vehicles/map_icon.h"
#include "vehicles/towed_machine.h"
#include "vehicles/vehicle.h"
#include "vehicles/vehicle_controller.h"

namespace furrow {

namespace {
constexpr float kSpeedSnap = 0.05f;  // km/h (or mph) from the target, the shown speed is the target

void SetActive(const Ref<GameObject>& object, bool on) {
    if (GameObject* o = object.get()) o->SetActive(on);
}

template <class W> void SetActive(const Ref<W>& widget, bool on) {
    if (W* w = widget.get()) w->gameObject()->SetActive(on);
}

void SetText(const Ref<Label>& label, const std::string& text) {
    if (Label* l = label.get()) l->text = text;
}

std::string PercentText(float fraction) { return std::to_string(static_cast<int>(fraction * 100.0f)) + "%"; }

bool IsSeeder(int trailer_id) { return trailer_id >= 10 && trailer_id <= 12; }
bool IsTractorTrailer(int trailer_id) { return trailer_id >= 13 && trailer_id <= 15; }

bool Shown(const Ref<GameObject>& object) { return object && object->activeInHierarchy(); }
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
    MoveMapMarker(v);
    SetText(val_time, clock);
    ShowSpeed(v);
    ShowFuel(v);
    ShowWorkGauge(v);
}

void DrivingDisplay::RefreshIndicators(const Vehicle& v) {
    const bool onFieldWithMachine = v.current_farm && v.trailer;
    showWorkButton(onFieldWithMachine, v);
    if (onFieldWithMachine) ShowLamp(work_button_sprite, work_state, v.working);
    ShowLamp(sprite_handbrake, handbrake_state, v.handbrake);
    ShowLamp(autodrive_sprite, autodrive_state, v.auto_driving);
    ShowLamp(autodrive_button_sprite, autodrive_button_state, v.auto_driving);
    ShowLamp({}, engine_state, v.engine_on);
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

// The marker source goes where the vehicle's own map icon flies (taken from the vehicle
// itself, which has already moved this frame while its icon follows later), turned as the
// vehicle heads.
void DrivingDisplay::MoveMapMarker(const Vehicle& v) {
    Minimap* map = minimap.get();
    Transform* source = map ? map->gps_truck.get() : nullptr;
    if (!source) return;
    const glm::vec3 p = v.transform().position();
    source->SetPositionAndRotation(glm::vec3(p.x, MapIcon::kIconHeight, p.z), Transform::EulerToQuat({0.0f, v.Yaw(), 0.0f}));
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

// A combine shows its grain tank; a working tool the progress of the field under it; a
// tractor hauling a harvest trailer the trailer's load; anything else has no work gauge.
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
    } else if (hitched && CargoRules::CarriesHarvest(hitched->TrailerId())) {
        bar->SetFill(hitched->LoadPercent());
        bar->gameObject()->SetActive(true);
    } else {
        bar->gameObject()->SetActive(false);
    }
    SetText(val_progress_work, PercentText(bar->clampedFill()));
}

// ---------------------------------------------------------------- the work button

void DrivingDisplay::showWorkButton(bool ok, const Vehicle& v) {
    SetActive(work_button, ok);
    SetActive(autodrive_button, ok);
    if (!ok) return;
    const TowedMachine* hitched = v.trailer.get();
    const int id = hitched ? hitched->TrailerId() : -1;
    if (v.isTractor()) {
        if (IsTractorTrailer(id)) {
            // A trailer only carries: there is no work to do with it.
            SetActive(work_button, false);
            SetActive(autodrive_button, false);
            return;
        }
        ShowWorkFace(IsSeeder(id) ? work_button_sprite2 : work_button_sprite0);
    } else if (v.isOther()) {
        SetActive(work_button, false);
        SetActive(autodrive_button, false);
    } else {
        ShowWorkFace(work_button_sprite1);
    }
}

void DrivingDisplay::ShowWorkFace(const Ref<Sprite>& face) {
    for (const Ref<Sprite>* each : {&work_button_sprite0, &work_button_sprite1, &work_button_sprite2}) {
        SetActive(*each, each->get() == face.get());
    }
    work_button_sprite = face;
}

// Lit green and ON, or dim and OFF: the words say it as well as the colour.
void DrivingDisplay::ShowLamp(const Ref<Sprite>& lamp, const Ref<Label>& state, bool on) const {
    if (Sprite* s = lamp.get()) s->color = on ? color_green : color_off;
    if (Label* l = state.get()) {
        l->text = on ? "ON" : "OFF";
        l->color = on ? text_on : text_off;
    }
}

// ---------------------------------------------------------------- money

// No money is written "0": an empty box would read as a fault.
std::string DrivingDisplay::MoneyText(int money) {
    // Wide enough that the most negative int still has a magnitude.
    const long long magnitude = std::llabs(static_cast<long long>(money));
    std::string digits = std::to_string(magnitude);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ",");
    return money < 0 ? "-" + digits : digits;
}

// ---------------------------------------------------------------- state dump

std::string DrivingDisplay::WorkFaceName() const {
    const Sprite* face = work_button_sprite.get();
    if (face && face == work_button_sprite1.get()) return "combine";
    if (face && face == work_button_sprite2.get()) return "seeder";
    return "tools";
}

DumpValue DrivingDisplay::DumpHud() const {
    auto text = [](const Ref<Label>& label) { return label ? DumpValue(label->text) : DumpValue(); };
    DumpValue hud = DumpValue::Object();
    hud["speed_label"] = text(val_speed);
    hud["fuel_label"] = text(val_progress_fuel);
    const ProgressBar* gauge = progress_work.get();
    if (gauge && gauge->gameObject()->activeInHierarchy()) {
        DumpValue work = DumpValue::Object();
        work["fill"] = gauge->clampedFill();
        work["label"] = text(val_progress_work);
        hud["work_gauge"] = std::move(work);
    } else {
        hud["work_gauge"] = DumpValue();
    }
    if (Shown(work_button)) {
        DumpValue button = DumpValue::Object();
        button["face"] = WorkFaceName();
        button["state"] = text(work_state);
        hud["work_button"] = std::move(button);
    } else {
        hud["work_button"] = DumpValue();
    }
    hud["autodrive_button"] = Shown(autodrive_button);
    hud["autodrive_button_state"] = text(autodrive_button_state);
    hud["detach_button"] = Shown(detach_button);
    hud["handbrake_lamp"] = text(handbrake_state);
    hud["autodrive_lamp"] = text(autodrive_state);
    hud["engine_switch"] = text(engine_state);
    hud["money_label"] = text(total_money_label);
    hud["time_label"] = text(val_time);
    return hud;
}

}  // namespace furrow
