/*
 * Switches a vehicle's lamps, horn and signal sound, and passes most lamp changes on to the towed
 * machine when there is one. The driver's switches store a headlight phase or a signal flag, and
 * the per-frame methods turn those flags, the brake, the gear and the heading into lamp changes.
 * Turn signals and hazards exclude each other and share one flash clock and one ticking sound.
 * FlashSignals notices a completed turn and CancelTurnSignal ends the signal a moment later, so
 * both have to run each frame.
 */
#include "vehicles/lamps_and_signals.h"

#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/render/light.h"
#include "vehicles/towed_machine.h"
#include "vehicles/vehicle_light.h"

namespace furrow {

namespace {
// The beam's reach is where its light has faded out: the low beam lights about 40 m of
// road, the high beam about 100 m.
constexpr float kLowBeamPitch = 8.0f, kLowBeamReach = 48.0f;
constexpr float kHighBeamPitch = 3.0f, kHighBeamReach = 115.0f;
constexpr double kFlashCycle = 1.0;      // s; dark first, lit for the end of the cycle
constexpr double kFlashLitFrom = 0.65;   // s into the cycle
constexpr float kTurnDoneAngle = 75.0f;  // degrees turned since the signal was set
constexpr double kCancelDelay = 0.8;     // s after the turn was seen to be done
constexpr float kBrakeLampThreshold = 0.05f;

// Unsigned shortest angle between two headings in degrees.
float HeadingDifference(float a, float b) {
    // Headings of 350 and 10 differ by 340 here, which the next line folds to 20, so crossing
    // north does not look like a large turn.
    float d = std::fmod(std::abs(a - b), 360.0f);
    return d > 180.0f ? 360.0f - d : d;
}

void SwitchLamps(const std::vector<Ref<VehicleLight>>& lamps, bool on) {
    for (const Ref<VehicleLight>& ref : lamps) {
        if (VehicleLight* lamp = ref.get()) lamp->TurnLight(on);
    }
}

bool AnyLit(const std::vector<Ref<VehicleLight>>& lamps) {
    for (const Ref<VehicleLight>& ref : lamps) {
        if (const VehicleLight* lamp = ref.get(); lamp && lamp->isLit()) return true;
    }
    return false;
}
}  // namespace

void LampsAndSignals::SetProjector(bool on) {
    if (GameObject* p = projection_light.get()) p->SetActive(on);
}

// Tilts the headlight cone down by `pitch` degrees, keeping its heading, and sets its reach.
void LampsAndSignals::AimProjector(float pitch, float farDistance) {
    GameObject* p = projection_light.get();
    if (!p) return;
    glm::vec3 euler = p->transform().localEulerAngles();
    euler.x = pitch;
    p->transform().SetLocalEulerAngles(euler);
    if (Light* light = p->GetComponent<Light>()) light->farDistance = farDistance;
}

// ---------------------------------------------------------------- the driver's switches

void LampsAndSignals::Headlights(int phase, TowedMachine* towed) {
    if (phase == 0) {
        SetProjector(false);
        SwitchLamps(low_beam, false);
        SwitchLamps(high_beam, false);
        if (towed) towed->PositionLamps(false);
    } else if (phase == 1) {
        SetProjector(true);
        AimProjector(kLowBeamPitch, kLowBeamReach);
        SwitchLamps(low_beam, true);
        SwitchLamps(high_beam, false);
        if (towed) towed->PositionLamps(true);
    } else if (phase == 2) {
        // High beam comes on over whatever the low beam and the trailer show.
        SetProjector(true);
        AimProjector(kHighBeamPitch, kHighBeamReach);
        SwitchLamps(high_beam, true);
    }
    headlight_phase = phase;
}

// Steps 0, 1, 2 and back to 0. Passing through 1 is what leaves the low beam and the trailer's
// lamps lit under the high beam.
int LampsAndSignals::HeadlightSwitch(TowedMachine* towed) {
    Headlights((headlight_phase + 1) % 3, towed);
    return headlight_phase;
}

// Shows the beam that is not selected: low when the phase is 2, otherwise high. The stored phase
// stays untouched, so letting go simply applies it again.
void LampsAndSignals::Blitz(bool on, TowedMachine* towed) {
    if (!on) {
        Headlights(headlight_phase, towed);
        return;
    }
    SetProjector(true);
    if (headlight_phase == 2) {
        AimProjector(kLowBeamPitch, kLowBeamReach);
        SwitchLamps(low_beam, true);
    } else {
        AimProjector(kHighBeamPitch, kHighBeamReach);
        SwitchLamps(high_beam, true);
    }
}

void LampsAndSignals::StopLights(bool on, TowedMachine* towed) {
    brakelights = on;
    SwitchLamps(stops, on);
    if (towed) towed->StopLamps(on);
}

void LampsAndSignals::RearLights(bool on, TowedMachine* towed) {
    SwitchLamps(rear_lights, on);
    if (towed) towed->ReversingLamps(on);
}

// With a side given, this only sets lamps and leaves the flags alone, because FlashSignals calls
// it every frame in both the dark and the lit part. Direction 0 darkens both sides and also clears
// the flags.
void LampsAndSignals::Blinkers(int dir, bool lit, TowedMachine* towed) {
    if (dir == -1) {
        SwitchLamps(blinkers_left, lit);
        if (towed) towed->TurnLamps(-1, lit);
    } else if (dir == 1) {
        SwitchLamps(blinkers_right, lit);
        if (towed) towed->TurnLamps(1, lit);
    } else if (dir == 0) {
        SwitchLamps(blinkers_right, false);
        SwitchLamps(blinkers_left, false);
        if (towed) {
            towed->TurnLamps(1, false);
            towed->TurnLamps(-1, false);
        }
        leftBlinkers = false;
        rightBlinkers = false;
    }
}

// The yaw passed in becomes the heading from which the turn is measured; direction 0 ignores it.
// The opposite side is darkened first, since flashing only drives the chosen side and would leave
// the other as it was.
void LampsAndSignals::TurnSignals(int dir, float yaw, TowedMachine* towed) {
    if (hazards) Hazards(towed);
    if (dir == -1) {
        Blinkers(1, false, towed);
        leftBlinkers = true;
        rightBlinkers = false;
        y_blink_angles = yaw;
    } else if (dir == 0) {
        Blinkers(0, false, towed);
        leftBlinkers = rightBlinkers = false;
    } else if (dir == 1) {
        Blinkers(-1, false, towed);
        rightBlinkers = true;
        leftBlinkers = false;
        y_blink_angles = yaw;
    }
    if (AudioSource* tick = sound_blink.get()) {
        if (leftBlinkers || rightBlinkers) {
            // Changing sides keeps the running sound instead of starting it over.
            if (!tick->isPlaying()) tick->Play();
        } else {
            tick->Stop();
        }
    }
}

void LampsAndSignals::Hazards(TowedMachine* towed) {
    // The turn signal has to end before the flag flips: TurnSignals calls back into this method
    // while hazards is set, and with a side still on the two would call each other without end.
    if (leftBlinkers || rightBlinkers) TurnSignals(0, y_blink_angles, towed);
    hazards = !hazards;
    if (AudioSource* tick = sound_blink.get()) hazards ? tick->Play() : tick->Stop();
}

// The vehicle's own indicator lamps only: the trailer's stay as they are.
void LampsAndSignals::HazardLights(bool on) {
    SwitchLamps(blinkers_left, on);
    SwitchLamps(blinkers_right, on);
}

void LampsAndSignals::Horn(bool on) {
    AudioSource* horn = sound_horn.get();
    if (!horn) return;
    on ? horn->Play() : horn->Stop();
}

// The headlight phase goes back to 0 too, so the next press of the switch gives the low beam.
void LampsAndSignals::AllOff(TowedMachine* towed) {
    Blinkers(0, false, towed);
    Headlights(0, towed);
    RearLights(false, towed);
    StopLights(false, towed);
}

// ---------------------------------------------------------------- after every frame

bool LampsAndSignals::FollowBrakeAndGear(float brake, bool reverse, TowedMachine* towed) {
    // Lamps are switched only when the state changes, not every frame. True is returned just for
    // the call in which the brake lamps come on, so holding the pedal reports it once.
    bool cameOn = false;
    if (brake > kBrakeLampThreshold) {
        if (!brakelights) {
            StopLights(true, towed);
            cameOn = true;
        }
    } else if (brakelights) {
        StopLights(false, towed);
    }
    if (reverse) {
        if (!rearlights) {
            RearLights(true, towed);
            // RearLights leaves this flag alone, unlike StopLights, which records its own state.
            rearlights = true;
        }
    } else if (rearlights) {
        RearLights(false, towed);
        rearlights = false;
    }
    return cameOn;
}

void LampsAndSignals::FlashSignals(double now, float yaw, TowedMachine* towed) {
    const bool lit = now - last_update_blinkers >= kFlashLitFrom;
    const bool turning = leftBlinkers || rightBlinkers;
    if (hazards) {
        HazardLights(!turning && lit);
    } else if (turning) {
        // The flag keeps the time of the first crossing; without it each later frame past 75
        // degrees would restart the delay.
        if (!reset_blinker && HeadingDifference(yaw, y_blink_angles) > kTurnDoneAngle) {
            blinker_time_off = now;
            reset_blinker = true;
        }
        Blinkers(leftBlinkers ? -1 : 1, lit, towed);
    } else {
        HazardLights(false);
    }
    // The cycle restarts from the current time, so a slow frame lengthens the lit part rather than
    // skipping a flash. It also runs with nothing switched on, so a new signal can join it midway.
    if (now - last_update_blinkers >= kFlashCycle) last_update_blinkers = now;
}

// A turn seen as done at 10.0 s ends its signal on the first call after 10.8 s.
void LampsAndSignals::CancelTurnSignal(double now, TowedMachine* towed) {
    if (reset_blinker && now - blinker_time_off > kCancelDelay) {
        TurnSignals(0, y_blink_angles, towed);
        reset_blinker = false;
    }
}

// Beams and indicators are read from the lamps themselves, so a flashing side reads false in its
// dark part; brake and reversing come from the stored flags.
DumpValue LampsAndSignals::LitLamps() const {
    DumpValue lamps = DumpValue::Object();
    lamps["low_beam"] = AnyLit(low_beam);
    lamps["high_beam"] = AnyLit(high_beam);
    lamps["brake"] = brakelights;
    lamps["reversing"] = rearlights;
    lamps["left"] = AnyLit(blinkers_left);
    lamps["right"] = AnyLit(blinkers_right);
    return lamps;
}

}  // namespace furrow
