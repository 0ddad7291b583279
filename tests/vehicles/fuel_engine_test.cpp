// Fuel use, running dry, and starting the engine.
#include "platform/audio/audio_source.h"
#include "platform/vehicle/engine_sound.h"
#include "support/vehicle_fixture.h"
#include "vehicles/fuel_and_engine.h"

namespace furrow::testing {
namespace {

using FuelTest = VehicleWorld;

// Three machines burn side by side: idling, at full gas and switched off. Ten units in 40 seconds
// take 1400 to 1390; the extra second allows for each burn coming slightly later than its four
// seconds.
TEST_F(FuelTest, RunningEngineBurnsOneUnitEveryFourSecondsParkedOrDriven) {
    Vehicle& parked = Spawn("tractor0", glm::vec3(0, 0, 0));
    Vehicle& driven = Spawn("pickup0", glm::vec3(20, 0, 0));
    Vehicle& off = Spawn("truck0", glm::vec3(-20, 0, 0));
    off.StopEngine();
    Throttle(driven, 1.0f);
    Step(41.0f);
    EXPECT_FLOAT_EQ(parked.current_fuel_left, 1390.0f);
    EXPECT_FLOAT_EQ(driven.current_fuel_left, 1390.0f) << "load and speed do not matter";
    EXPECT_FLOAT_EQ(off.current_fuel_left, 1400.0f);
    EXPECT_NEAR(parked.fuel_percent, 1390.0f / 1400.0f, 1e-6f);
}

TEST_F(FuelTest, DryTankStopsTheEngine) {
    for (float fuel : {2.0f, 0.5f}) {  // a fraction of a unit runs dry on its first step
        SCOPED_TRACE(fuel);
        Vehicle& v = Spawn("tractor0");
        v.current_fuel_left = fuel;
        // Lights and gas are on so that the stop has something to switch off.
        v.Headlights(1);
        Throttle(v, 1.0f);
        // Kept for the 0.5 case, where the first burn empties the tank and the gauge is not
        // updated. Starting from 2, the first burn leaves 1 and updates the gauge, and the second
        // stops the engine.
        const float percent = v.fuel_percent;
        // Four seconds per unit plus five spare: 13 seconds for 2 units, 7 for half a unit.
        ASSERT_TRUE(StepUntil([&] { return !v.engine_on; }, 4.0f * fuel + 5.0f));
        EXPECT_LE(v.current_fuel_left, 0.0f);
        EXPECT_FLOAT_EQ(v.fuel_percent, fuel > 1 ? 1.0f / v.settings.fuel_tank_capacity : percent) << "the gauge keeps its last reading";
        EXPECT_FLOAT_EQ(Asked(v).handbrake, 1.0f);
        EXPECT_EQ(v.headlight_phase, 0);
        EXPECT_FALSE(v.soundController->playsounds);
        EXPECT_FALSE(v.drivetrain()->engineRunning());
        Step(5.0f);
        EXPECT_LT(Adapter(v).vehicleSpeed_Km, 0.5f) << "a dry vehicle does not drive on";
        world_->Destroy(v.gameObject());
        Step(0.1f);
    }
}

TEST_F(FuelTest, EmptyTankRefusesToStartWithOneFailSound) {
    Vehicle& v = Spawn("tractor0");
    v.StopEngine();
    v.current_fuel_left = 0.0f;
    EXPECT_FALSE(v.StartEngine());
    AudioSource& fail = *v.sound_start_fail;
    EXPECT_TRUE(fail.isPlaying());
    Step(0.1f);
    // The playback position tells a continued sound from a restarted one, which would jump back to
    // the beginning.
    const float into = fail.time();
    EXPECT_FALSE(v.StartEngine());  // pressed again while it plays: not restarted
    EXPECT_FLOAT_EQ(fail.time(), into);
    EXPECT_FALSE(v.engine_on);
    EXPECT_FLOAT_EQ(Asked(v).handbrake, 1.0f);
    EXPECT_FALSE(v.engine.start_engine->isPlaying());
}

TEST_F(FuelTest, RunningSoundComesOnTwoSecondsAfterIgnition) {
    Vehicle& v = Spawn("tractor0");
    v.StopEngine();
    Step(0.5f);
    // Taken just before StartEngine so that the delay of the running sound counts from the key.
    // The starter sound and the handbrake release happen within the call, without a step.
    const double ignition = Time::time;
    ASSERT_TRUE(v.StartEngine());
    EXPECT_TRUE(v.engine.start_engine->isPlaying());
    EXPECT_FLOAT_EQ(Asked(v).handbrake, 0.0f);
    ASSERT_TRUE(StepUntil([&] { return v.soundController->playsounds; }, 3.0f));
    EXPECT_NEAR(Time::time - ignition, 2.0, 0.05);
    EXPECT_TRUE(v.drivetrain()->engineRunning());
}

TEST_F(FuelTest, StoppingTheEngineSetsTheHandbrakeAndTurnsTheLightsOff) {
    Vehicle& v = Spawn("tractor0");
    // Lights, cruise control and gas are all set first, so each check below sees a real change.
    v.Headlights(2);
    v.aids.cruiseControl = true;
    Throttle(v, 1.0f);
    v.StopEngine();
    EXPECT_FALSE(v.engine_on);
    EXPECT_EQ(v.headlight_phase, 0);
    EXPECT_FALSE(v.aids.cruiseControl);
    EXPECT_FLOAT_EQ(Asked(v).throttle, 0.0f);
    EXPECT_FLOAT_EQ(Asked(v).handbrake, 1.0f);
    // The switch continues from the phase the stop left. From 0 it gives 1, whereas from the
    // earlier phase 2 it would give 0.
    EXPECT_EQ(v.HeadlightSwitch(), 1) << "the next light press gives low beam";
}

// The tank says it ran dry once, on the step that empties it, so the engine is stopped once
// and not again every frame after; an engine that is off burns nothing.
TEST(FuelAndEngineTank, RunsDryOnceAndBurnsOnlyWhileRunning) {
    // Needs no world, as BurnFuel takes the current time as its first argument. From 1.5 units,
    // the burn at 4.01 leaves 0.5, and the one at 8.02 empties the tank and returns true. Later
    // calls return false, so the caller stops the engine once.
    FuelAndEngine tank;
    tank.current_fuel_left = 1.5f;
    EXPECT_FALSE(tank.BurnFuel(4.0, 1400.0f)) << "four seconds are not yet past";
    EXPECT_FLOAT_EQ(tank.current_fuel_left, 1.5f);
    EXPECT_FALSE(tank.BurnFuel(4.01, 1400.0f));
    EXPECT_TRUE(tank.BurnFuel(8.02, 1400.0f)) << "half a unit left runs dry on the next step";
    EXPECT_FALSE(tank.BurnFuel(12.03, 1400.0f));
    EXPECT_FALSE(tank.BurnFuel(16.04, 1400.0f));
    EXPECT_FLOAT_EQ(tank.fuel_percent, 0.5f / 1400.0f) << "the gauge keeps its last reading";

    FuelAndEngine off;
    off.engine_on = false;
    // A hundred seconds would be long enough for a burn, so the unchanged 1400 is due to the
    // engine being off.
    EXPECT_FALSE(off.BurnFuel(100.0, 1400.0f));
    EXPECT_FLOAT_EQ(off.current_fuel_left, 1400.0f);
}

}  // namespace
}  // namespace furrow::testing
