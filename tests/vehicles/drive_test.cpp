// Scripted drives of the real models on flat ground and up a slope.
#include <cmath>

#include "controls/driving_input.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/vehicle_physics.h"
#include "support/vehicle_fixture.h"
#include "vehicles/vehicle_light.h"

namespace furrow::testing {
namespace {

class DriveTest : public VehicleWorld {
protected:
    // Metres moved by the vehicle over `seconds` of doing nothing new.
    float Drift(Vehicle& v, float seconds) {
        // Straight-line displacement between start and end, not the length of the path. Let the
        // vehicle settle before calling this, or the landing counts as drift.
        const glm::vec3 before = v.transform().position();
        Step(seconds);
        return glm::length(v.transform().position() - before);
    }
    // A 15-degree ramp rising along +z from z = 10.
    void BuildRamp(float degrees) {
        // Places the centre of a box 60 long and 1 thick so that the lower edge of its top face
        // lies at y = 0, z = 10, flush with the ground. From that edge the centre is 30 up the
        // slope and 0.5 down into the box. At 15 degrees this gives about y = 7.28, z = 39.11.
        const float a = glm::radians(degrees);
        GameObject* ramp = world_->CreateGameObject("Ramp");
        ramp->transform().SetPosition(glm::vec3(0, 30 * std::sin(a) - 0.5f * std::cos(a), 10 + 30 * std::cos(a) + 0.5f * std::sin(a)));
        ramp->transform().SetEulerAngles(glm::vec3(-degrees, 0, 0));
        ramp->AddComponent<BoxCollider>()->size = glm::vec3(20, 1, 60);
    }
    // Heading change per metre at full lock and walking pace.
    float Curvature(Vehicle& v) {
        VehicleController& c = Adapter(v);
        c.ChangeDriverInput([](DriverInput& in) {
            in.throttle = 0.35f;
            in.steer = 1.0f;
        });
        auto settle = [&] { return c.vehicleSpeed_Km > 6.0f; };
        // Zero stands for a vehicle that did not get above 6 km/h within ten seconds. It fails the
        // lower bounds in the turning test, so a stuck vehicle cannot pass.
        if (!StepUntil(settle, 10.0f)) return 0.0f;
        const float yaw0 = v.transform().eulerAngles().y;
        float distance = 0.0f;
        glm::vec3 last = v.transform().position();
        // Sums sixty short moves over one second, because the straight line from start to end
        // would be shorter than the arc driven.
        for (int i = 0; i < 60; ++i) {
            Step(1.0f / 60.0f);
            distance += glm::length(v.transform().position() - last);
            last = v.transform().position();
        }
        // Keeps the difference positive when the heading passes north: from 350 to 10 degrees
        // gives -340 + 360 = 20. The turn must stay below a full circle for this to hold.
        float turned = std::fmod(v.transform().eulerAngles().y - yaw0 + 360.0f, 360.0f);
        return distance > 0.0f ? turned / distance : 0.0f;
    }

};

TEST_F(DriveTest, ParkedVehiclesRestWithoutCreeping) {
    for (const char* model : {"tractor0", "combina0", "truck0", "pickup0"}) {
        SCOPED_TRACE(model);
        Vehicle& v = Spawn(model, glm::vec3(0, 0.3f, 0));
        Step(2.0f);  // land and settle
        EXPECT_LT(Drift(v, 5.0f), 0.002f);
        // A roll slightly below zero reads as nearly 360, so remainder folds it back: 359.8
        // becomes -0.2.
        EXPECT_LT(std::abs(std::remainder(v.transform().eulerAngles().z, 360.0f)), 0.5f) << "level (angles read 0..360)";
        // The next model spawns on the same spot, so this one is removed and the world stepped
        // before the loop goes on.
        world_->Destroy(v.gameObject());
        Step(0.1f);
    }
}

TEST_F(DriveTest, TractorPullsAwayToItsTopSpeedAndBrakesToAHalt) {
    Vehicle& v = Spawn("tractor0");
    Step(1.0f);
    ASSERT_EQ(Gear(v), 1) << "spawned in neutral";
    Throttle(v, 1.0f);
    Step(0.5f);
    EXPECT_GE(Gear(v), 2) << "pulling away engages first gear";
    float fastest = 0.0f;
    // Watches the speed frame by frame for fifteen seconds, since the final reading alone would
    // miss an overshoot while accelerating.
    for (int i = 0; i < 15 * 60; ++i) {
        Step(1.0f / 60.0f);
        fastest = std::max(fastest, Adapter(v).vehicleSpeed_Km);
    }
    // init_maxSpeed is in metres per second and the adapter's reading in km/h, hence the factor.
    const float top = v.settings.init_maxSpeed * 3.6f;
    EXPECT_NEAR(Adapter(v).vehicleSpeed_Km, top, 1.0f);
    EXPECT_LE(fastest, top + 0.5f) << "the limiter holds the top speed";

    Throttle(v, 0.0f);
    Brake(v, 1.0f);
    // One frame is enough for the lamps to follow the pedal.
    Step(1.0f / 60.0f);
    EXPECT_TRUE(v.lamps.brakelights);
    EXPECT_TRUE(StepUntil([&] { return Adapter(v).vehicleSpeed_Km < 0.1f; }, 5.0f));
    Step(1.0f);
    EXPECT_LT(Drift(v, 3.0f), 0.002f) << "held still, no jitter";
}

TEST_F(DriveTest, ReverseBacksUpWithTheReversingLamps) {
    Vehicle& v = Spawn("pickup0");
    Step(1.0f);
    // The request must stand before the first step with gas. From neutral at standstill the
    // first-gear rule would otherwise choose gear 2 and drive forward.
    Adapter(v).GearReverse();
    Throttle(v, 0.6f);
    Step(3.0f);
    EXPECT_EQ(Gear(v), 0);
    EXPECT_LT(v.drivetrain()->signedSpeed(), -1.0f);
    EXPECT_LT(v.transform().position().z, -1.0f);
    EXPECT_TRUE(v.lamps.rearlights);
    Throttle(v, 0.0f);
    // Brakes to a halt before asking for forward, so the last checks do not depend on leftover
    // backward motion.
    Brake(v, 1.0f);
    Step(2.0f);
    Brake(v, 0.0f);
    Adapter(v).GearForward();
    Throttle(v, 0.5f);
    Step(1.0f);
    // At least 2, because the automatic gearbox may already have shifted up within the second.
    EXPECT_GE(Gear(v), 2);
    EXPECT_FALSE(v.lamps.rearlights);
}

TEST_F(DriveTest, CombineTurnsWiderThanTheTractor) {
    // The two stand 120 m apart so that their circles cannot meet. The tractor goes on circling
    // while the combine is measured.
    Vehicle& tractor = Spawn("tractor0", glm::vec3(-60, 0, 0));
    Vehicle& combine = Spawn("combina0", glm::vec3(60, 0, 0));
    Step(1.0f);
    const float tractorCurve = Curvature(tractor);
    const float combineCurve = Curvature(combine);
    // Degrees per metre translate into a radius of about 57.3 divided by the value: 4 means
    // roughly 14 m, 1 means roughly 57 m. The combine's curve must be at least a fifth flatter
    // than the tractor's.
    EXPECT_GT(tractorCurve, 4.0f) << "degrees per metre: a tight farm turn";
    EXPECT_GT(combineCurve, 1.0f) << "turns right at full lock";
    EXPECT_LT(combineCurve, tractorCurve * 0.8f);
    EXPECT_LT(std::abs(tractor.transform().eulerAngles().z - 0.0f), 5.0f) << "no tipping in the turn";
}

TEST_F(DriveTest, TractorClimbsASlopeAndHoldsOnIt) {
    BuildRamp(15.0f);
    Vehicle& v = Spawn("tractor0");
    Step(1.0f);
    Throttle(v, 1.0f);
    // On a 15-degree slope a height of 4 m is about 15 m along the ramp, so the tractor is well
    // clear of the flat ground.
    ASSERT_TRUE(StepUntil([&] { return v.transform().position().y > 4.0f; }, 20.0f)) << "got stuck on the slope";
    Throttle(v, 0.0f);
    Brake(v, 1.0f);
    // The climb's remaining speed has to be gone first, or the drift measured below would include
    // the braking distance.
    ASSERT_TRUE(StepUntil([&] { return Adapter(v).vehicleSpeed_Km < 0.1f; }, 6.0f));
    Step(0.5f);
    EXPECT_LT(Drift(v, 3.0f), 0.02f) << "braked on the slope it does not slide back";
}

TEST_F(DriveTest, HandbrakeToggleHoldsTheVehicleAndCancelsCruise) {
    Vehicle& v = Spawn("truck0");
    // Written directly, because CruiseControl(true) refuses a standing vehicle. It gives the
    // handbrake something to cancel.
    v.aids.cruiseControl = true;
    v.Handbrake();
    EXPECT_TRUE(v.handbrake);
    EXPECT_FLOAT_EQ(Asked(v).handbrake, 1.0f);
    EXPECT_FALSE(v.aids.cruiseControl);
    Step(1.0f);
    Throttle(v, 0.0f);
    EXPECT_LT(Drift(v, 2.0f), 0.002f);
    // The same call toggles, so the second one must withdraw the full handbrake request made by
    // the first.
    v.Handbrake();
    EXPECT_FLOAT_EQ(Asked(v).handbrake, 0.0f);
}

TEST_F(DriveTest, CruiseControlNeedsEngineAndSpeed) {
    Vehicle& v = Spawn("pickup0");
    Step(1.0f);
    v.CruiseControl(true);
    EXPECT_FALSE(v.aids.cruiseControl) << "standing still";
    Throttle(v, 1.0f);
    ASSERT_TRUE(StepUntil([&] { return Adapter(v).vehicleSpeed > 20.0f; }, 10.0f));
    v.CruiseControl(true);
    EXPECT_TRUE(v.aids.cruiseControl);
    // Cruise control takes over the body's speed in metres per second at the moment of switching
    // on. Compare before the world steps again, since the vehicle is still accelerating.
    EXPECT_NEAR(v.aids.cruise_speed, glm::length(v.body()->velocity()), 0.01f);
    v.CruiseControl(false);
    EXPECT_FALSE(v.aids.cruiseControl);
    EXPECT_EQ(v.aids.cruise_speed, 0.0f);
}

TEST_F(DriveTest, EngineBrakeAboveFifteenKmhLightsTheBrakeLamps) {
    world_->CreateGameObject("Input")->AddComponent<DrivingInput>();  // applies the vehicle's rules
    Vehicle& v = Spawn("pickup0");
    Step(1.0f);
    Throttle(v, 1.0f);
    ASSERT_TRUE(StepUntil([&] { return Adapter(v).vehicleSpeed_Km > 40.0f; }, 10.0f));
    Throttle(v, 0.0f);
    // Set by hand so that the engine brake has an active cruise control to end.
    v.aids.cruiseControl = true;
    v.EngineBrake(true);
    // Two frames leave room for one component to write the brake and another to react to it,
    // whichever updates first.
    Step(2.0f / 60.0f);
    EXPECT_FLOAT_EQ(Asked(v).brake, 0.1f);
    EXPECT_TRUE(v.lamps.brakelights);
    EXPECT_FALSE(v.aids.cruiseControl);
    // The limit itself counts as slow: at exactly 15 km/h the wait ends and the brake request must
    // fall to zero.
    ASSERT_TRUE(StepUntil([&] { return Adapter(v).vehicleSpeed_Km <= 15.0f; }, 30.0f));
    Step(2.0f / 60.0f);
    EXPECT_FLOAT_EQ(Asked(v).brake, 0.0f) << "below 15 km/h the engine brake lets go";
    v.EngineBrake(false);
    EXPECT_FALSE(v.aids.engine_brake);
}

TEST_F(DriveTest, SuspensionLowersAndRisesBackExactly) {
    Vehicle& v = Spawn("tractor0");
    Step(0.5f);
    const float full = v.suspension.init_suspensionTravel;
    ASSERT_GT(full, 0.0f);
    v.Suspensions(true);
    // The travel changes gradually, and suspensions_dir returns to 0 when the movement is
    // complete. Checking the wheels earlier would catch them halfway.
    ASSERT_TRUE(StepUntil([&] { return v.suspension.suspensions_dir == 0; }, 120.0f));
    // Lowered means at most 35 percent of full travel, plus a small allowance for the last step. A
    // full travel of 0.2 would allow 0.081.
    for (WheelCollider* w : v.Wheels()) EXPECT_LE(w->suspensionTravel, full * 0.35f + 0.011f);
    v.Suspensions(false);
    ASSERT_TRUE(StepUntil([&] { return v.suspension.suspensions_dir == 0; }, 120.0f));
    // Full height must come back exactly, so that repeated lowering and raising does not shift it.
    for (WheelCollider* w : v.Wheels()) EXPECT_FLOAT_EQ(w->suspensionTravel, full);
}

TEST_F(DriveTest, WorkNeedsAToolOnAnOwnedField) {
    Vehicle& v = Spawn("tractor0");
    // The tractor has neither a trailer nor a current farm, so the work request is refused, and
    // auto drive is refused in turn because working stayed false.
    v.Work(true);
    EXPECT_FALSE(v.working);
    v.AutoDrive();
    EXPECT_FALSE(v.auto_driving) << "auto drive starts only from work mode";
}

TEST_F(DriveTest, StopRoutineHaltsAndReleasesAfterASecond) {
    Vehicle& v = Spawn("pickup0");
    Step(1.0f);
    Throttle(v, 1.0f);
    Step(3.0f);
    // The stop takes hold within the call, before any step: the body turns kinematic and the
    // throttle request drops to zero.
    v.StopMe();
    EXPECT_TRUE(v.body()->isKinematic);
    EXPECT_FLOAT_EQ(Asked(v).throttle, 0.0f);
    Step(0.5f);
    EXPECT_TRUE(v.body()->isKinematic);
    // Now 1.1 seconds after the stop, so the one-second hold is over. Physics moves the body
    // again, but the speed from before must not return.
    Step(0.6f);
    EXPECT_FALSE(v.body()->isKinematic);
    EXPECT_LT(glm::length(v.body()->velocity()), 0.5f);
}

}  // namespace
}  // namespace furrow::testing
