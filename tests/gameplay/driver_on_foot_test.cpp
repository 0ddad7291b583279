// The driver on foot in the real gameplay scene: getting out beside the vehicle at a
// standstill, walking and looking, and getting back in within reach.
#include <cmath>

#include "platform/app/dump_value.h"
#include "platform/physics/box_collider.h"
#include "vehicles/vehicle_cameras.h"
#include "platform/input/input.h"
#include "platform/physics/first_person_walker.h"
#include "support/gameplay_test.h"

namespace furrow::testing {
namespace {

using DriverOnFootTest = RunningGame;

// The driver steps out by the cab door, on the vehicle's left whichever way it faces, just
// clear of its body and on the ground; with something parked against that door, behind it.
TEST_F(DriverOnFootTest, GettingOutPlacesTheDriverByTheDoorClearOfTheBody) {
    struct Case {
        const char* what;
        int vehicle;        // 0 the tractor, 1 the combine
        float yaw;
        bool blockedLeft;   // the other machine parked against the driver's door
        bool behind;        // where the driver is expected: behind, else by the left door
    };
    const Case cases[] = {
        {"tractor facing +z", 0, 0.0f, false, false},
        {"tractor facing -z", 0, 180.0f, false, false},
        {"tractor facing +x", 0, 90.0f, false, false},
        {"combine", 1, 0.0f, false, false},
        {"tractor with the combine at its door", 0, 0.0f, true, true},
    };
    const glm::vec3 yard(-24.0f, 0.05f, 12.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (main().currVehicle != c.vehicle) main().SwitchActiveVehicle();
        Vehicle& v = current();
        Vehicle& other = vehicle(1 - c.vehicle);
        const glm::quat facing = glm::angleAxis(glm::radians(c.yaw), glm::vec3(0, 1, 0));
        v.transform().SetPositionAndRotation(yard, facing);
        // The other machine parked against the left door with half a metre to spare, or far off.
        const glm::vec3 left = facing * glm::vec3(-1.0f, 0.0f, 0.0f);
        const glm::vec3 parked = c.blockedLeft ? yard + left * 2.65f : yard + glm::vec3(0, 0, 40);
        other.transform().SetPositionAndRotation(parked, facing);
        Step(1.0f);  // both stand on their wheels

        Tap("F");
        ASSERT_TRUE(main().driver_exist);
        Transform& walker = main().onFoot.driver->transform();
        const BoxCollider& body = *v.GetComponentInChildren<BoxCollider>();
        const glm::vec3 half = body.size * 0.5f;
        const Transform& eye = *v.GetComponent<VehicleCameras>()->interiorCamera;
        const float door = v.transform().InverseTransformPoint(eye.position()).z;
        const glm::vec3 at = v.transform().InverseTransformPoint(walker.position());
        if (c.behind) {
            EXPECT_NEAR(at.x, 0.0f, 0.05f);
            EXPECT_LT(at.z, body.center.z - half.z - 0.3f) << "clear of the body";
            EXPECT_GT(at.z, body.center.z - half.z - 1.0f) << "close behind it";
        } else {
            EXPECT_NEAR(at.z, door, 0.05f) << "level with the door";
            EXPECT_LT(at.x, -half.x - 0.3f) << "clear of the body, on its left";
            EXPECT_GT(at.x, -half.x - 1.0f) << "close beside it";
        }
        EXPECT_NEAR(walker.position().y, yard.y, 0.1f) << "on the yard's ground";
        EXPECT_TRUE(Kinematic(v));
        const glm::vec3 placed = walker.position();
        Step(0.5f);
        EXPECT_LT(glm::distance(walker.position(), placed), 0.1f) << "stands where placed, not pushed out of anything";

        walker.SetPosition(v.transform().position() + left * 3.0f);
        Tap("F");
        ASSERT_FALSE(main().driver_exist);
    }
}

TEST_F(DriverOnFootTest, AtWalkingPaceOrFasterTheDriverStaysIn) {
    current().vehicleController->vehicleSpeed_Km = 3.0f;
    main().PlayerGetOut();
    EXPECT_FALSE(main().driver_exist);
    EXPECT_FALSE(main().onFoot.driver);
}

TEST_F(DriverOnFootTest, GettingInNeedsTheDriverWithinEightMetres) {
    Vehicle& v = current();
    v.vehicleController->vehicleSpeed_Km = 0.0f;
    main().PlayerGetOut();
    ASSERT_TRUE(main().driver_exist);
    main().PlayerGetOut();  // already out: nothing new
    EXPECT_EQ(world_->FindObjectsOfType<FirstPersonWalker>().size(), 1u);
    Step(0.5f);  // the walker settles on the ground

    GameObject& walker = *main().onFoot.driver;
    const glm::vec3 away = glm::normalize(walker.transform().position() - v.transform().position());
    walker.transform().SetPosition(v.transform().position() + away * 8.01f);
    main().PlayerGetIn();
    EXPECT_TRUE(main().driver_exist) << "8 m is too far";
    walker.transform().SetPosition(v.transform().position() + away * 7.9f);
    main().PlayerGetIn();
    EXPECT_FALSE(main().driver_exist);
    EXPECT_FALSE(Kinematic(v));
    Frame();
    EXPECT_FALSE(main().onFoot.driver) << "the walker is gone";
    EXPECT_TRUE(world_->FindObjectsOfType<FirstPersonWalker>().empty());
}

TEST_F(DriverOnFootTest, TheWalkingScreenAndTheStateDumpFollowTheDriver) {
    current().vehicleController->vehicleSpeed_Km = 0.0f;
    main().PlayerGetOut();
    EXPECT_TRUE(main().onFoot.Panel_Walking_Left->isShown());
    EXPECT_TRUE(main().onFoot.Panel_Walking_Right->isShown());
    DumpValue game = DumpValue::Object();
    main().WriteState(game);
    EXPECT_EQ(game.Get("driver_exist")->ToJson(0), "true");
    ASSERT_NE(game.Get("driver_position"), nullptr);
    EXPECT_EQ(game.Get("current_point_id")->ToJson(0), "0");
    EXPECT_EQ(game.Get("refilling")->ToJson(0), "false");

    // Looking: the head pitch stays within 30 degrees whatever the stick does.
    main().onFoot.joystick_right->SetDeflection({0.0f, -1.0f});
    Step(1.0f);
    EXPECT_FLOAT_EQ(main().onFoot.rotateVertical, 30.0f);
    main().onFoot.joystick_right->SetDeflection({1.0f, 0.0f});
    const float yaw = main().onFoot.driver->transform().eulerAngles().y;
    Frame();
    EXPECT_NEAR(std::fmod(main().onFoot.driver->transform().eulerAngles().y - yaw + 360.0f, 360.0f), 1.0f, 1e-3f);
    EXPECT_NEAR(main().onFoot.driver_fps_script->target->eulerAngles().x, 30.0f, 1e-3f);
}

// A person's pace, a run with Shift, and turning by the clock: the same at 170 frames a
// second as at 60.
TEST_F(DriverOnFootTest, TheDriverWalksRunsAndTurnsAtTheSameRatesAtAnyFrameRate) {
    for (const float fps : {170.0f, 60.0f}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(fps)) + " frames a second");
        const float dt = 1.0f / fps;
        const auto hold = [&](std::initializer_list<const char*> keys, float seconds) {
            for (const char* key : keys) Input::FeedKey(key, true);
            for (int frame = 0; frame < static_cast<int>(seconds * fps + 0.5f); ++frame) {
                Input::BeginFrame();
                world_->Step(dt);
            }
            for (const char* key : keys) Input::FeedKey(key, false);
            Input::BeginFrame();
            world_->Step(dt);
        };
        current().vehicleController->vehicleSpeed_Km = 0.0f;
        Tap("F");
        ASSERT_TRUE(main().driver_exist);
        Step(0.5f);  // on its feet
        Transform& walker = main().onFoot.driver->transform();

        const float yaw = walker.eulerAngles().y;
        hold({"Left"}, 1.0f);  // away from the vehicle, to the open yard
        EXPECT_NEAR(std::fmod(yaw - walker.eulerAngles().y + 360.0f, 360.0f), 90.0f, 2.0f) << "degrees in a second";

        const auto walked = [&](std::initializer_list<const char*> keys) {
            const glm::vec3 from = walker.position();
            hold(keys, 2.0f);
            Step(0.3f);  // stops
            const glm::vec3 d = walker.position() - from;
            return glm::length(glm::vec2(d.x, d.z)) / 2.0f;
        };
        EXPECT_NEAR(walked({"W"}), 1.4f, 0.2f) << "m/s walking";
        EXPECT_NEAR(walked({"Left Shift", "W"}), 4.0f, 0.4f) << "m/s running";

        // Back in for the next frame rate, the driver brought within reach.
        walker.SetPosition(current().transform().position() + glm::vec3(-2.5f, 0.0f, 0.0f));
        Tap("F");
        Frame();
        ASSERT_FALSE(main().driver_exist);
    }
}

}  // namespace
}  // namespace furrow::testing
