// Exhaust smoke, tyre spray and the tool's dust, the rain on the vehicle and the splash of water.
#include <algorithm>

#include "core/level.h"
#include "platform/content/prefab.h"
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/vehicle/drivetrain.h"
#include "platform/vehicle/wheel_collider.h"
#include "vehicles/towed_machine.h"
#include "vehicles/vehicle.h"
#include "vehicles/skid_marks.h"
#include "vehicles/vehicle_host.h"

namespace furrow {

namespace {
constexpr float kSpraySpeed = 10.0f;      // km/h above which tyres throw spray
constexpr float kDustSpeed = 5.0f;        // km/h above which a working tool raises dust
}  // namespace

void Vehicle::ExhaustSmoke() {
    ParticleSystem* first = smoke_system.get();
    if (!first) return;
    const Drivetrain* d = drivetrain();
    ParticleSystem* second = smoke_system2.get();
    if (d && d->rpm() > smoke_rpm) {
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

void Vehicle::PlayAll(const std::vector<Ref<ParticleSystem>>& systems, bool play) {
    for (const Ref<ParticleSystem>& ref : systems) {
        if (ParticleSystem* p = ref.get()) play ? p->Play() : p->Stop();
    }
}

void Vehicle::TyreSprayAndDust() {
    const float speed = SpeedKmh();
    const VehicleHost* host = main.get();
    if (settings.isOffroad || (host && host->IsRaining())) {
        if (speed > kSpraySpeed) {
            if (!smoking_tyres) {
                PlayAll(wheels_smoke, true);
                smoking_tyres = true;
            }
        } else if (smoking_tyres) {
            PlayAll(wheels_smoke, false);
            smoking_tyres = false;
        }
        TowedMachine* t = trailer.get();
        if (working && speed > kDustSpeed) {
            if (!play_dust && t) {
                t->PlayDust(true);
                play_dust = true;
            }
        } else if (play_dust) {
            if (t) t->PlayDust(false);
            play_dust = false;
        }
    } else if (smoking_tyres) {
        PlayAll(wheels_smoke, false);
        smoking_tyres = false;
    }
}

void Vehicle::LeaveSkidMarks() {
    if (SkidMarks* marks = skidmarks.get()) marks->MarkWheels(Wheels());
}

void Vehicle::RainEdges() {
    const VehicleHost* host = main.get();
    const bool rains = host && host->IsRaining();
    if (rains && !start_rain && !raining) {
        start_rain = true;
        raining = true;
    } else if (!rains && !stop_rain && raining) {
        raining = false;
        stop_rain = true;
    }
    if (start_rain) start_rain = false;
    if (stop_rain) {
        GameObject* rain = hd_weather_system.get();
        if (Level::GetDeviceRange() > 1 && rain && rain->activeSelf()) rain->SetActive(false);
        stop_rain = false;
    }
}

void Vehicle::WaterSplash(double now) {
    if (!inWater || now - last_update_watersplash <= 0.5) return;
    last_update_watersplash = now;
    World* world = World::Current();
    if (!world) return;
    const std::vector<WheelCollider*> wheels = Wheels();
    const size_t count = std::min<size_t>(4, wheels.size());
    for (size_t i = 0; i < count; ++i) {
        const glm::vec3 at = wheels[i]->wheelCenter();
        if (!water_particles.empty()) water_particles.get()->Instantiate(*world, at, wheels[i]->transform().rotation());
        if (!water_particles2.empty()) water_particles2.get()->Instantiate(*world, at, glm::quat(1, 0, 0, 0));
    }
}

}  // namespace furrow
