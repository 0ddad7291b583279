#pragma once
#include <vector>

#include "platform/content/prefab_ref.h"
#include "platform/scene/ref.h"

namespace furrow {

class SkidMarks;
class WheelCollider;

class ParticleSystem;
class TowedMachine;
class VehiclePhysics;

// What a vehicle throws into the air: exhaust smoke at high revs (from lower revs on a
// smoky engine), spray off the tyres on wet or rough ground, the dust of the tool it works
// with, and a splash at every wheel while it drives through water.
class VehicleEffects {
public:
    // ---- content ----
    Ref<ParticleSystem> smoke_system, smoke_system2;
    std::vector<Ref<ParticleSystem>> wheels_smoke;  // tyre spray
    PrefabRef water_particles, water_particles2;
    Ref<SkidMarks> skidmarks;  // where sliding tyres leave marks, shared by the fleet; none: no marks

    // ---- state ----
    float smoke_rpm = 1600.0f;            // engine speed above which the exhaust smokes
    bool smoking_tyres = false, play_dust = false;
    bool inWater = false;
    double last_update_watersplash = 0.0;

    static constexpr float kSmokeRpmSmokey = 1000.0f;

    void Create(bool smokey);
    void ExhaustSmoke(float rpm);
    // Spray and dust only where it is wet (rain, or an off-road vehicle); elsewhere the spray
    // stops, and the dust too once work has ended.
    void TyreSprayAndDust(float speedKmh, bool wet, bool working, TowedMachine* towed);
    // Every half second in water, a splash at each of the first four wheels.
    void WaterSplash(double now, const VehiclePhysics* physics);
    void LeaveSkidMarks(const std::vector<WheelCollider*>& wheels);
};

}  // namespace furrow
