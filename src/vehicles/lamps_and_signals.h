#pragma once
#include <vector>

#include "platform/app/dump_value.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace furrow {

class AudioSource;
class TowedMachine;
class VehicleLight;

// A vehicle's lamps and signals, with the lamps of the machine hitched behind it: headlights
// in three phases with the light cone they throw, the flasher, brake and reversing lamps,
// turn signals that cancel themselves after the turn, hazards and the horn. Every operation
// takes the machine behind (or null) and, where a signal needs it, the vehicle's heading.
class LampsAndSignals {
public:
    // ---- content: the model's lamps and sounds ----
    Ref<GameObject> projection_light;  // the headlight cone (a spot Light)
    std::vector<Ref<VehicleLight>> stops, blinkers_left, blinkers_right, low_beam, high_beam, rear_lights;
    Ref<AudioSource> sound_blink, sound_horn;

    // ---- state ----
    int headlight_phase = 0;           // 0 off, 1 low beam, 2 high beam
    bool brakelights = false;
    bool rearlights = false;
    bool hazards = false;
    bool leftBlinkers = false, rightBlinkers = false;  // never both
    double last_update_blinkers = 0.0; // start of the current flash cycle
    float y_blink_angles = 0.0f;       // heading when the turn signal was set
    double blinker_time_off = 0.0;     // when the turn was seen to be complete
    bool reset_blinker = false;

    // ---- the driver's switches ----
    void Headlights(int phase, TowedMachine* towed);
    int HeadlightSwitch(TowedMachine* towed);
    void Blitz(bool on, TowedMachine* towed);
    void StopLights(bool on, TowedMachine* towed);
    void RearLights(bool on, TowedMachine* towed);
    void Blinkers(int dir, bool lit, TowedMachine* towed);
    void TurnSignals(int dir, float yaw, TowedMachine* towed);
    void Hazards(TowedMachine* towed);
    void HazardLights(bool on);
    void Horn(bool on);
    // Every lamp dark, as before the first frame.
    void AllOff(TowedMachine* towed);

    // ---- after every frame ----
    // Brake lamps follow the brake, reversing lamps the reverse gear; true when the brake
    // lamps have just come on (which ends cruise control).
    bool FollowBrakeAndGear(float brake, bool reverse, TowedMachine* towed);
    // The flash cycle of the turn signals and hazards, and the end of a turn seen coming.
    void FlashSignals(double now, float yaw, TowedMachine* towed);
    // A turn signal goes off a moment after the turn it was set for.
    void CancelTurnSignal(double now, TowedMachine* towed);

    // Which lamps are lit, for the state dump.
    DumpValue LitLamps() const;

private:
    void SetProjector(bool on);
    void AimProjector(float pitch, float farDistance);
};

}  // namespace furrow
