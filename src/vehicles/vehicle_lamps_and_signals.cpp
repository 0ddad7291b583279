// Lamps and signals of a vehicle and of the machine hitched behind it.
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/render/light.h"
#include "platform/scene/time.h"
#include "platform/vehicle/drivetrain.h"
#include "vehicles/towed_machine.h"
#include "vehicles/vehicle.h"
#include "vehicles/vehicle_controller.h"
#include "vehicles/vehicle_light.h"

namespace furrow {

namespace {
constexpr float kLowBeamPitch = 10.0f, kLowBeamReach = 15.0f;
constexpr float kHighBeamPitch = 5.0f, kHighBeamReach = 50.0f;
constexpr double kFlashCycle = 1.0;      // s; dark first, lit for the end of the cycle
constexpr double kFlashLitFrom = 0.65;   // s into the cycle
constexpr float kTurnDoneAngle = 75.0f;  // degrees turned since the signal was set
constexpr double kCancelDelay = 0.8;     // s after the turn was seen to be done
constexpr float kBrakeLampThreshold = 0.05f;

// Unsigned shortest angle between two headings in degrees.
float HeadingDifference(float a, float b) {
    // Headings of 350 and 10 differ by 340, which is more than half a circle, so the result is 20.
    float d = std::fmod(std::abs(a - b), 360.0f);
    return d > 180.0f ? 360.0f - d : d;
}
}  // namespace

void Vehicle::SwitchLamps(const std::vector<Ref<VehicleLight>>& lamps, bool on) {
    for (const Ref<VehicleLight>& ref : lamps) {
        if (VehicleLight* lamp = ref.get()) lamp->TurnLight(on);
    }
}

void Vehicle::SetProjector(bool on) {
    if (GameObject* p = projection_light.get()) p->SetActive(on);
}

// Tilts the headlight cone down by `pitch` degrees, keeping its heading, and sets its reach.
void Vehicle::AimProjector(float pitch, float farDistance) {
    GameObject* p = projection_light.get();
    if (!p) return;
    glm::vec3 euler = p->transform().localEulerAngles();
    euler.x = pitch;
    p->transform().SetLocalEulerAngles(euler);
    if (Light* light = p->GetComponent<Light>()) light->farDistance = farDistance;
}

// Phase 0 is off, 1 low beam and 2 high beam. Both beams share one projector, so each lit phase
// must aim it again. Any other value switches no lamp but is still stored.
void Vehicle::Headlights(int phase) {
    TowedMachine* t = trailer.get();
    if (phase == 0) {
        SetProjector(false);
        SwitchLamps(low_beam, false);
        SwitchLamps(high_beam, false);
        if (t) t->PositionLamps(false);
    } else if (phase == 1) {
        SetProjector(true);
        AimProjector(kLowBeamPitch, kLowBeamReach);
        SwitchLamps(low_beam, true);
        SwitchLamps(high_beam, false);
        if (t) t->PositionLamps(true);
    } else if (phase == 2) {
        // High beam comes on over whatever the low beam and the trailer show.
        SetProjector(true);
        AimProjector(kHighBeamPitch, kHighBeamReach);
        SwitchLamps(high_beam, true);
    }
    headlight_phase = phase;
}

int Vehicle::HeadlightSwitch() {
    Headlights((headlight_phase + 1) % 3);
    return headlight_phase;
}

// A flash leaves headlight_phase alone, so its release can restore the projector by applying that
// phase again. From phase 0 or 1 the flash lights the high beam, and the release puts it out.
void Vehicle::Blitz(bool on) {
    if (!on) {
        Headlights(headlight_phase);
        return;
    }
    SetProjector(true);
    // With the high beam already on, the flash shows by dipping the projector instead.
    if (headlight_phase == 2) {
        AimProjector(kLowBeamPitch, kLowBeamReach);
        SwitchLamps(low_beam, true);
    } else {
        AimProjector(kHighBeamPitch, kHighBeamReach);
        SwitchLamps(high_beam, true);
    }
}

void Vehicle::StopLights(bool on) {
    // This flag is also what BrakeAndReverseLamps compares with to notice a change. RearLights
    // sets no such flag, so its caller keeps rearlights itself.
    brakelights = on;
    SwitchLamps(stops, on);
    if (TowedMachine* t = trailer.get()) t->StopLamps(on);
}

void Vehicle::RearLights(bool on) {
    SwitchLamps(rear_lights, on);
    if (TowedMachine* t = trailer.get()) t->ReversingLamps(on);
}

// A side call changes only that side's lamps, whereas 0 darkens both sides and also clears the
// signal flags. The ticking sound is left to the callers.
void Vehicle::Blinkers(int dir, bool lit) {
    TowedMachine* t = trailer.get();
    if (dir == -1) {
        SwitchLamps(blinkers_left, lit);
        if (t) t->TurnLamps(-1, lit);
    } else if (dir == 1) {
        SwitchLamps(blinkers_right, lit);
        if (t) t->TurnLamps(1, lit);
    } else if (dir == 0) {
        SwitchLamps(blinkers_right, false);
        SwitchLamps(blinkers_left, false);
        if (t) {
            t->TurnLamps(1, false);
            t->TurnLamps(-1, false);
        }
        leftBlinkers = false;
        rightBlinkers = false;
    }
}

void Vehicle::TurnSignals(int dir) {
    // Hazards and a turn signal exclude each other: each method switches the other off first. Code
    // setting these flags elsewhere must keep that rule, or the two would call each other without
    // end.
    if (hazards) Hazards();
    if (dir == -1) {
        // FlashSignals drives only the chosen side, so the opposite lamps must be put out here or
        // they could stay lit.
        Blinkers(1, false);
        leftBlinkers = true;
        rightBlinkers = false;
        // The heading at this moment is the reference for judging when the turn is done.
        y_blink_angles = Yaw();
    } else if (dir == 0) {
        Blinkers(0, false);
        leftBlinkers = rightBlinkers = false;
    } else if (dir == 1) {
        Blinkers(-1, false);
        rightBlinkers = true;
        leftBlinkers = false;
        y_blink_angles = Yaw();
    }
    if (AudioSource* tick = sound_blink.get()) {
        if (leftBlinkers || rightBlinkers) {
            // Changing from left to right keeps a running tick going instead of starting it again.
            if (!tick->isPlaying()) tick->Play();
        } else {
            tick->Stop();
        }
    }
}

void Vehicle::Hazards() {
    if (leftBlinkers || rightBlinkers) TurnSignals(0);
    hazards = !hazards;
    if (AudioSource* tick = sound_blink.get()) hazards ? tick->Play() : tick->Stop();
}

// The vehicle's own indicator lamps only: the trailer's stay as they are.
void Vehicle::HazardLights(bool on) {
    SwitchLamps(blinkers_left, on);
    SwitchLamps(blinkers_right, on);
}

void Vehicle::Horn(bool on) {
    AudioSource* horn = sound_horn.get();
    if (!horn) return;
    on ? horn->Play() : horn->Stop();
}

// ---------------------------------------------------------------- per frame

void Vehicle::CancelCruise() {
    cruiseControl = false;
    cruise_speed = 0.0f;
}

void Vehicle::BrakeAndReverseLamps() {
    const VehicleController* c = vehicleController.get();
    // A missing controller counts as not braking, which also puts out lamps left on.
    if (c && c->driverInput().brake > kBrakeLampThreshold) {
        if (!brakelights) {
            StopLights(true);
            // Cruise control ends once, as the brake goes on, not on each call while it is held.
            CancelCruise();
        }
    } else if (brakelights) {
        StopLights(false);
    }
    const Drivetrain* d = drivetrain();
    if (d && d->gear == 0) {
        if (!rearlights) {
            RearLights(true);
            rearlights = true;
        }
    } else if (rearlights) {
        RearLights(false);
        rearlights = false;
    }
}

void Vehicle::FlashSignals(double now) {
    // For a cycle begun at 10.0 s the lamps are dark until 10.65 and then lit until the first call
    // at or after 11.0 starts a new one.
    const bool lit = now - last_update_blinkers >= kFlashLitFrom;
    const bool turning = leftBlinkers || rightBlinkers;
    if (hazards) {
        HazardLights(!turning && lit);
    } else if (turning) {
        // Latched on the first detection so that blinker_time_off keeps its time. A signal set at
        // heading 350 counts as done at 70, since the shortest difference is 80 degrees.
        if (!reset_blinker && HeadingDifference(Yaw(), y_blink_angles) > kTurnDoneAngle) {
            blinker_time_off = now;
            reset_blinker = true;
        }
        Blinkers(leftBlinkers ? -1 : 1, lit);
    } else {
        // Hazards() itself touches no lamps, so this is what darkens the vehicle's own ones after
        // it is switched off.
        HazardLights(false);
    }
    // Done last because lit is worked out from the old start. Restarting from now gives a full
    // dark phase even after a long frame.
    if (now - last_update_blinkers >= kFlashCycle) last_update_blinkers = now;
}

void Vehicle::CancelTurnSignal(double now) {
    // FlashSignals supplies the time: a turn seen as done at 20.0 s is cancelled on the first call
    // after 20.8.
    if (reset_blinker && now - blinker_time_off > kCancelDelay) {
        TurnSignals(0);
        reset_blinker = false;
    }
}

}  // namespace furrow
