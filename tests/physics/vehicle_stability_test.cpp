/*
 * Looks for slow or rare failures of vehicles over many simulated seconds: creeping on a slope,
 * tipping in a tight turn and a hitch that comes apart. The tests step one frame at a time and
 * keep the worst value seen, since a check at the end alone would miss a short excursion.
 * HoldSpeed closes the loop between the measured speed and the driver's pedals, and has to run
 * before each step to keep its target.
 */
#include <gtest/gtest.h>

#include "physics/physics_fixture.h"
#include "platform/physics/character_joint.h"
#include "support/vehicle_fixture.h"

namespace furrow::test {
using namespace ::furrow::testing;  // the hand-built vehicle
namespace {

constexpr int kPerSecond = 40;  // frames of 0.025 s

struct SlopeCase {
    const char* name;
    float degrees;
};

class ParkedOnSlope : public ::testing::TestWithParam<SlopeCase> {};

// Parked with the handbrake: no creeping, no sliding, no shaking, for a minute.
TEST_P(ParkedOnSlope, HandbrakeHoldsWithinFiveCentimetres) {
    World world;
    GameObject* ground = MakeGround(world, GetParam().degrees);
    const glm::quat tilt = ground->transform().rotation();
    // Goes from the ground's centre half a metre along its own tilted up axis to reach the top
    // face, so the car starts on the slope and not inside it.
    const glm::vec3 surface = ground->transform().position() + tilt * glm::vec3(0, 0.5f, 0);
    GameObject* car = MakeVehicle(world, "Car", surface, VehicleSpec{}, tilt);
    DriverOf(car).wish.handbrake = 1.0f;
    // Three seconds to settle on the springs and take up the handbrake; movement in that time is
    // not counted.
    StepFrames(world, 3 * kPerSecond);
    const glm::vec3 parked = BodyOf(car).position();
    float fastest = 0.0f;
    for (int i = 0; i < 60 * kPerSecond; ++i) {
        StepFrames(world, 1);
        // The peak speed catches shaking in place, which would leave the distance from the parked
        // spot close to zero.
        fastest = std::max(fastest, glm::length(BodyOf(car).velocity()));
    }
    EXPECT_LT(glm::distance(BodyOf(car).position(), parked), 0.05f);
    EXPECT_LT(fastest, 0.02f) << "shaking at rest";
    EXPECT_TRUE(PhysicsOf(car).holding());
    // And it rolls away once the handbrake is off (the slope is real).
    if (GetParam().degrees > 0.0f) {
        DriverOf(car).wish.handbrake = 0.0f;
        // Proves that the handbrake did the holding: the same car must now roll more than half a
        // metre in two seconds.
        StepFrames(world, 2 * kPerSecond);
        EXPECT_GT(glm::distance(BodyOf(car).position(), parked), 0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Slopes, ParkedOnSlope,
                         ::testing::Values(SlopeCase{"Flat", 0.0f}, SlopeCase{"TenDegreesNoseDown", 10.0f},
                                           SlopeCase{"TenDegreesNoseUp", -10.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Keeps a target speed with throttle and brake, as a player would.
void HoldSpeed(TestDriver& driver, float current, float target) {
    // Throttle is half the missing speed in m/s, kept between 0.1 and 1: 0.5 m/s short gives 0.25,
    // and 2 m/s or more gives full throttle.
    driver.wish.throttle = current < target ? std::clamp((target - current) * 0.5f, 0.1f, 1.0f) : 0.0f;
    // From the target up to 1 m/s above it neither pedal is pressed, so the vehicle coasts instead
    // of switching between throttle and brake.
    driver.wish.brake = current > target + 1.0f ? 0.3f : 0.0f;
}

struct TurnCase {
    const char* name;
    float kmh;
};

class TractorFullLock : public ::testing::TestWithParam<TurnCase> {};

TEST_P(TractorFullLock, NeverTipsOver) {
    World world;
    MakeGround(world);
    GameObject* tractor = MakeVehicle(world, "Tractor", glm::vec3(0), VehicleSpec::Tractor());
    TestDriver& driver = DriverOf(tractor);
    // First gear is requested for one second before the gearbox takes over with -1, so the run
    // starts in a forward gear.
    driver.wish.targetGear = 2;
    StepFrames(world, kPerSecond);
    driver.wish.targetGear = -1;
    float lowestUp = 1.0f, heading = 0.0f, turned = 0.0f;
    for (int i = 0; i < 20 * kPerSecond; ++i) {
        const float speed = PhysicsOf(tractor).speed();
        HoldSpeed(driver, speed, GetParam().kmh / 3.6f);
        // Straight ahead for the first three seconds to gain speed, then full lock for the rest of
        // the 20 seconds.
        driver.wish.steer = i > 3 * kPerSecond ? 1.0f : 0.0f;
        StepFrames(world, 1);
        lowestUp = std::min(lowestUp, (BodyOf(tractor).rotation() * glm::vec3(0, 1, 0)).y);
        const float now = Heading(BodyOf(tractor));
        // Heading jumps at 180 degrees, so the step is brought back to the short way round: from
        // 179 to -179 gives -358, plus 360 is 2. This holds while a frame turns the tractor by
        // less than 180 degrees, and it lets turned grow past a full circle.
        float delta = now - heading;
        if (delta > 180.0f) delta -= 360.0f;
        if (delta < -180.0f) delta += 360.0f;
        turned += delta;
        heading = now;
    }
    // lowestUp is the cosine of the greatest lean, and 0.9 matches about 25.8 degrees.
    EXPECT_GT(lowestUp, 0.9f) << "leaned more than 25 degrees";
    EXPECT_GT(turned, 360.0f) << "it did turn (right) in circles";
    // One ceiling for all three cases, 30 km/h plus 1 m/s or about 9.3 m/s, and not each case's
    // own target.
    EXPECT_LT(PhysicsOf(tractor).speed(), 30.0f / 3.6f + 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, TractorFullLock,
                         ::testing::Values(TurnCase{"Walking", 8.0f}, TurnCase{"Brisk", 18.0f}, TurnCase{"Fast", 29.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A trailed implement on a hitch follows a tight right-angle turn and a reverse.
TEST(Hitch, ImplementFollowsTurnAndReverseWithoutExploding) {
    World world;
    MakeGround(world);
    GameObject* tractor = MakeVehicle(world, "Tractor", glm::vec3(0), VehicleSpec::Tractor());
    VehicleSpec trailerSpec;
    trailerSpec.mass = 1200.0f;
    // With no wheelbase both axles fall on the same spot under the body, so either one can be
    // removed without unbalancing the implement.
    trailerSpec.halfBase = 0.0f;
    trailerSpec.chassis = glm::vec3(2.0f, 0.5f, 2.0f);
    trailerSpec.radius = 0.4f;
    trailerSpec.travel = 0.2f;
    // Hitch 2.3 m behind the tractor's axle centre; the implement's axle 2 m behind that.
    GameObject* implement = MakeVehicle(world, "Implement", glm::vec3(0, 0, -4.3f), trailerSpec, glm::quat(1, 0, 0, 0), false);
    PhysicsOf(implement).axles.pop_back();  // one axle of two wheels is enough
    auto* hitch = implement->AddComponent<CharacterJoint>();
    // In the implement's own space, 2 m ahead of its origin. With the origin at z = -4.3 the hitch
    // lies at z = -2.3 behind the tractor.
    hitch->anchor = glm::vec3(0, 0.1f, 2.0f);
    // The twist axis is vertical, so the twist limits bound how far the implement may swing
    // sideways, 80 degrees either way. The swing limits bound the tilting between the two bodies.
    hitch->axis = glm::vec3(0, 1, 0);
    hitch->swingAxis = glm::vec3(1, 0, 0);
    hitch->lowTwistLimit = -80.0f;
    hitch->highTwistLimit = 80.0f;
    hitch->swing1Limit = 30.0f;
    hitch->swing2Limit = 20.0f;
    hitch->connectedBody = &BodyOf(tractor);

    const Rigidbody& tractorBody = BodyOf(tractor);
    const Rigidbody& implementBody = BodyOf(implement);
    float worstGap = 0.0f, worstSlip = 0.0f, lowestUp = 1.0f;
    // Finds the hitch point once from each body. Their distance shows the joint stretching, and
    // the difference of their velocities shows it jerking even while the distance is small.
    // connectedAnchor is not set by this test; it is read back from the joint.
    auto watch = [&] {
        const glm::vec3 onImplement = implementBody.position() + implementBody.rotation() * hitch->anchor;
        const glm::vec3 onTractor = tractorBody.position() + tractorBody.rotation() * hitch->connectedAnchor;
        worstGap = std::max(worstGap, glm::distance(onImplement, onTractor));
        const glm::vec3 slip = implementBody.GetPointVelocity(onImplement) - tractorBody.GetPointVelocity(onTractor);
        worstSlip = std::max(worstSlip, glm::length(slip));
        lowestUp = std::min(lowestUp, (implementBody.rotation() * glm::vec3(0, 1, 0)).y);
    };
    TestDriver& driver = DriverOf(tractor);
    driver.wish.targetGear = 2;
    StepFrames(world, kPerSecond);
    // Checked after the first second of stepping and before any driving, since the measurements
    // mean nothing without a working joint.
    ASSERT_TRUE(hitch->attached());
    driver.wish.targetGear = -1;
    // Pedals are worked out anew before each frame and the hitch is measured after it.
    const auto drive = [&](float seconds, float kmh, float steer) {
        for (int i = 0; i < static_cast<int>(seconds * kPerSecond); ++i) {
            HoldSpeed(driver, PhysicsOf(tractor).speed(), kmh / 3.6f);
            driver.wish.steer = steer;
            StepFrames(world, 1);
            watch();
        }
    };
    drive(3.0f, 10.0f, 0.0f);
    // Turns one frame at a time until the tractor faces 90 degrees, with 30 seconds as the limit
    // so that a tractor that cannot turn ends in a failed check and not an endless loop.
    for (int i = 0; i < 30 * kPerSecond && Heading(tractorBody) < 90.0f; ++i) drive(1.0f / kPerSecond, 8.0f, 1.0f);
    EXPECT_GE(Heading(tractorBody), 89.0f);
    drive(4.0f, 10.0f, 0.0f);
    driver.wish.throttle = 0.0f;
    driver.wish.brake = 1.0f;
    // Stepped directly because drive would let HoldSpeed overwrite the brake. The tractor has to
    // stop before reverse is requested.
    StepFrames(world, 2 * kPerSecond);
    watch();
    driver.wish.brake = 0.0f;
    driver.wish.targetGear = 0;
    // speed() has no sign, so HoldSpeed keeps 5 km/h backwards just as it does forwards.
    drive(8.0f, 5.0f, 0.0f);
    EXPECT_LT(PhysicsOf(tractor).signedSpeed(), -0.5f) << "backing up";

    EXPECT_TRUE(hitch->attached());
    EXPECT_LT(worstGap, 0.05f) << "the hitch pulled apart";
    EXPECT_LT(worstSlip, 1.0f) << "the hitch points moved against each other";
    EXPECT_GT(lowestUp, 0.9f);
    EXPECT_GT(Heading(implementBody), 45.0f) << "the implement came round behind the tractor";
}

}  // namespace
}  // namespace furrow::test
