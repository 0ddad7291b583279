// The fleet on the real map: purchases, switching, wake and sleep, the driver on foot and
// the fuel point.
#include <algorithm>
#include <cmath>

#include "gameplay/buy_position.h"
#include "gameplay/gameplay_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/first_person_walker.h"
#include "platform/vehicle/engine_sound.h"
#include "platform/vehicle/wheel_collider.h"

namespace furrow {
namespace {

using Fleet = testing::GameplayWorld;

constexpr int kTractor1 = 1;
constexpr int kTrailer = 13;

bool WheelsOn(Vehicle& v) {
    const auto wheels = v.Wheels();
    return !wheels.empty() && std::all_of(wheels.begin(), wheels.end(), [](WheelCollider* w) { return w->enabled(); });
}
bool Sounding(Vehicle& v) { return v.soundController->playsounds; }

TEST_F(Fleet, ABoughtVehicleIsCurrentAtOnceAndSwitchingWakesOnlyTheNext) {
    ASSERT_EQ(main().vehicles.size(), 2u);
    Step(2.0f);  // the tractor's running sound is on
    EXPECT_TRUE(Kinematic(vehicle(1))) << "the parked combine sleeps from start-up";
    EXPECT_FALSE(WheelsOn(vehicle(1)));
    EXPECT_FALSE(Kinematic(vehicle(0)));

    ASSERT_TRUE(main().SpawnVehicle(kTractor1));
    ASSERT_EQ(main().vehicles.size(), 3u);
    EXPECT_EQ(main().currVehicle, 2);
    EXPECT_EQ(current().veh_id, kTractor1);
    BuyPosition& first = *main().map->spawnpoints_new_purchased[0];
    EXPECT_NEAR(glm::distance(current().transform().position(), first.transform().position() + glm::vec3(0, 1, 0)),
                0.0f, 1e-3f);
    Step(0.2f);
    EXPECT_FALSE(Kinematic(vehicle(0))) << "the vehicle driven before stays awake until the next switch";
    EXPECT_FALSE(Kinematic(current()));

    // The combine drives itself (it was set going while driven): switching keeps it awake but quiet.
    vehicle(1).auto_driving = true;
    vehicle(1).body()->isKinematic = false;
    vehicle(1).soundController->playsounds = true;
    main().SwitchActiveVehicle();  // the third wraps round to the first
    EXPECT_EQ(main().currVehicle, 0);
    EXPECT_FALSE(Kinematic(vehicle(0)));
    EXPECT_TRUE(WheelsOn(vehicle(0)));
    EXPECT_TRUE(Sounding(vehicle(0)));
    EXPECT_FALSE(Kinematic(vehicle(1)));
    EXPECT_FALSE(Sounding(vehicle(1)));
    EXPECT_TRUE(Kinematic(vehicle(2)));
    EXPECT_FALSE(WheelsOn(vehicle(2)));
    EXPECT_FALSE(Sounding(vehicle(2)));

    main().SwitchActiveVehicle();
    EXPECT_EQ(main().currVehicle, 1);
    EXPECT_EQ(vehicle(1).vehicleController->driverInput().handbrake, 0.0f);
    EXPECT_TRUE(Kinematic(vehicle(0)));
}

TEST_F(Fleet, APurchaseWithEveryPurchasePointBusyGoesToAClearStartPoint) {
    for (auto& point : main().map->spawnpoints_new_purchased) point->isBusy = true;
    const int money = Level::GetMoney();
    ASSERT_TRUE(main().SpawnVehicle(kTractor1));
    const glm::vec3 at = current().transform().position();
    for (auto& point : main().map->spawnpoints_new_purchased) {
        EXPECT_GT(glm::distance(at, point->transform().position()), 4.0f) << "not dropped onto a busy point";
    }
    for (size_t i = 0; i + 1 < main().vehicles.size(); ++i) {
        EXPECT_GT(glm::distance(at, main().vehicles[i]->transform().position()), 4.0f);
    }
    for (auto& machine : main().machineries) EXPECT_GT(glm::distance(at, machine->transform().position()), 4.0f);
    EXPECT_EQ(Level::GetMoney(), money) << "placing a machine is not paying for it";

    // With no room at all nothing is placed, and the caller hears so.
    main().map->spawnpoints_start.clear();
    const size_t machines = main().machineries.size();
    EXPECT_FALSE(main().SpawnVehicle(kTrailer));
    EXPECT_EQ(main().machineries.size(), machines);
    EXPECT_EQ(PluginsBridge::NoticesShown().back(), MainGameplay::kNoticeNoRoom);
}

TEST_F(Fleet, ABoughtTowedMachineRestsAtThePointsHeight) {
    const int driven = main().currVehicle;
    ASSERT_TRUE(main().SpawnVehicle(kTrailer));
    EXPECT_EQ(main().currVehicle, driven);
    const Trailer& plough = *main().machineries.back();
    EXPECT_EQ(plough.trailer_id, kTrailer);
    EXPECT_NEAR(plough.transform().position().y, main().map->spawnpoints_new_purchased[0]->transform().position().y,
                1e-3f);
}

TEST_F(Fleet, GettingOutNeedsAStandstillAndPlacesTheDriverBehindTheVehicle) {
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

TEST_F(Fleet, GettingInNeedsTheDriverWithinEightMetres) {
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

TEST_F(Fleet, TheWalkingScreenAndTheStateDumpFollowTheDriver) {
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

TEST_F(Fleet, ARefillNeedsMoreThanAThousandAndClosesFiveSecondsLater) {
    Vehicle& v = current();
    v.current_fuel_left = 10.0f;
    Level::SetMoney(1000);
    main().Refill();
    EXPECT_FALSE(main().fuelPoint.refilling);
    EXPECT_EQ(Level::GetMoney(), 1000);
    EXPECT_TRUE(PluginsBridge::NoticesShown().empty()) << "refused silently";

    Level::SetMoney(1001);
    main().Refill();
    EXPECT_TRUE(main().fuelPoint.refilling);
    EXPECT_EQ(Level::GetMoney(), 1);
    EXPECT_EQ(v.current_fuel_left, v.settings.fuel_tank_capacity);
    EXPECT_TRUE(main().fuelPoint.fuel_refill_audio->isPlaying());
    EXPECT_TRUE(main().fuelPoint.Panel_Fuel_Wait->isShown());
    EXPECT_EQ(Level::GetSavedOnce(), 0);

    Step(4.9f);
    EXPECT_TRUE(main().fuelPoint.refilling);
    Step(0.2f);
    EXPECT_FALSE(main().fuelPoint.refilling);
    EXPECT_FALSE(main().fuelPoint.Panel_Fuel_Wait->isShown());
    EXPECT_FALSE(main().fuelPoint.fuel_refill_audio->isPlaying());
    EXPECT_EQ(Level::GetSavedOnce(), 1) << "the world was saved";
    EXPECT_TRUE(main().show_fullad);
}

TEST_F(Fleet, StoppingTheEngineAtTheFuelPointBringsTheRefillOffer) {
    ASSERT_TRUE(current().engine_on);
    main().PointFuel();
    EXPECT_EQ(main().fuelPoint.current_point_id, 1);
    EXPECT_TRUE(main().fuelPoint.Panel_Fuel_0->isShown());
    EXPECT_FALSE(main().fuelPoint.Panel_Fuel_1->isShown());

    main().StartStopEngine(false);
    Frame();
    EXPECT_EQ(main().fuelPoint.current_point_id, 0);
    EXPECT_TRUE(main().fuelPoint.Panel_Fuel_1->isShown());
    EXPECT_TRUE(main().fuelPoint.Panel_Fuel_0->isHiding() || !main().fuelPoint.Panel_Fuel_0->isShown());
}

}  // namespace
}  // namespace furrow

namespace furrow {
namespace {

// Two machines parked on one purchase point, the trigger volume of the real map.
TEST_F(Fleet, APurchasePointStaysBusyUntilTheLastMachineLeavesIt) {
    BuyPosition& point = *main().map->spawnpoints_new_purchased[2];
    ASSERT_FALSE(point.isBusy);
    const glm::vec3 at = point.transform().position();
    for (int i = 0; i < 2; ++i) {
        Trailer& machine = *main().machineries[static_cast<size_t>(i)];
        machine.transform().SetPosition(at + glm::vec3(i == 0 ? -1.0f : 1.0f, 0.2f, 0.0f));
    }
    Step(0.1f);
    EXPECT_TRUE(point.isBusy);
    main().machineries[0]->transform().SetPosition(at + glm::vec3(40, 0.2f, 0));
    Step(0.1f);
    EXPECT_TRUE(point.isBusy) << "the other machine is still there";
    main().machineries[1]->transform().SetPosition(at + glm::vec3(-40, 0.2f, 0));
    Step(0.1f);
    EXPECT_FALSE(point.isBusy);
}

}  // namespace
}  // namespace furrow
