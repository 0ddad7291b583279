/*
 * Turns the stored driving settings and the on-screen controls into engine, gear, lamp, blinker
 * and pedal commands for the vehicle passed in, and keeps the matching sprites and containers in
 * step. SetGUISteering derives transmission_mode from the settings and ApplyGearboxMode writes it
 * to the drivetrain, so a changed setting takes effect only in that order. CheckFirstForwardGear
 * and CheckSteeringWheel wait for a delay, act, and then set a flag that stops them. Slider
 * movements are held until TakeSliderPedals puts them into the driver's input.
 */
#include "gameplay/driving_controls.h"

#include "core/level.h"
#include "platform/scene/time.h"
#include "platform/ui/widget.h"
#include "platform/vehicle/drivetrain.h"
#include "vehicles/driver_input.h"
#include "vehicles/vehicle.h"
#include "vehicles/vehicle_controller.h"

namespace furrow {

namespace {
constexpr float kFirstGearDelay = 0.1f;     // s after start-up
constexpr float kSteeringWheelDelay = 2.0f; // s until the on-screen wheel shows
enum DrivingMode { kTilt = 0, kButtons = 1, kWheel = 2, kTiltWithClutch = 3 };
enum TransmissionMode { kAutomatic = 0, kManual = 1, kManualClutch = 2 };
constexpr int kNeutral = 1;

void SetActive(const Ref<GameObject>& object, bool on) {
    if (GameObject* o = object.get()) o->SetActive(on);
}

VehicleController* AdapterOf(Vehicle* v) { return v ? v->vehicleController.get() : nullptr; }
}  // namespace

// ---------------------------------------------------------------- engine

void DrivingControls::StartStopEngine(Vehicle* v, bool start) {
    if (!v) return;
    if (start) {
        if (v->current_fuel_left <= 0.0f) {
            // Refused: only the fail sound, not restarted while it still plays.
            AudioSource* fail = sound_engine_start_fail.get();
            // The vehicle's own fail sound stands in when the content assigns none here.
            if (!fail) fail = v->sound_start_fail.get();
            if (fail && !fail->isPlaying()) fail->Play();
            return;
        }
        // Ignition, handbrake release and the running sound 2 s later are the vehicle's.
        v->StartEngine();
        return;
    }
    v->StopEngine();
    HeadlightsOff();
}

// ---------------------------------------------------------------- forward and reverse

void DrivingControls::AutoGearSwitch(Vehicle* v, int g) {
    VehicleController* adapter = AdapterOf(v);
    // Only -1 (reverse) and 1 (forward) are accepted. Without a controller the flag and the
    // sprites still change, but no gear is requested.
    if (g != -1 && g != 1) return;
    gear_reverse = g == -1;
    if (adapter) gear_reverse ? adapter->GearReverse() : adapter->GearForward();
    SetActive(gear_reverse_sprite, gear_reverse);
    SetActive(gear_forward_sprite, !gear_reverse);
}

// The automatic gearbox may shift out of reverse; the player's choice holds.
void DrivingControls::HoldReverse(Vehicle* v) {
    VehicleController* adapter = AdapterOf(v);
    const Drivetrain* drivetrain = v ? v->drivetrain() : nullptr;
    // Gear 0 is reverse, so nothing is sent while the gearbox is already there.
    if (gear_reverse && adapter && drivetrain && drivetrain->gear != 0) adapter->GearReverse();
}

void DrivingControls::ApplyGearboxMode(Vehicle* v) {
    Drivetrain* drivetrain = v ? v->drivetrain() : nullptr;
    if (!drivetrain) return;
    // Only restrictions are written: manual clears automatic, manual clutch clears autoClutch too,
    // and automatic mode leaves the drivetrain's flags as they are.
    if (transmission_mode == kManualClutch) {
        drivetrain->automatic = false;
        drivetrain->autoClutch = false;
    } else if (transmission_mode == kManual) {
        drivetrain->automatic = false;
    }
}

// First gear once after start-up, when the player drives a manual gearbox and has
// confirmed the driving mode.
void DrivingControls::CheckFirstForwardGear(Vehicle* v) {
    if (fwgearset || Time::time - last_update_fwgear <= kFirstGearDelay) return;
    // Until the mode is confirmed fwgearset stays false, so the check is made again on the next
    // call.
    if (Level::GetSetDrivingPopup() != 1) return;
    if (Level::GetGear() == 1 && Level::GetDrivingMode() != kTiltWithClutch) AutoGearSwitch(v, 1);
    // Set even when no gear was requested, so an automatic gearbox or the clutch mode ends the
    // check as well.
    fwgearset = true;
}

// ---------------------------------------------------------------- lamps and signals

void DrivingControls::ShowHeadlightIcons(int phase) {
    SetActive(headlights_off, phase == 0);
    SetActive(headlights_low, phase == 1);
    SetActive(headlights_high, phase == 2);
}

void DrivingControls::HeadlightsOff() {
    // From phase 0 the next press of HeadlightsPhase gives 1, the low beam.
    headlights_phase = 0;
    ShowHeadlightIcons(0);
}

void DrivingControls::HeadlightsPhase(Vehicle* v) {
    // The phase runs 0, 1, 2 and round again: from 2, (2 + 1) % 3 = 0. It advances even without a
    // vehicle.
    headlights_phase = (headlights_phase + 1) % 3;
    if (v) v->Headlights(headlights_phase);
    ShowHeadlightIcons(headlights_phase);
}

void DrivingControls::TurnSignals(Vehicle* v, int dir) {
    if (!v) return;
    const bool left = v->leftBlinkers, right = v->rightBlinkers;
    // Asking for a side that is already lit switches the signals off. With both sides lit, either
    // direction ends up here.
    if ((dir == -1 && left) || (dir == 1 && right)) {
        v->TurnSignals(0);
    } else if (dir == 1 && left) {
        v->TurnSignals(1);
    } else if (dir == -1 && right) {
        v->TurnSignals(-1);
    } else if (!left && !right) {
        // With both sides dark, dir is passed on as it is; a value other than -1 and 1 is ignored
        // while either side is lit.
        v->TurnSignals(dir);
    }
}

// ---------------------------------------------------------------- slider pedals

// A released slider rests at 1, so the pedal reads 1 - value. A moved slider is taken into
// the driven vehicle's input by the frame's input mapping, like every other control.
void DrivingControls::SliderGas() {
    // A slider pulled to 0.25 stores a throttle of 0.75.
    if (slider_gas) movedGas_ = 1.0f - slider_gas->value;
}

void DrivingControls::SliderBrake() {
    if (slider_brake) movedBrake_ = 1.0f - slider_brake->value;
}

void DrivingControls::TakeSliderPedals(DriverInput& input) {
    // Only a pedal moved since the last call overwrites the input; otherwise the value already
    // there stands. The resets below make each movement count once.
    if (movedGas_) input.throttle = *movedGas_;
    if (movedBrake_) input.brake = *movedBrake_;
    movedGas_.reset();
    movedBrake_.reset();
}

// ---------------------------------------------------------------- crop choice

void DrivingControls::ShowSeedTypePanel() {
    if (Panel* p = Panel_SeedType.get()) p->Show();
}

void DrivingControls::HideSeedTypePanel() {
    if (Panel* p = Panel_SeedType.get()) p->Hide();
}

// ---------------------------------------------------------------- steering controls

void DrivingControls::EnableSteeringWheel(bool on) {
    GameObject* wheel = ui_steering_wheel.get();
    if (!wheel) return;
    // This switches the wheel's widgets, not whether its object is active. CheckSteeringWheel sets
    // both; HideSteeringWheel and ShowWheelWithPanels touch the object alone.
    for (Widget* w : wheel->GetComponents<Widget>()) w->SetEnabled(on);
}

void DrivingControls::SetGUISteering(Vehicle* v) {
    const int mode = Level::GetDrivingMode();
    SetActive(Container_SteeringButtons, mode == kButtons);
    if (mode == kTilt || mode == kButtons) {
        EnableSteeringWheel(false);
    } else if (mode == kWheel) {
        // While swheel_set is false the widgets stay off and the delay starts again from now;
        // afterwards they come on at once.
        EnableSteeringWheel(swheel_set);
        if (!swheel_set) last_update_swheel = Time::time;
    }
    const bool sliders = Level::GetSliderPedals() == 1;
    SetActive(container_sliderpedals, sliders);
    SetActive(container_normalpedals, !sliders);
    Drivetrain* drivetrain = v ? v->drivetrain() : nullptr;
    if (drivetrain) drivetrain->canStall = mode == kTiltWithClutch;
    // The clutch mode overrides the stored gear choice; in the other modes a stored 1 means manual
    // and anything else automatic.
    if (mode == kTiltWithClutch) {
        transmission_mode = kManualClutch;
    } else {
        transmission_mode = Level::GetGear() == 1 ? kManual : kAutomatic;
    }
}

void DrivingControls::ChooseStartingGear(Vehicle* v) {
    VehicleController* adapter = AdapterOf(v);
    // CheckFirstForwardGear leaves this same mode out, so its first gear does not replace the
    // neutral requested here.
    if (adapter && Level::GetDrivingMode() == kTiltWithClutch) {
        adapter->ChangeDriverInput([](DriverInput& in) { in.gearRequest = kNeutral; });
    }
}

// The wheel shows 2 s after the controls were first set up, so it does not flash up under
// the loading veil.
void DrivingControls::CheckSteeringWheel() {
    if (swheel_set || Time::time - last_update_swheel <= kSteeringWheelDelay) return;
    if (Level::GetDrivingMode() == kWheel) {
        SetActive(ui_steering_wheel, true);
        EnableSteeringWheel(true);
    }
    // Set in the other modes too, so a later switch to the wheel lets SetGUISteering enable its
    // widgets without another wait.
    swheel_set = true;
}

void DrivingControls::HideSteeringWheel() { SetActive(ui_steering_wheel, false); }

void DrivingControls::ShowWheelWithPanels(bool show) {
    if (Level::GetDrivingMode() == kWheel) SetActive(ui_steering_wheel, show);
}

void DrivingControls::DrivingModeSet(const std::vector<Vehicle*>& fleet) {
    // CheckFirstForwardGear waits for this mark before it requests first gear.
    Level::SetSetDrivingPopup(1);
    for (Vehicle* v : fleet) {
        if (VehicleController* adapter = AdapterOf(v)) adapter->RefreshSteeringMode();
    }
    // The wheel's object stays inactive until ShowWheelWithPanels or CheckSteeringWheel activates
    // it.
    if (Level::GetDrivingMode() == kWheel) SetActive(ui_steering_wheel, false);
}

}  // namespace furrow
