// The testers' commands in the real game: the clock and the weather, and moving the player
// somewhere else, in a vehicle with its hitched machine or on foot.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>

#include <glm/gtc/quaternion.hpp>

#include "app/running_app.h"
#include "farming/trailer.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/wheel_collider.h"
#include "vehicles/vehicle.h"

namespace furrow {
namespace {

class TesterCommandsTest : public testing::RunningApp {
protected:
    static float Yaw(const Transform& t) { return t.eulerAngles().y; }
    static float AngleBetween(float a, float b) { return std::abs(std::remainder(a - b, 360.0f)); }
    static void ExpectAtRest(Vehicle& v, const std::string& what) {
        EXPECT_LT(glm::length(v.body()->velocity()), 0.05f) << what;
        EXPECT_GT((v.transform().rotation() * glm::vec3(0, 1, 0)).y, 0.995f) << what << " upright";
        for (const WheelCollider* w : v.Wheels()) EXPECT_TRUE(w->isGrounded()) << what << ": every wheel on the ground";
    }
};

TEST_F(TesterCommandsTest, TheScriptSetsTheClockAndTheWeather) {
    StartGame("0 hour 22\n0 weather 2\n");
    Frame();
    EXPECT_NEAR(main()->Hour(), 22.0f, 0.05f);
    EXPECT_TRUE(main()->IsNight());
    EXPECT_TRUE(main()->IsRaining());
}

// The tractor, driving with the trailer "hitched" behind it, goes to another place and
// heading; the trailer stays where it was behind the tractor, both on the ground and still.
TEST_F(TesterCommandsTest, TeleportMovesTheVehicleWithItsHitchedMachineOntoTheGround) {
    StartGame("1.5 teleport 60 -30 90\n");
    Vehicle& tractor = *main()->CurrentVehicle();
    Trailer& trailer = *main()->machineries.at(0);
    const glm::vec3 behind(0.0f, 0.0f, -6.0f);
    tractor.trailer = &trailer;
    Hold("W", true);
    float trailerHeight = 0.0f;
    float speedBefore = 0.0f;
    // Towing is not what is tested: the trailer is kept behind by hand until the teleport,
    // which comes while the tractor rolls.
    for (int frame = 0; frame < 300 && tractor.transform().position().x < 59.0f; ++frame) {
        if (tractor.SpeedKmh() > 5.0f) Hold("W", false);
        trailer.transform().SetPositionAndRotation(tractor.transform().TransformPoint(behind), tractor.transform().rotation());
        trailerHeight = trailer.transform().position().y;
        speedBefore = tractor.SpeedKmh();
        Frame();
    }
    ASSERT_FALSE(Input::GetKey("W"));
    ASSERT_GT(speedBefore, 2.0f) << "rolling when it was moved";
    EXPECT_NEAR(tractor.transform().position().x, 60.0f, 0.05f);
    EXPECT_NEAR(tractor.transform().position().z, -30.0f, 0.05f);
    Frames(1.0f);
    EXPECT_LT(glm::distance(glm::vec2(tractor.transform().position().x, tractor.transform().position().z),
                            glm::vec2(60.0f, -30.0f)), 0.1f) << "it stayed there";
    EXPECT_LT(AngleBetween(Yaw(tractor.transform()), 90.0f), 1.0f);
    ExpectAtRest(tractor, "the tractor");
    const glm::vec3 trailerSeen = tractor.transform().InverseTransformPoint(trailer.transform().position());
    EXPECT_LT(glm::distance(glm::vec2(trailerSeen.x, trailerSeen.z), glm::vec2(behind.x, behind.z)), 0.1f)
        << "still behind the tractor";
    EXPECT_LT(AngleBetween(Yaw(trailer.transform()), 90.0f), 1.0f);
    EXPECT_NEAR(trailer.transform().position().y, trailerHeight, 0.05f) << "as high above the ground as before";
}

TEST_F(TesterCommandsTest, TeleportOnFootMovesTheWalker) {
    StartGame("2 teleport -20 70 180\n");
    Frames(0.5f);
    Tap("F");  // out of the tractor
    ASSERT_TRUE(main()->driver_exist);
    Frames(2.0f);
    const Transform& walker = main()->onFoot.driver->transform();
    EXPECT_NEAR(walker.position().x, -20.0f, 0.05f);
    EXPECT_NEAR(walker.position().z, 70.0f, 0.05f);
    EXPECT_NEAR(walker.position().y, 0.0f, 0.1f) << "feet on the ground";
    EXPECT_LT(AngleBetween(Yaw(walker), 180.0f), 1.0f);
    EXPECT_GT(glm::distance(main()->CurrentVehicle()->transform().position(), walker.position()), 20.0f)
        << "the tractor stays where it was left";
}

}  // namespace
}  // namespace furrow
