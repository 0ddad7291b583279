#include "vehicles/keyboard_driving.h"

#include <algorithm>
#include <cmath>

#include "gameplay/main_gameplay.h"
#include "platform/content/component_registry.h"
#include "platform/input/input.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "vehicles/vehicle.h"
#include "vehicles/vehicle_controller.h"

namespace furrow {

namespace {
constexpr float kTurnRate = 3.0f;            // steering travel per second toward the key
constexpr float kReturnRate = 5.0f;          // back toward the centre
constexpr float kLockHalvingSpeed = 60.0f;   // km/h at which the keys give half the lock
}  // namespace

void KeyboardDriving::Describe(FieldTable<KeyboardDriving>&) {}

Vehicle* KeyboardDriving::Target() {
    if (MainGameplay* m = MainGameplay::Find()) {
        if (Vehicle* v = m->CurrentVehicle()) return v;
    }
    World* world = World::Current();
    return world ? world->FindObjectOfType<Vehicle>() : nullptr;
}

void KeyboardDriving::Update() {
    if (MainGameplay::paused) return;
    // On foot the same keys walk the driver.
    if (const MainGameplay* m = MainGameplay::Find(); m && m->driver_exist) return;
    Vehicle* v = Target();
    if (!v) return;
    VehicleController* c = v->vehicleController.get();
    if (c && !v->auto_driving) {
        if (!MainGameplay::Find()) Pedals(*c);  // the gameplay controller reads W and S itself
        Steering(*c);
        Gears(*v, *c);
    }
    Engine(*v);
    Lamps(*v);
    Aids(*v);
}

// Held, not pressed: a key already down when this vehicle became the target still drives.
// Only the key's release hands the pedal back, so on-screen pedals keep working.
void KeyboardDriving::Pedals(VehicleController& c) {
    if (Input::GetKey("W")) c.gas = 1.0f;
    else if (Input::GetKeyUp("W")) c.gas = 0.0f;
    if (Input::GetKey("S")) c.brakeValue = 1.0f;
    else if (Input::GetKeyUp("S")) c.brakeValue = 0.0f;
}

// Held keys turn the wheel in over a moment rather than snapping to full lock, and less
// far at speed, so a fast vehicle does not spin on a tap of the key.
void KeyboardDriving::Steering(VehicleController& c) {
    const float wanted = (Input::GetKey("D") ? 1.0f : 0.0f) - (Input::GetKey("A") ? 1.0f : 0.0f);
    if (wanted == 0.0f && !c.keyboard_steering) return;  // another control steers
    const float lock = 1.0f / (1.0f + c.vehicleSpeed_Km / kLockHalvingSpeed);
    const float target = wanted * lock;
    const bool returning = std::abs(target) < std::abs(c.steer) || target * c.steer < 0.0f;
    const float rate = (returning ? kReturnRate : kTurnRate) * Time::deltaTime;
    c.steer += std::clamp(target - c.steer, -rate, rate);
    c.keyboard_steering = wanted != 0.0f || c.steer != 0.0f;
}

void KeyboardDriving::Engine(Vehicle& v) {
    const bool toggle = Input::GetKeyDown("I");
    const bool pullAway = Input::GetKeyDown("W") && !v.engine_on;
    if (!toggle && !pullAway) return;
    const bool start = !v.engine_on;
    MainGameplay* m = v.main.get();
    if (m && m->CurrentVehicle() == &v) {
        m->StartStopEngine(start);
        return;
    }
    start ? static_cast<void>(v.StartEngine()) : v.StopEngine();
}

void KeyboardDriving::Lamps(Vehicle& v) {
    MainGameplay* m = v.main.get();
    const bool current = m && m->CurrentVehicle() == &v;
    if (Input::GetKeyDown("L")) current ? m->HeadlightsPhase() : static_cast<void>(v.HeadlightSwitch());
    if (Input::GetKeyDown("K")) v.Blitz(true);
    if (Input::GetKeyUp("K")) v.Blitz(false);
    if (Input::GetKeyDown("Q")) Signal(v, -1);
    if (Input::GetKeyDown("E")) Signal(v, 1);
    if (Input::GetKeyDown("H")) v.Hazards();
    if (Input::GetKeyDown("B")) v.Horn(true);
    if (Input::GetKeyUp("B")) v.Horn(false);
}

// The turn-signal switch: the same side again switches off, the other side changes over.
void KeyboardDriving::Signal(Vehicle& v, int dir) {
    MainGameplay* m = v.main.get();
    if (m && m->CurrentVehicle() == &v) {
        m->TurnSignals(dir);
        return;
    }
    const bool left = v.leftBlinkers, right = v.rightBlinkers;
    if ((dir == -1 && left) || (dir == 1 && right)) {
        v.TurnSignals(0);
    } else {
        v.TurnSignals(dir);
    }
}

void KeyboardDriving::Gears(Vehicle& v, VehicleController& c) {
    if (Input::GetKeyDown("R")) {
        const int dir = c.CurrentGear() != 0 ? -1 : 1;
        MainGameplay* m = v.main.get();
        if (m && m->CurrentVehicle() == &v) {
            m->AutoGearSwitch(dir);
        } else {
            dir < 0 ? c.GearReverse() : c.GearForward();
        }
    }
    if (Input::GetKeyDown("Page Up")) c.ManualUp();
    if (Input::GetKeyDown("Page Down")) c.ManualDown();
}

void KeyboardDriving::Aids(Vehicle& v) {
    if (Input::GetKeyDown("Space")) v.Handbrake();
    if (Input::GetKeyDown("C")) v.CruiseControl(!v.cruiseControl);
    if (Input::GetKeyDown("J")) v.Work(!v.working);
    if (Input::GetKeyDown("U")) v.AutoDrive();
    if (Input::GetKeyDown("X")) v.EngineBrake(true);
    if (Input::GetKeyUp("X")) v.EngineBrake(false);
    if (Input::GetKeyDown("N")) v.WiperSwitch();
}

FURROW_REGISTER_COMPONENT(KeyboardDriving)

}  // namespace furrow
