// The fleet on the real map: purchases, switching, wake and sleep, the driver on foot and
// the fuel point.
#include <algorithm>
#include <cmath>

#include "gameplay/buy_position.h"
#include "support/gameplay_test.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/first_person_walker.h"
#include "platform/vehicle/engine_sound.h"
#include "platform/vehicle/wheel_collider.h"

namespace furrow {
namespace {

using FleetTest = testing::RunningGame;

// Buys, switches and moves the machines of the starting fleet and checks which of them are awake,
// where they stand and who is driving. Sleep is read from three signs: a kinematic body, disabled
// wheel colliders and the playsounds flag. Purchases go through SpawnVehicle, which adds to the
// vehicles or to the machineries and depends on the busy flags of the purchase points. Where a
// test moves a machine or the driver by hand, it steps the world before checking what the game
// made of it.
constexpr int kTractor1 = 1;
// SpawnVehicle takes this id as well, but the machine joins the machineries and the current
// vehicle stays the same.
constexpr int kTrailer = 13;

bool WheelsOn(Vehicle& v) {
    const auto wheels = v.Wheels();
    // The check for an empty list is needed because all_of is true for an empty range, which would
    // report a vehicle without wheels as awake.
    return !wheels.empty() && std::all_of(wheels.begin(), wheels.end(), [](WheelCollider* w) { return w->enabled(); });
}
bool Sounding(Vehicle& v) { return v.soundController->playsounds; }

TEST_F(FleetTest, ABoughtVehicleIsCurrentAtOnceAndSwitchingWakesOnlyTheNext) {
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
    // A driven vehicle is set down 1 m above the point. This is checked before any step, while
    // gravity has not yet moved it.
    EXPECT_NEAR(glm::distance(current().transform().position(), first.transform().position() + glm::vec3(0, 1, 0)),
                0.0f, 1e-3f);
    Step(0.2f);
    EXPECT_FALSE(Kinematic(vehicle(0))) << "the vehicle driven before stays awake until the next switch";
    EXPECT_FALSE(Kinematic(current()));

    // The combine drives itself (it was set going while driven): switching keeps it awake but quiet.
    vehicle(1).auto_driving = true;
    // The combine has slept since start-up, so its body and sound are switched on by hand to match
    // a machine left while driving itself.
    vehicle(1).body()->isKinematic = false;
    vehicle(1).soundController->playsounds = true;
    // Index 2 is the last of three, so the next one is 0.
    main().SwitchActiveVehicle();  // the third wraps round to the first
    EXPECT_EQ(main().currVehicle, 0);
    EXPECT_FALSE(Kinematic(vehicle(0)));
    EXPECT_TRUE(WheelsOn(vehicle(0)));
    EXPECT_TRUE(Sounding(vehicle(0)));
    EXPECT_FALSE(Kinematic(vehicle(1)));
    EXPECT_FALSE(Sounding(vehicle(1)));
    // The bought tractor was current until the switch and does not drive itself, so unlike the
    // combine it goes to sleep.
    EXPECT_TRUE(Kinematic(vehicle(2)));
    EXPECT_FALSE(WheelsOn(vehicle(2)));
    EXPECT_FALSE(Sounding(vehicle(2)));

    main().SwitchActiveVehicle();
    EXPECT_EQ(main().currVehicle, 1);
    EXPECT_EQ(vehicle(1).vehicleController->driverInput().handbrake, 0.0f);
    EXPECT_TRUE(Kinematic(vehicle(0)));
}

TEST_F(FleetTest, APurchaseWithEveryPurchasePointBusyGoesToAClearStartPoint) {
    // No frame runs between setting the flags and the purchase, so the points have no chance to
    // work out their state again.
    for (auto& point : main().map->spawnpoints_new_purchased) point->isBusy = true;
    const int money = Level::GetMoney();
    ASSERT_TRUE(main().SpawnVehicle(kTractor1));
    const glm::vec3 at = current().transform().position();
    for (auto& point : main().map->spawnpoints_new_purchased) {
        EXPECT_GT(glm::distance(at, point->transform().position()), 4.0f) << "not dropped onto a busy point";
    }
    // The bound leaves out the last entry, which is the new vehicle itself and would be at
    // distance 0.
    for (size_t i = 0; i + 1 < main().vehicles.size(); ++i) {
        EXPECT_GT(glm::distance(at, main().vehicles[i]->transform().position()), 4.0f);
    }
    for (auto& machine : main().machineries) EXPECT_GT(glm::distance(at, machine->transform().position()), 4.0f);
    EXPECT_EQ(Level::GetMoney(), money) << "placing a machine is not paying for it";

    // With no room at all nothing is placed, and the caller hears so.
    main().map->spawnpoints_start.clear();
    // The purchase points are still marked busy and the start points are gone, so no place is
    // left; the count shows that a refused purchase adds nothing.
    const size_t machines = main().machineries.size();
    EXPECT_FALSE(main().SpawnVehicle(kTrailer));
    EXPECT_EQ(main().machineries.size(), machines);
    EXPECT_EQ(PluginsBridge::NoticesShown().back(), MainGameplay::kNoticeNoRoom);
}

TEST_F(FleetTest, ABoughtTowedMachineRestsAtThePointsHeight) {
    const int driven = main().currVehicle;
    ASSERT_TRUE(main().SpawnVehicle(kTrailer));
    EXPECT_EQ(main().currVehicle, driven);
    const Trailer& plough = *main().machineries.back();
    EXPECT_EQ(plough.trailer_id, kTrailer);
    // A towed machine is set at the point's own height, without the 1 m that a driven vehicle
    // gets.
    EXPECT_NEAR(plough.transform().position().y, main().map->spawnpoints_new_purchased[0]->transform().position().y,
                1e-3f);
}

// Two machines parked on one purchase point, the trigger volume of the real map.
TEST_F(FleetTest, APurchasePointStaysBusyUntilTheLastMachineLeavesIt) {
    BuyPosition& point = *main().map->spawnpoints_new_purchased[2];
    ASSERT_FALSE(point.isBusy);
    const glm::vec3 at = point.transform().position();
    for (int i = 0; i < 2; ++i) {
        Trailer& machine = *main().machineries[static_cast<size_t>(i)];
        // One metre to either side of the centre keeps both machines within the same trigger
        // volume.
        machine.transform().SetPosition(at + glm::vec3(i == 0 ? -1.0f : 1.0f, 0.2f, 0.0f));
    }
    // Moving a machine does not change the flag at once; the point learns of it in the frames that
    // follow.
    Step(0.1f);
    EXPECT_TRUE(point.isBusy);
    main().machineries[0]->transform().SetPosition(at + glm::vec3(40, 0.2f, 0));
    Step(0.1f);
    // A flag simply cleared by the first machine to leave would fail here; the point has to keep
    // track of who remains.
    EXPECT_TRUE(point.isBusy) << "the other machine is still there";
    main().machineries[1]->transform().SetPosition(at + glm::vec3(-40, 0.2f, 0));
    Step(0.1f);
    EXPECT_FALSE(point.isBusy);
}

// The wheels drawn stay on a machine asleep from the start, and go with one moved in its sleep.
TEST_F(FleetTest, ASleepingVehicleKeepsItsWheelsUnderIt) {
    const auto wheelsUnder = [](Vehicle& v) {
        const auto wheels = v.Wheels();
        return !wheels.empty() && std::all_of(wheels.begin(), wheels.end(), [&](WheelCollider* w) {
                   // Five metres takes in the wheels of a large machine, yet is far less than the
                   // 30 m move below, so wheels left behind would be found out.
                   return glm::distance(w->wheelCenter(), v.transform().position()) < 5.0f;
               });
    };
    Vehicle& combine = vehicle(1);
    ASSERT_TRUE(Kinematic(combine));
    EXPECT_TRUE(wheelsUnder(combine)) << "asleep since start-up";

    // Switching on to the combine is what puts the tractor to sleep.
    main().SwitchActiveVehicle();
    Step(0.5f);
    Vehicle& tractor = vehicle(0);
    ASSERT_TRUE(Kinematic(tractor));
    tractor.transform().SetPosition(tractor.transform().position() + glm::vec3(30.0f, 0.0f, 0.0f));
    Step(0.1f);
    EXPECT_TRUE(wheelsUnder(tractor)) << "moved while asleep";
}

// On foot, F by another machine of the fleet gets into that one: a switch, with its tutorial step.
TEST_F(FleetTest, OnFootFByAnotherMachineGetsIntoIt) {
    // Starting at step 6 lets the change to step 7 show that getting into the combine counted as
    // the switch.
    Level::SetTutorial(6);
    Vehicle& tractor = vehicle(0);
    Vehicle& combine = vehicle(1);
    Tap("F");
    ASSERT_TRUE(main().driver_exist);
    // This reference holds while the driver is out: getting in removes the walker, as the last
    // check shows, so it must not be used after that.
    Transform& walker = main().onFoot.driver->transform();

    // Too far from either: F does nothing.
    walker.SetPosition(combine.transform().position() + glm::vec3(-9.0f, 0.0f, 0.0f));
    Step(0.3f);
    Tap("F");
    EXPECT_TRUE(main().driver_exist);

    // Four metres from the combine is within reach, where nine was not.
    walker.SetPosition(combine.transform().position() + glm::vec3(-4.0f, 0.0f, 0.0f));
    Step(0.3f);
    Tap("F");
    ASSERT_FALSE(main().driver_exist);
    // Addresses are compared, so it must be this very machine and not another of its kind.
    EXPECT_EQ(&current(), &combine);
    EXPECT_EQ(Level::GetTutorial(), 7);
    Step(0.5f);
    EXPECT_TRUE(Kinematic(tractor)) << "the tractor left behind sleeps";
    EXPECT_FALSE(WheelsOn(tractor));
    EXPECT_FALSE(Kinematic(combine));
    EXPECT_TRUE(WheelsOn(combine));
    EXPECT_EQ(combine.vehicleController->driverInput().handbrake, 0.0f);
    EXPECT_TRUE(main().display.Panel_Right->isShown()) << "the driving screen is back";
    EXPECT_TRUE(world_->FindObjectsOfType<FirstPersonWalker>().empty());
}

}  // namespace
}  // namespace furrow
