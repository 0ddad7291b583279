// The engine switch, forward and reverse, the gearbox mode, lamps and signals, the slider
// pedals and the steering controls of the driving screen.
#include "core/level.h"
#include "gameplay/main_gameplay.h"
#include "platform/scene/time.h"
#include "platform/ui/widget.h"
#include "platform/vehicle/drivetrain.h"
#include "vehicles/vehicle_controller.h"

namespace furrow {

namespace {
constexpr float kFirstGearDelay = 0.1f;     // s after start-up
constexpr float kSteeringWheelDelay = 2.0f; // s until the on-screen wheel shows
enum DrivingMode { kTilt = 0, kButtons = 1, kWheel = 2, kTiltWithClutch = 3 };
enum TransmissionMode { kAutomatic = 0, kManual = 1, kManualClutch = 2 };

void SetActive(const Ref<GameObject>& object, bool on) {
    if (GameObject* o = object.get()) o->SetActive(on);
}
}  // namespace

// ---------------------------------------------------------------- engine

void MainGameplay::StartStopEngine(bool start) {
    Vehicle* vehicle = CurrentVehicle();
    if (!vehicle) return;
    if (start) {
        if (vehicle->current_fuel_left <= 0.0f) {
            // Refused: only the fail sound, not restarted while it still plays.
            AudioSource* fail = sound_engine_start_fail.get();
            if (!fail) fail = vehicle->sound_start_fail.get();
            if (fail && !fail->isPlaying()) fail->Play();
            return;
        }
        // Ignition, handbrake release and the running sound 2 s later are the vehicle's.
        vehicle->StartEngine();
        return;
    }
    vehicle->StopEngine();
    headlights_phase = 0;
    ShowHeadlightIcons(0);
}

// ---------------------------------------------------------------- forward and reverse

void MainGameplay::AutoGearSwitch(int g) {
    Vehicle* vehicle = CurrentVehicle();
    VehicleController* adapter = vehicle ? vehicle->vehicleController.get() : nullptr;
    if (g != -1 && g != 1) return;
    gear_reverse = g == -1;
    if (adapter) gear_reverse ? adapter->GearReverse() : adapter->GearForward();
    SetActive(gear_reverse_sprite, gear_reverse);
    SetActive(gear_forward_sprite, !gear_reverse);
}

// The automatic gearbox may shift out of reverse; the player's choice holds.
void MainGameplay::HoldReverse() {
    Vehicle* vehicle = CurrentVehicle();
    VehicleController* adapter = vehicle ? vehicle->vehicleController.get() : nullptr;
    const Drivetrain* drivetrain = vehicle ? vehicle->drivetrain() : nullptr;
    if (gear_reverse && adapter && drivetrain && drivetrain->gear != 0) adapter->GearReverse();
}

void MainGameplay::ApplyGearboxMode() {
    Vehicle* vehicle = CurrentVehicle();
    Drivetrain* drivetrain = vehicle ? vehicle->drivetrain() : nullptr;
    if (!drivetrain) return;
    if (transmission_mode == kManualClutch) {
        drivetrain->automatic = false;
        drivetrain->autoClutch = false;
    } else if (transmission_mode == kManual) {
        drivetrain->automatic = false;
    }
}

// First gear once after start-up, when the player drives a manual gearbox and has
// confirmed the driving mode.
void MainGameplay::CheckFirstForwardGear() {
    if (fwgearset || Time::time - last_update_fwgear <= kFirstGearDelay) return;
    if (Level::GetSetDrivingPopup() != 1) return;
    if (Level::GetGear() == 1 && Level::GetDrivingMode() != kTiltWithClutch) AutoGearSwitch(1);
    fwgearset = true;
}

// ---------------------------------------------------------------- lamps and signals

void MainGameplay::ShowHeadlightIcons(int phase) {
    SetActive(headlights_off, phase == 0);
    SetActive(headlights_low, phase == 1);
    SetActive(headlights_high, phase == 2);
}

void MainGameplay::HeadlightsPhase() {
    headlights_phase = (headlights_phase + 1) % 3;
    if (Vehicle* vehicle = CurrentVehicle()) vehicle->Headlights(headlights_phase);
    ShowHeadlightIcons(headlights_phase);
}

void MainGameplay::TurnSignals(int dir) {
    Vehicle* vehicle = CurrentVehicle();
    if (!vehicle) return;
    const bool left = vehicle->leftBlinkers, right = vehicle->rightBlinkers;
    if ((dir == -1 && left) || (dir == 1 && right)) {
        vehicle->TurnSignals(0);
    } else if (dir == 1 && left) {
        vehicle->TurnSignals(1);
    } else if (dir == -1 && right) {
        vehicle->TurnSignals(-1);
    } else if (!left && !right) {
        vehicle->TurnSignals(dir);
    }
}

// ---------------------------------------------------------------- slider pedals

// A released slider rests at 1, so the pedal reads 1 - value. A moved slider is taken into
// the driven vehicle's input by the frame's input mapping, like every other control.
void MainGameplay::SliderGas() {
    if (CurrentVehicle() && slider_gas) movedGasSlider_ = 1.0f - slider_gas->value;
}

void MainGameplay::SliderBrake() {
    if (CurrentVehicle() && slider_brake) movedBrakeSlider_ = 1.0f - slider_brake->value;
}

void MainGameplay::TakeSliderPedals(DriverInput& input) {
    if (movedGasSlider_) input.throttle = *movedGasSlider_;
    if (movedBrakeSlider_) input.brake = *movedBrakeSlider_;
    movedGasSlider_.reset();
    movedBrakeSlider_.reset();
}

// ---------------------------------------------------------------- steering controls

void MainGameplay::EnableSteeringWheel(bool on) {
    GameObject* wheel = ui_steering_wheel.get();
    if (!wheel) return;
    for (Widget* w : wheel->GetComponents<Widget>()) w->SetEnabled(on);
}

void MainGameplay::SetGUISteering() {
    const int mode = Level::GetDrivingMode();
    SetActive(Container_SteeringButtons, mode == kButtons);
    if (mode == kTilt || mode == kButtons) {
        EnableSteeringWheel(false);
    } else if (mode == kWheel) {
        EnableSteeringWheel(swheel_set);
        if (!swheel_set) last_update_swheel = Time::time;
    }
    const bool sliders = Level::GetSliderPedals() == 1;
    SetActive(container_sliderpedals, sliders);
    SetActive(container_normalpedals, !sliders);
    Vehicle* vehicle = CurrentVehicle();
    Drivetrain* drivetrain = vehicle ? vehicle->drivetrain() : nullptr;
    if (drivetrain) drivetrain->canStall = mode == kTiltWithClutch;
    if (mode == kTiltWithClutch) {
        transmission_mode = kManualClutch;
    } else {
        transmission_mode = Level::GetGear() == 1 ? kManual : kAutomatic;
    }
}

// The wheel shows 2 s after the controls were first set up, so it does not flash up under
// the loading veil.
void MainGameplay::CheckSteeringWheel() {
    if (swheel_set || Time::time - last_update_swheel <= kSteeringWheelDelay) return;
    if (Level::GetDrivingMode() == kWheel) {
        SetActive(ui_steering_wheel, true);
        EnableSteeringWheel(true);
    }
    swheel_set = true;
}

void MainGameplay::DrivingModeSet() {
    Level::SetSetDrivingPopup(1);
    for (const Ref<Vehicle>& ref : vehicles) {
        Vehicle* v = ref.get();
        if (VehicleController* adapter = v ? v->vehicleController.get() : nullptr) adapter->RefreshSteeringMode();
    }
    if (Level::GetDrivingMode() == kWheel) SetActive(ui_steering_wheel, false);
    HideMainPanels(true);
}

}  // namespace furrow
