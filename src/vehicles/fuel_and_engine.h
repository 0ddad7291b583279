#pragma once
#include "platform/scene/ref.h"

namespace furrow {

class AudioSource;
class EngineSound;

// The fuel in a vehicle's tank and its engine switch: a running engine burns one unit every
// four seconds, parked or driven, whatever the load; ignition plays the starter and the
// running sound follows a moment later; an empty tank refuses to start, with a sound.
class FuelAndEngine {
public:
    // ---- content (the engine sound is found on the vehicle) ----
    Ref<AudioSource> start_engine, stop_engine, sound_start_fail;
    Ref<EngineSound> soundController;

    // ---- state ----
    float current_fuel_left = 1400.0f;
    double last_update_fuel = 0.0;   // game time of the last unit burnt
    float fuel_percent = 1.0f;       // what the gauge shows: the tank at the last unit burnt
    bool engine_on = true;
    double engine_last_update = 0.0; // when the engine was last started
    bool ignited_engine = false;     // started, running sound not yet on

    // Time after ignition until the running sound comes on (s).
    static constexpr float kRunningSoundDelay = 2.0f;
    static constexpr float kFuelStepSeconds = 4.0f;

    // The key turned: false (with the start-fail sound, played once, not restarted) when the
    // tank is empty; else the engine counts as on and the starter plays.
    bool Ignite(double now);
    // The engine counts as off and goes quiet.
    void SwitchOff();
    void PlayStopSound();
    // The start-fail sound, unless it is already playing.
    void PlayStartFail();
    // The engine sound's own switch.
    void SetPlaySounds(bool on);

    // ---- after every frame ----
    // One unit burnt every few seconds while the engine runs; true when the tank has just
    // run dry (the gauge keeps its last reading).
    bool BurnFuel(double now, float tankCapacity);
    // The running sound comes on a while after ignition.
    void RunningSound(double now);
};

}  // namespace furrow
