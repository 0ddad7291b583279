/*
 * Drives a hand-built car through simulated frames and checks its motion, gears, engine state and
 * sound. The fixture puts the car on the ground and lets it settle; a test then writes wishes into
 * the TestDriver, steps the world and reads the rigid body, drivetrain and vehicle physics back.
 * Wishes stay in force until the test changes them, so a phase that needs the throttle or brake
 * released has to say so. The stalling and smoothing suites start from the same settled car with
 * parameters added, while the wheel ray tests at the end build worlds of their own.
 */
#include <gtest/gtest.h>

#include "physics/physics_fixture.h"
#include "support/vehicle_fixture.h"

namespace furrow::test {
using namespace ::furrow::testing;  // the hand-built vehicle
namespace {

// Turns seconds into the frame counts that StepFrames takes, so 12 * kPerSecond is 480 frames. It
// has to agree with the frame length StepFrames uses, or every duration below would be off.
constexpr int kPerSecond = 40;  // frames of 0.025 s

// Googletest builds a new fixture object for each test, so no speed, gear or wish carries over
// from one test to the next.
class Driving : public ::testing::Test {
protected:
    void SetUp() override {
        MakeGround(world);
        car = MakeVehicle(world, "Car", glm::vec3(0));
        StepFrames(world, kPerSecond);  // settle on the springs
    }
    // The cast drops any fraction of a frame: 0.5f steps 20 frames, 1.0f / kPerSecond steps one,
    // and anything under 0.025 s would step none.
    void Drive(float seconds) { StepFrames(world, static_cast<int>(seconds * kPerSecond)); }
    World world;
    GameObject* car = nullptr;
};

TEST_F(Driving, StandsLevelOnItsSprings) {
    const Rigidbody& body = BodyOf(car);
    // The body's origin lies at the height of the suspension mounts, for the default spec 0.35 +
    // 0.25 * 0.5 = 0.475 m.
    EXPECT_NEAR(body.position().y, MountHeight(VehicleSpec{}), 0.05f);
    // The y part of the turned up vector is the cosine of the tilt, so 0.999 allows about 2.6
    // degrees.
    EXPECT_GT((body.rotation() * glm::vec3(0, 1, 0)).y, 0.999f);
    for (WheelCollider* w : PhysicsOf(car).wheels()) EXPECT_TRUE(w->isGrounded());
}

TEST_F(Driving, FullThrottleAcceleratesUpshiftsAndTheBrakeStops) {
    TestDriver& driver = DriverOf(car);
    // Index 2 is first gear and 0 is reverse. The request stands for four frames; the -1 after it
    // hands the choice back to the gearbox, without which no upshift could be seen.
    driver.wish.targetGear = 2;
    Drive(0.1f);
    driver.wish.targetGear = -1;
    driver.wish.throttle = 1.0f;
    int highestGear = 0;
    for (int i = 0; i < 12 * kPerSecond; ++i) {
        // One frame at a time, so that a gear held briefly or a single negative speed between two
        // seconds is not missed.
        Drive(1.0f / kPerSecond);
        highestGear = std::max(highestGear, EngineOf(car).gear);
        ASSERT_GE(PhysicsOf(car).speed(), 0.0f);
    }
    const float top = PhysicsOf(car).speed();
    EXPECT_GT(top, 15.0f);
    EXPECT_GE(highestGear, 4) << "the automatic gearbox shifted up";
    EXPECT_GT(BodyOf(car).position().z, 80.0f);
    EXPECT_NEAR(BodyOf(car).position().x, 0.0f, 0.5f) << "runs straight";
    EXPECT_GT(EngineOf(car).rpm(), EngineOf(car).settings.idleRPM);

    driver.wish.throttle = 0.0f;
    driver.wish.brake = 1.0f;
    // The braking distance is bounded by v * v / (2 * a) with 0.5 g, weaker braking than expected
    // and so a generous limit. From 20 m/s it allows 400 / 9.81, about 40.8 m.
    const float zAtBraking = BodyOf(car).position().z;
    Drive(6.0f);
    EXPECT_LT(PhysicsOf(car).speed(), 0.05f);
    // From ~top speed with about 0.7 g of braking.
    EXPECT_LT(BodyOf(car).position().z - zAtBraking, top * top / (2 * 0.5f * 9.81f));
    EXPECT_TRUE(EngineOf(car).engineRunning()) << "the automatic clutch lets the engine idle";
}

// speed() gives the magnitude and signedSpeed() the direction as well: rolling back at 3 m/s reads
// as 3 and -3. The drivetrain has to report the unsigned value too.
TEST_F(Driving, ReverseGearDrivesBackwardsWithPositiveSpeed) {
    TestDriver& driver = DriverOf(car);
    driver.wish.targetGear = 0;
    driver.wish.throttle = 0.5f;
    Drive(4.0f);
    EXPECT_EQ(EngineOf(car).gear, 0);
    EXPECT_LT(PhysicsOf(car).signedSpeed(), -2.0f);
    EXPECT_GT(PhysicsOf(car).speed(), 2.0f);
    EXPECT_FLOAT_EQ(EngineOf(car).speed(), PhysicsOf(car).speed());
    EXPECT_LT(BodyOf(car).position().z, -3.0f);
}

TEST_F(Driving, SteeringRightTurnsTowardPlusX) {
    TestDriver& driver = DriverOf(car);
    driver.wish.targetGear = 2;
    driver.wish.throttle = 0.4f;
    driver.wish.steer = 1.0f;
    Drive(3.0f);
    // Heading wraps at 180 degrees, so this check holds just for turns of less than half a circle;
    // a car that had come further round would read as negative.
    const float heading = Heading(BodyOf(car));
    EXPECT_GT(heading, 20.0f);
    EXPECT_GT(BodyOf(car).position().x, 0.5f);
    EXPECT_GT(BodyOf(car).angularVelocity().y, 0.1f) << "positive yaw rate";
    // axles[0] is the steered front axle from MakeVehicle, and its left wheel is the outer one in
    // a right turn.
    EXPECT_GT(car->GetComponent<VehiclePhysics>()->axles[0].leftWheel->steerAngle, 30.0f);
}

TEST_F(Driving, RequestedGearIsObeyedByAManualGearbox) {
    Drivetrain& engine = EngineOf(car);
    engine.automatic = false;
    TestDriver& driver = DriverOf(car);
    // The order jumps across gears, down to reverse and up again, so a gearbox that moved just one
    // step per request would be caught. Each request gets 20 frames to complete.
    for (int gear : {4, 0, 1, 3}) {
        driver.wish.targetGear = gear;
        Drive(0.5f);
        EXPECT_EQ(engine.gear, gear);
    }
    // Gears count from 0, so numberOfGears() is the first index past the end. A refused shift must
    // leave the last gear, 3, engaged.
    EXPECT_FALSE(engine.Shift(engine.numberOfGears())) << "no gear beyond the box";
    EXPECT_EQ(engine.gear, 3);
}

// canStall is the setting handed to the drivetrain and stalls is the outcome the test expects from
// it.
struct StallCase {
    const char* name;
    bool canStall;
    bool stalls;
};

class Stalling : public Driving, public ::testing::WithParamInterface<StallCase> {};

TEST_P(Stalling, EngagedClutchAtStandstillStallsOnlyWhenAllowed) {
    Drivetrain& engine = EngineOf(car);
    engine.automatic = false;
    // The automatic clutch would open by itself at standstill and keep the engine alive, so both
    // automatics are off before the pedal is tested.
    engine.autoClutch = false;
    engine.canStall = GetParam().canStall;
    TestDriver& driver = DriverOf(car);
    driver.wish.clutch = 1.0f;  // pedal down while choosing first gear
    driver.wish.targetGear = 2;
    Drive(0.5f);
    // Proves that the engine survived the gear change with the pedal down, so a later stop can be
    // blamed on letting the clutch out.
    ASSERT_TRUE(engine.engineRunning());
    driver.wish.clutch = 0.0f;  // let it out at once, no throttle
    Drive(1.0f);
    EXPECT_EQ(engine.engineRunning(), !GetParam().stalls);
    if (GetParam().stalls) {
        EXPECT_EQ(engine.rpm(), 0.0f);
        // The car is still in first gear. The pedal goes down again so that the standing wheels do
        // not drag the engine down as it restarts.
        driver.wish.clutch = 1.0f;
        driver.wish.startEngine = true;
        Drive(0.1f);
        EXPECT_TRUE(engine.engineRunning()) << "the start request restarts it";
    } else {
        EXPECT_GE(engine.rpm(), engine.settings.idleRPM * 0.9f);
    }
}

// The lambda names each case in the test output. Googletest accepts just letters, digits and
// underscores there, and the names must differ within the suite.
INSTANTIATE_TEST_SUITE_P(Cases, Stalling,
                         ::testing::Values(StallCase{"Allowed", true, true}, StallCase{"NotAllowed", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The member pointers pick the pedal and its two time fields, so a single test body serves
// throttle, brake and steering.
struct SmoothingCase {
    const char* name;
    float pressTime, releaseTime;
    float VehicleInput::*pedal;
    float InputSmoothing::*pressField;
    float InputSmoothing::*releaseField;
};

class Smoothing : public Driving, public ::testing::WithParamInterface<SmoothingCase> {};

TEST_P(Smoothing, InputsRampWithTheirTimes) {
    const SmoothingCase& c = GetParam();
    TestDriver& driver = DriverOf(car);
    driver.smoothing.*c.pressField = c.pressTime;
    driver.smoothing.*c.releaseField = c.releaseTime;
    driver.wish.*c.pedal = 1.0f;
    // A linear ramp is halfway after half its time: a throttle time of 1.0 s gives 20 frames and
    // 0.5. One frame moves the brake by 0.025 / 0.4 = 0.0625, more than the tolerance, so a ramp
    // one frame out fails there.
    Drive(c.pressTime * 0.5f);
    EXPECT_NEAR(driver.current().*c.pedal, 0.5f, 0.05f);
    // Now one and a half press times have passed, so the value must have stopped at exactly 1
    // instead of running on. The release below is checked the same way down to 0.
    Drive(c.pressTime);
    EXPECT_FLOAT_EQ(driver.current().*c.pedal, 1.0f);
    driver.wish.*c.pedal = 0.0f;
    Drive(c.releaseTime * 0.5f);
    EXPECT_NEAR(driver.current().*c.pedal, 0.5f, 0.05f);
    Drive(c.releaseTime);
    EXPECT_FLOAT_EQ(driver.current().*c.pedal, 0.0f);
}

// Press and release times differ in each case, so a controller that mixed up the two fields would
// miss the halfway value.
INSTANTIATE_TEST_SUITE_P(
    Pedals, Smoothing,
    ::testing::Values(SmoothingCase{"Throttle", 1.0f, 0.5f, &VehicleInput::throttle, &InputSmoothing::throttleTime,
                                    &InputSmoothing::throttleReleaseTime},
                      SmoothingCase{"Brake", 0.4f, 2.0f, &VehicleInput::brake, &InputSmoothing::brakesTime,
                                    &InputSmoothing::brakesReleaseTime},
                      SmoothingCase{"Steer", 2.0f, 1.0f, &VehicleInput::steer, &InputSmoothing::steerTime,
                                    &InputSmoothing::steerReleaseTime}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Driving, DisabledControllerStopsPlayerInputAndHoldsTheBrakes) {
    TestDriver& driver = DriverOf(car);
    driver.wish.targetGear = 2;
    driver.wish.throttle = 1.0f;
    Drive(4.0f);
    ASSERT_GT(PhysicsOf(car).speed(), 5.0f);
    // The wish still asks for full throttle after this. The checks therefore read the input that
    // reached VehiclePhysics, which must show no throttle and full brake.
    driver.SetEnabled(false);
    Drive(0.5f);
    EXPECT_EQ(PhysicsOf(car).input().throttle, 0.0f);
    EXPECT_EQ(PhysicsOf(car).input().brake, 1.0f);
    Drive(5.0f);
    EXPECT_LT(PhysicsOf(car).speed(), 0.05f);
    EXPECT_TRUE(PhysicsOf(car).holding());
}

TEST_F(Driving, EngineSoundFollowsEngineSpeed) {
    auto* sound = car->AddComponent<EngineSound>();
    Drive(0.1f);
    // Taken with the engine idling, after a few frames in which the new component could update, as
    // the base for the rise under throttle.
    const float idlePitch = sound->pitch();
    EXPECT_GT(sound->currentVolume(), 0.0f);
    DriverOf(car).wish.targetGear = 2;
    DriverOf(car).wish.throttle = 1.0f;
    Drive(2.0f);
    EXPECT_GT(sound->pitch(), idlePitch + 0.2f);
    // A quarter of the sound goes inside and three quarters outside, hence interior * 3 ==
    // exterior in the check.
    sound->interiorMix = 0.25f;
    Drive(0.1f);
    EXPECT_NEAR(sound->interiorVolume() * 3.0f, sound->exteriorVolume(), 1e-4f);
    sound->playsounds = false;
    Drive(0.1f);
    EXPECT_EQ(sound->currentVolume(), 0.0f);
    EXPECT_FALSE(sound->playing());
}

TEST_F(Driving, PowerAndTorqueCanBeLoweredAndRestored) {
    Drivetrain& engine = EngineOf(car);
    const float power = engine.maxPower, torque = engine.maxTorque;
    engine.maxPower *= 0.5f;
    engine.maxTorque *= 0.5f;
    // No frame is stepped after the halving, so EngineTorque has to follow the changed fields at
    // once. The extra 0.01 is slack around exactly half.
    EXPECT_LT(engine.EngineTorque(1500.0f), torque * 0.51f);
    engine.RestoreInitialPowerAndTorque();
    EXPECT_EQ(engine.maxPower, power);
    EXPECT_EQ(engine.maxTorque, torque);
}

TEST(WheelRays, TriggerVolumesDoNotHoldTheWheelsUp) {
    World world;
    MakeGround(world);
    // The volume surrounds the car where it stands. Wheel rays that took it for ground would hold
    // the body above 0.475 m or name "Field" as the contact.
    MakeBox(world, "Field", glm::vec3(0, 0.5f, 0), glm::vec3(10, 1, 10), true);
    GameObject* car = MakeVehicle(world, "Car", glm::vec3(0));
    StepFrames(world, 2 * kPerSecond);
    EXPECT_NEAR(BodyOf(car).position().y, MountHeight(VehicleSpec{}), 0.05f);
    for (WheelCollider* w : PhysicsOf(car).wheels()) {
        // Asserted first, because the next line follows the contact's collider pointer, which
        // needs a hit.
        ASSERT_TRUE(w->isGrounded());
        EXPECT_EQ(w->contact().collider->gameObject()->name(), "Ground");
    }
}

TEST(WheelRays, DisabledWheelLiftsOff) {
    World world;
    MakeGround(world);
    GameObject* car = MakeVehicle(world, "Car", glm::vec3(0));
    StepFrames(world, kPerSecond);
    WheelCollider* wheel = PhysicsOf(car).wheels().front();
    // Disabling a wheel that carries load must clear its contact and its load within two frames,
    // not leave the last values standing.
    wheel->SetEnabled(false);
    StepFrames(world, 2);
    EXPECT_FALSE(wheel->isGrounded());
    EXPECT_EQ(wheel->load(), 0.0f);
}

}  // namespace
}  // namespace furrow::test
