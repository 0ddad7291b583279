#include "controls/driving_input.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "core/game_session.h"
#include "core/level.h"
#include "gameplay/main_gameplay.h"
#include "gameplay/test_ground.h"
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
// km/h at which the keys give half the lock. The lock falls with the square of the speed, so
// the sharpest turn the keys allow pulls about the same sideways as the speed rises: full
// lock at 30 km/h drives a tractor round a circle of about 25 m, at walking pace round its
// own length.
constexpr float kLockHalvingSpeed = 20.0f;
constexpr float kControllerFollowRate = 5.0f;  // per second, toward the controller's axis
constexpr const char* kClutchKey = "Left Shift";
constexpr float kClutchReleaseSeconds = 1.0f;  // the key lets the pedal up over this long
constexpr const char* kSwitchVehicleButton = "Pad Y";  // the game controller's
enum DrivingMode { kTilt = 0, kTiltWithClutch = 3 };

float KeyAxis(const char* negative, const char* positive) {
    return (Input::GetKey(positive) ? 1.0f : 0.0f) - (Input::GetKey(negative) ? 1.0f : 0.0f);
}

// Held, not pressed: a key already down when this vehicle became the target still drives.
// Only the key's release hands the pedal back, so on-screen pedals keep working.
void PedalKeys(DriverInput& in) {
    if (Input::GetKey("W")) in.throttle = 1.0f;
    else if (Input::GetKeyUp("W")) in.throttle = 0.0f;
    if (Input::GetKey("S")) in.brake = 1.0f;
    else if (Input::GetKeyUp("S")) in.brake = 0.0f;
}
}  // namespace

void DrivingInput::Describe(FieldTable<DrivingInput>&) {}

MainGameplay* DrivingInput::Gameplay() {
    if (!main_) main_ = MainGameplay::Find();
    return main_.get();
}

Vehicle* DrivingInput::Target() {
    if (VehicleHost* host = VehicleHost::Find()) {
        if (Vehicle* v = host->CurrentVehicle()) return v;
    }
    World* world = World::Current();
    return world ? world->FindObjectOfType<Vehicle>() : nullptr;
}

void DrivingInput::MapInput() {
    MainGameplay* main = Gameplay();
    if (main && !main->go) return;
    Vehicle* v = main ? main->CurrentVehicle() : Target();
    VehicleController* c = v ? v->vehicleController.get() : nullptr;
    if (main) {
        // The held on-screen steering buttons hold full lock, whatever else goes on.
        if (c && (main->steer_left || main->steer_right)) {
            c->ChangeDriverInput([main](DriverInput& in) {
                if (main->steer_left) in.steer = -1.0f;
                if (main->steer_right) in.steer = 1.0f;
            });
        }
        if (Input::GetKeyDown("Escape")) main->Pause(!GameSession::IsPaused(main->session()));
    }
    if (!GameSession::IsPaused(main ? main->session() : nullptr)) {
        main ? GameplayKeys(*main) : TestGroundKeys();
        // The keys may have switched vehicles: this frame's driving goes to the one driven now.
        v = main ? main->CurrentVehicle() : Target();
        // On foot the keys walk; the vehicle left behind gets none of them.
        if (v && !(main && main->driver_exist)) Drive(main, *v);
    }
    ApplyRules(main);
}

// ---------------------------------------------------------------- getting out, refuelling, walking

void DrivingInput::GameplayKeys(MainGameplay& main) {
    if (Input::GetKeyDown("F")) main.driver_exist ? main.PlayerGetIn() : main.PlayerGetOut();
    // The refill offer's button.
    if (Input::GetKeyDown("G") && !main.driver_exist) main.Refill();
    if (Input::GetKeyDown("Tab") || Input::GetKeyDown(kSwitchVehicleButton)) main.SwitchActiveVehicle();
    // The hitch by key, while the hint shows; the crop question's answers while it is up.
    if (Input::GetKeyDown("T")) main.HitchInReach();
    if (main.SeedTypePanelShowing()) {
        static const char* const kCropKeys[] = {"1", "2", "3", "4"};
        for (int crop = 0; crop < 4; ++crop) {
            if (Input::GetKeyDown(kCropKeys[crop])) main.ChooseSeedType(crop);
        }
    }
    // A developer's shortcut kept from the game's testing: the harvest part of the tutorial.
    if (Input::GetKeyDown("O")) {
        Tutorial* tutorial = main.tutorial.get();
        tutorial ? tutorial->SkipToHarvest() : Level::SetTutorial(Tutorial::kHarvestStep);
    }
    PanelKeys(main);
    if (!main.driver_exist) return;
    const glm::vec2 walk(KeyAxis("A", "D"), KeyAxis("S", "W"));
    const bool running = Input::GetKey("Left Shift") || Input::GetKey("Right Shift");
    const glm::vec2 look(KeyAxis("Left", "Right"), KeyAxis("Down", "Up"));
    const glm::vec2 mouse(Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y"));
    main.WalkOnFoot(walk, running, look, mouse);
}

// On the vehicle test ground the switch keys go round its machines.
void DrivingInput::TestGroundKeys() {
    if (!Input::GetKeyDown("Tab") && !Input::GetKeyDown(kSwitchVehicleButton)) return;
    if (TestGround* ground = TestGround::Find()) ground->SwitchActiveVehicle();
}

// The minimap's zoom and the pop-ups' buttons: each key only while its pop-up is up.
void DrivingInput::PanelKeys(MainGameplay& main) {
    if (Input::GetKeyDown("M")) main.ChangeMinimapZoom();
    if (Input::GetKeyDown("Return")) main.CloseTutorialPanels();
    const PointPanels* panels = main.pointPanels.get();
    if (!panels) return;
    if (Input::GetKeyDown("Z")) {
        panels->IsShown(PointPanel::Animals) ? main.ShowAnimalsPanel(false) : main.HidePointsPanels(false);
    }
    if (Input::GetKeyDown("Y") && !main.driver_exist && panels->IsShown(PointPanel::UnlockCurrentFarm)) {
        main.UnlockCurrentFarm();
    }
}

// ---------------------------------------------------------------- driving

void DrivingInput::Drive(MainGameplay* main, Vehicle& v) {
    VehicleController* c = v.vehicleController.get();
    if (c) {
        MapDriving(main, v, *c);
        if (!v.auto_driving) Gears(main, v, *c);
    }
    Engine(main, v);
    Lamps(main, v);
    Aids(v);
}

void DrivingInput::MapDriving(MainGameplay* main, Vehicle& v, VehicleController& c) {
    DriverInput in = c.driverInput();
    if (main) {
        PedalKeys(in);
        main->TakeSliderPedals(in);
    } else if (!v.auto_driving) {
        PedalKeys(in);
    }
    if (!v.auto_driving) {
        SteeringKeys(in, c);
        SteeringDevices(in, c);
    }
    ClutchPedal(in, c);
    c.SetDriverInput(in);
}

// Held keys turn the wheel in over a moment rather than snapping to full lock, and less
// far at speed, so a fast vehicle does not spin on a tap of the key.
void DrivingInput::SteeringKeys(DriverInput& in, VehicleController& c) {
    const float wanted = KeyAxis("A", "D");
    const bool keysHold = keyboardSteers_.get() == &c;
    if (wanted == 0.0f && !keysHold) return;  // another control steers
    const float relative = c.vehicleSpeed_Km / kLockHalvingSpeed;
    const float lock = 1.0f / (1.0f + relative * relative);
    const float target = wanted * lock;
    const bool returning = std::abs(target) < std::abs(in.steer) || target * in.steer < 0.0f;
    const float rate = (returning ? kReturnRate : kTurnRate) * Time::deltaTime;
    in.steer += std::clamp(target - in.steer, -rate, rate);
    const bool stillHeld = wanted != 0.0f || in.steer != 0.0f;
    if (stillHeld) {
        keyboardSteers_ = &c;
    } else if (keysHold) {
        keyboardSteers_ = nullptr;
    }
}

// Without the keys, a game controller's axis or the device's tilt steers (tilt in the tilt
// driving modes); with the buttons or the on-screen wheel, the steering stays as they set it.
void DrivingInput::SteeringDevices(DriverInput& in, const VehicleController& c) const {
    if (keyboardSteers_.get() == &c) return;
    if (c.settings.controller_connected) {
        in.steer = glm::mix(in.steer, Input::GetAxis("Horizontal"), Time::deltaTime * kControllerFollowRate);
    } else if (c.drivingMode == kTilt || c.drivingMode == kTiltWithClutch) {
        in.steer = c.TiltSteering(Input::GetAxis("tilt"));
    }
}

// The clutch pedal counts only in the driving mode with a clutch. The key pushes it down at
// once and lets it up over a second, as a foot would, so letting go of the key with the
// throttle open pulls away; a controller's clutch axis is the pedal itself.
void DrivingInput::ClutchPedal(DriverInput& in, const VehicleController& c) {
    if (Input::GetKey(kClutchKey)) {
        clutchKey_ = 1.0f;
    } else {
        clutchKey_ = std::max(0.0f, clutchKey_ - Time::deltaTime / kClutchReleaseSeconds);
    }
    const float pedal = std::max(clutchKey_, std::clamp(Input::GetAxis("Clutch"), 0.0f, 1.0f));
    in.clutch = c.drivingMode == kTiltWithClutch ? pedal : 0.0f;
}

void DrivingInput::Gears(MainGameplay* main, Vehicle& v, VehicleController& c) {
    if (Input::GetKeyDown("R")) {
        const int dir = c.CurrentGear() != 0 ? -1 : 1;
        if (main && main->CurrentVehicle() == &v) {
            main->AutoGearSwitch(dir);
        } else {
            dir < 0 ? c.GearReverse() : c.GearForward();
        }
    }
    if (Input::GetKeyDown("PageUp")) c.ManualUp();
    if (Input::GetKeyDown("PageDown")) c.ManualDown();
}

// ---------------------------------------------------------------- actions

void DrivingInput::Engine(MainGameplay* main, Vehicle& v) {
    const bool toggle = Input::GetKeyDown("I");
    const bool pullAway = Input::GetKeyDown("W") && !v.engine_on;
    if (!toggle && !pullAway) return;
    const bool start = !v.engine_on;
    if (main && main->CurrentVehicle() == &v) {
        main->StartStopEngine(start);
        return;
    }
    start ? static_cast<void>(v.StartEngine()) : v.StopEngine();
}

void DrivingInput::Lamps(MainGameplay* main, Vehicle& v) {
    const bool current = main && main->CurrentVehicle() == &v;
    if (Input::GetKeyDown("L")) current ? main->HeadlightsPhase() : static_cast<void>(v.HeadlightSwitch());
    if (Input::GetKeyDown("K")) v.Blitz(true);
    if (Input::GetKeyUp("K")) v.Blitz(false);
    if (Input::GetKeyDown("Q")) Signal(main, v, -1);
    if (Input::GetKeyDown("E")) Signal(main, v, 1);
    if (Input::GetKeyDown("H")) v.Hazards();
    if (Input::GetKeyDown("B")) v.Horn(true);
    if (Input::GetKeyUp("B")) v.Horn(false);
}

// The turn-signal switch: the same side again switches off, the other side changes over.
void DrivingInput::Signal(MainGameplay* main, Vehicle& v, int dir) {
    if (main && main->CurrentVehicle() == &v) {
        main->TurnSignals(dir);
        return;
    }
    const bool left = v.leftBlinkers, right = v.rightBlinkers;
    if ((dir == -1 && left) || (dir == 1 && right)) {
        v.TurnSignals(0);
    } else {
        v.TurnSignals(dir);
    }
}

void DrivingInput::Aids(Vehicle& v) {
    if (Input::GetKeyDown("Space")) v.Handbrake();
    if (Input::GetKeyDown("C")) v.CruiseControl(!v.aids.cruiseControl);
    if (Input::GetKeyDown(kClutchKey)) v.CruiseControl(false);  // as the clutch pedal does
    if (Input::GetKeyDown("J")) v.Work(!v.working);
    if (Input::GetKeyDown("U")) v.AutoDrive();
    if (Input::GetKeyDown("Backspace")) v.Detach();
    if (Input::GetKeyDown("X")) v.EngineBrake(true);
    if (Input::GetKeyUp("X")) v.EngineBrake(false);
    if (Input::GetKeyDown("N")) v.WiperSwitch();
}

// ---------------------------------------------------------------- the vehicles' own rules

void DrivingInput::ApplyRules(MainGameplay* main) {
    const auto apply = [](Vehicle* v) {
        VehicleController* c = v ? v->vehicleController.get() : nullptr;
        if (c) c->ChangeDriverInput([v](DriverInput& in) { v->ApplyDrivingRules(in); });
    };
    if (main) {
        for (const Ref<Vehicle>& ref : main->vehicles) apply(ref.get());
    } else if (World* world = World::Current()) {
        for (Vehicle* v : world->FindObjectsOfType<Vehicle>()) apply(v);
    }
}

FURROW_REGISTER_COMPONENT(DrivingInput)

}  // namespace furrow
