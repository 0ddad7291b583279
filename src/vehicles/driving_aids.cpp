/*
 * Keeps the state of the driving aids and turns it into changes of the driver's input, sounds and
 * body velocity. EngineBrake() sets the flag from which ApplyEngineBrake() does the braking;
 * setting the handbrake or braking with the engine ends cruise control, which is only recorded
 * here as a flag and a speed.
 */
#include "vehicles/driving_aids.h"

#include <glm/glm.hpp>

#include "platform/audio/audio_source.h"
#include "platform/physics/rigidbody.h"
#include "vehicles/driver_input.h"
#include "vehicles/vehicle_controller.h"

namespace furrow {

namespace {
constexpr float kEngineBrakeSpeed = 15.0f;  // km/h
constexpr float kEngineBrakeValue = 0.1f;
}  // namespace

void DrivingAids::CruiseControl(bool on, bool engineOn, float displaySpeed, float speed) {
    if (!on) {
        CancelCruise();
    } else if (engineOn && displaySpeed > kCruiseMinSpeed) {
        cruiseControl = true;
        cruise_speed = speed;
    }
}

void DrivingAids::CancelCruise() {
    cruiseControl = false;
    cruise_speed = 0.0f;
}

void DrivingAids::EngineBrake(bool on, VehicleController* adapter) {
    engine_brake = on;
    if (on) return;
    if (AudioSource* s = sound_enginebrake.get()) s->Stop();
    // ApplyEngineBrake() returns at once when the flag is off, so the brake value it last set has
    // to be let go here.
    if (adapter) adapter->ChangeDriverInput([](DriverInput& in) { in.brake = 0.0f; });
}

void DrivingAids::Handbrake(VehicleController* adapter) {
    handbrake = !handbrake;
    if (handbrake) {
        if (AudioSource* s = sound_handbrake_on.get()) s->Play();
        if (adapter) adapter->ChangeDriverInput([](DriverInput& in) { in.handbrake = 1.0f; });
        CancelCruise();
    } else {
        if (AudioSource* s = sound_handbrake_off.get()) s->Play();
        if (adapter) adapter->ChangeDriverInput([](DriverInput& in) { in.handbrake = 0.0f; });
    }
}

void DrivingAids::ApplyEngineBrake(DriverInput& input, float speedKmh) {
    if (!engine_brake) return;
    AudioSource* sound = sound_enginebrake.get();
    if (speedKmh > kEngineBrakeSpeed) {
        // Asked first so that repeated calls do not restart the sound.
        if (sound && !sound->isPlaying()) sound->Play();
        input.brake = kEngineBrakeValue;
        CancelCruise();
    } else {
        if (sound) sound->Stop();
        input.brake = 0.0f;
    }
}

void DrivingAids::LimitSpeed(Rigidbody* body) const {
    if (!body || maxSpeed <= 0.0f) return;
    const glm::vec3 v = body->velocity();
    const float speed = glm::length(v);
    // maxSpeed is above 0 here, so speed is too and the division holds. The direction is kept: at
    // a limit of 10, (12, 0, 16) with length 20 becomes (6, 0, 8).
    if (speed >= maxSpeed) body->SetVelocity(v / speed * maxSpeed);
}

}  // namespace furrow
