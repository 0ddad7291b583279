/*
 * Tracks the tank and the engine switch against game times passed in by the caller. Ignite()
 * stamps the start, RunningSound() turns the engine sound on once the delay has passed, and
 * BurnFuel() takes the fuel down a unit at a time.
 */
#include "vehicles/fuel_and_engine.h"

#include "platform/audio/audio_source.h"
#include "platform/vehicle/engine_sound.h"

namespace furrow {

bool FuelAndEngine::Ignite(double now) {
    if (current_fuel_left <= 0.0f) {
        PlayStartFail();
        return false;
    }
    ignited_engine = true;
    engine_on = true;
    if (AudioSource* s = start_engine.get()) s->Play();
    engine_last_update = now;
    return true;
}

void FuelAndEngine::SwitchOff() {
    engine_on = false;
    // Cleared so that RunningSound() does not bring the sound on after an engine was stopped
    // within the delay.
    ignited_engine = false;
    SetPlaySounds(false);
}

void FuelAndEngine::PlayStopSound() {
    if (AudioSource* s = stop_engine.get()) s->Play();
}

void FuelAndEngine::PlayStartFail() {
    if (AudioSource* fail = sound_start_fail.get(); fail && !fail->isPlaying()) fail->Play();
}

void FuelAndEngine::SetPlaySounds(bool on) {
    if (EngineSound* s = soundController.get()) s->playsounds = on;
}

bool FuelAndEngine::BurnFuel(double now, float tankCapacity) {
    // At most one unit goes per call, however long the gap. Once the tank is empty this test ends
    // later calls with false, so true is reported only on the unit that empties it; engine_on is
    // left to the caller.
    if (!engine_on || current_fuel_left <= 0.0f || now - last_update_fuel <= kFuelStepSeconds) return false;
    current_fuel_left -= 1.0f;
    last_update_fuel = now;
    if (current_fuel_left > 0.0f) {
        fuel_percent = current_fuel_left / tankCapacity;
        return false;
    }
    return true;
}

void FuelAndEngine::RunningSound(double now) {
    if (ignited_engine && now - engine_last_update > kRunningSoundDelay) {
        ignited_engine = false;
        SetPlaySounds(true);
    }
}

}  // namespace furrow
