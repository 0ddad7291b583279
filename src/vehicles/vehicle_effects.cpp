/*
 * Starts and stops a vehicle's particle effects from the revs, speed, ground state and time its
 * caller passes in. Spray and tool dust remember whether they are on, so their systems are told
 * only about changes, while the exhaust asks its particle systems directly. Splashes are new
 * prefab instances spaced by a timer, and skid marks are handed on to a shared object.
 */
#include "vehicles/vehicle_effects.h"

#include <algorithm>

#include "platform/content/prefab.h"
#include "platform/render/particle_system.h"
#include "platform/scene/world.h"
#include "platform/vehicle/vehicle_physics.h"
#include "platform/vehicle/wheel_collider.h"
#include "vehicles/skid_marks.h"
#include "vehicles/towed_machine.h"

namespace furrow {

namespace {
constexpr float kSpraySpeed = 10.0f;  // km/h above which tyres throw spray
constexpr float kDustSpeed = 5.0f;    // km/h above which a working tool raises dust
constexpr double kSplashPeriod = 0.5; // s

void PlayAll(const std::vector<Ref<ParticleSystem>>& systems, bool play) {
    for (const Ref<ParticleSystem>& ref : systems) {
        if (ParticleSystem* p = ref.get()) play ? p->Play() : p->Stop();
    }
}
}  // namespace

void VehicleEffects::Create(bool smokey) {
    // At 1200 rpm a smoky engine smokes and a normal one, with its threshold of 1600, does not.
    // Passing false leaves the threshold as it was.
    if (smokey) smoke_rpm = kSmokeRpmSmokey;
}

void VehicleEffects::ExhaustSmoke(float rpm) {
    ParticleSystem* first = smoke_system.get();
    // The first system is required: without it the second is not driven either.
    if (!first) return;
    ParticleSystem* second = smoke_system2.get();
    if (rpm > smoke_rpm) {
        // Only the first system gets these limits; the second keeps its own.
        first->startLifetime = 3.0f;
        first->maxParticles = 50;
        for (ParticleSystem* p : {first, second}) {
            if (p && !p->isPlaying()) p->Play();
        }
    } else {
        for (ParticleSystem* p : {first, second}) {
            if (p) p->Stop();
        }
    }
}

void VehicleEffects::TyreSprayAndDust(float speedKmh, bool wet, bool working, TowedMachine* towed) {
    if (!wet) {
        if (smoking_tyres) {
            PlayAll(wheels_smoke, false);
            smoking_tyres = false;
        }
        // Dust raised on wet ground keeps flying on dry ground while the tool works, but
        // not once work has ended.
        if (play_dust && !working) {
            if (towed) towed->PlayDust(false);
            // The flag is cleared even when the machine has been unhitched, so a later one can
            // start its dust afresh.
            play_dust = false;
        }
        return;
    }
    if (speedKmh > kSpraySpeed) {
        if (!smoking_tyres) {
            PlayAll(wheels_smoke, true);
            smoking_tyres = true;
        }
    } else if (smoking_tyres) {
        PlayAll(wheels_smoke, false);
        smoking_tyres = false;
    }
    if (working && speedKmh > kDustSpeed) {
        // Without a towed machine the flag stays false, and dust begins on the first call that has
        // one.
        if (!play_dust && towed) {
            towed->PlayDust(true);
            play_dust = true;
        }
    } else if (play_dust) {
        if (towed) towed->PlayDust(false);
        play_dust = false;
    }
}

void VehicleEffects::WaterSplash(double now, const VehiclePhysics* physics) {
    // With the last splash at 10.0 s, a call at 10.5 still returns and one at 10.6 splashes. The
    // timer moves on even if no world or wheel is found below.
    if (!inWater || now - last_update_watersplash <= kSplashPeriod) return;
    last_update_watersplash = now;
    World* world = World::Current();
    if (!world) return;
    const std::vector<WheelCollider*> wheels = physics ? physics->wheels() : std::vector<WheelCollider*>{};
    const size_t count = std::min<size_t>(4, wheels.size());
    for (size_t i = 0; i < count; ++i) {
        const glm::vec3 at = wheels[i]->wheelCenter();
        // The first effect takes the wheel's rotation, the second stays unrotated.
        if (!water_particles.empty()) water_particles.get()->Instantiate(*world, at, wheels[i]->transform().rotation());
        if (!water_particles2.empty()) water_particles2.get()->Instantiate(*world, at, glm::quat(1, 0, 0, 0));
    }
}

void VehicleEffects::LeaveSkidMarks(const std::vector<WheelCollider*>& wheels) {
    if (SkidMarks* marks = skidmarks.get()) marks->MarkWheels(wheels);
}

}  // namespace furrow
