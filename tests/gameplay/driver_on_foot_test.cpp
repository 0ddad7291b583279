// The driver on foot in the real gameplay scene: getting out beside the vehicle at a
// standstill, walking and looking, and getting back in within reach.
#include <cmath>

#include "platform/app/dump_value.h"
#include "platform/physics/first_person_walker.h"
#include "support/gameplay_test.h"

namespace furrow::testing {
namespace {

using DriverOnFootTest = RunningGame;

TEST_F(DriverOnFootTest, GettingOutNeedsAStandstillAndPlacesTheDriverBehindTheVehicle) {
    struct Case {
        float yaw;
        float speedKmh;
        bool out;
        glm::vec3 offset;
    };
    const Case cases[] = {
        {0.0f, 2.9f, true, {0, 0, -4}},
        {180.0f, 0.0f, true, {-2, 0, -4}},
        {0.0f, 3.0f, false, {}},
    };
    for (const Case& c : cases) {
        Vehicle& v = current();
        v.transform().SetEulerAngles(glm::vec3(0, c.yaw, 0));
        v.vehicleController->vehicleSpeed_Km = c.speedKmh;
        main().PlayerGetOut();
        ASSERT_EQ(main().driver_exist, c.out) << "yaw " << c.yaw << " at " << c.speedKmh << " km/h";
        if (!c.out) {
            EXPECT_FALSE(main().onFoot.driver);
            continue;
        }
        const glm::vec3 offset = main().onFoot.driver->transform().position() - v.transform().position();
        EXPECT_NEAR(offset.x, c.offset.x, 1e-3f);
        EXPECT_NEAR(offset.z, c.offset.z, 1e-3f);
        EXPECT_NEAR(main().onFoot.driver->transform().position().y, 0.0f, 0.05f) << "on the yard's ground";
        EXPECT_TRUE(Kinematic(v));
        main().PlayerGetIn();
        Frame();
        ASSERT_FALSE(main().driver_exist);
    }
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
    walker.transform().SetPosition(v.transform().position() + away * 8.0f);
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

}  // namespace
}  // namespace furrow::testing
