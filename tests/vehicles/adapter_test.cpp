// The drive adapter's input query: gear requests, the first-gear rule, units and steering.
#include <gtest/gtest.h>

#include "core/level.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/world.h"
#include "platform/vehicle/drivetrain.h"
#include "vehicles/vehicle.h"
#include "support/game_test.h"
#include "vehicles/vehicle_controller.h"

namespace furrow {
namespace {

// An adapter with its drivetrain and vehicle on one object, queried directly.
class AdapterTest : public testing::GameTest {
protected:
    // The base SetUp and NewWorld run first because the car is created in world_. The adapter is
    // added before the vehicle, so its vehicle pointer is set by hand once both exist.
    void SetUp() override {
        GameTest::SetUp();
        NewWorld();
        GameObject* go = world_->CreateGameObject("car");
        drivetrain_ = go->AddComponent<Drivetrain>();
        adapter_ = go->AddComponent<VehicleController>();
        vehicle_ = go->AddComponent<Vehicle>();
        adapter_->vehicle = vehicle_;
    }
    // Runs one 60 Hz input sample at a chosen speed without stepping the world. The drivetrain
    // takes metres per second, so 36 km/h goes in as 10.
    const VehicleInput& Query(float kmh = 0.0f) {
        drivetrain_->SetSpeed(kmh / 3.6f);
        return adapter_->Sample(1.0f / 60.0f, true);
    }

    Drivetrain* drivetrain_ = nullptr;
    VehicleController* adapter_ = nullptr;
    Vehicle* vehicle_ = nullptr;
};

// Gear 0 is reverse, 1 neutral and 2 first gear. With gas below 5 km/h the adapter asks for gear 2
// from neutral or from too high a gear; the later rows each break one condition and expect the
// current gear back.
TEST_F(AdapterTest, FirstGearRuleWhenPullingAway) {
    struct Case {
        const char* what;
        int gear;
        float kmh, gas;
        bool manual, cruise, reverseRequest;
        int expected;
    } cases[] = {
        {"neutral, gas at 4 km/h", 1, 4, 1, false, false, false, 2},
        {"high gear, gas at standstill", 5, 0, 1, false, false, false, 2},
        {"faster than 5 km/h keeps the gear", 5, 6, 1, false, false, false, 5},
        {"no gas keeps neutral", 1, 0, 0.05f, false, false, false, 1},
        {"manual gearbox", 1, 0, 1, true, false, false, 1},
        {"cruise control on", 3, 3, 1, false, true, false, 3},
        {"reverse requested stays in reverse", 0, 0, 1, false, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one adapter, so each row writes every setting again. Otherwise the manual
        // flag of the fifth row would still hold in the cruise control row and hide what that row
        // checks.
        drivetrain_->gear = c.gear;
        adapter_->settings.manual = c.manual;
        vehicle_->aids.cruiseControl = c.cruise;
        // A pending 0 is a request for reverse, which must win over the first-gear rule; the other
        // rows leave the request at neutral.
        adapter_->gear_to_change = c.reverseRequest ? 0 : 1;
        adapter_->ChangeDriverInput([&c](DriverInput& in) { in.throttle = c.gas; });
        EXPECT_EQ(Query(c.kmh).targetGear, c.expected);
    }
}

TEST_F(AdapterTest, GearRequestIsReturnedOnceUnlessHeld) {
    // At 20 km/h the first-gear rule does not apply, so the 2 can come only from GearForward. That
    // request clears changed_gear, and the sample that returns it sets the flag again. The next
    // sample therefore reports the drivetrain's own gear 4.
    drivetrain_->gear = 4;
    adapter_->GearForward();
    EXPECT_FALSE(adapter_->changed_gear);
    EXPECT_EQ(Query(20).targetGear, 2);
    EXPECT_TRUE(adapter_->changed_gear);
    EXPECT_EQ(Query(20).targetGear, 4) << "the automatic gearbox is free again";

    adapter_->settings.realmode = true;
    adapter_->GearReverse();
    EXPECT_EQ(Query(0).targetGear, 0);
    EXPECT_EQ(Query(0).targetGear, 0) << "realmode holds the requested gear";
}

TEST_F(AdapterTest, ManualShiftsStayInsideTheGearbox) {
    // Gear numbers start at reverse, so the top index is one less than the count.
    const int top = drivetrain_->numberOfGears() - 1;
    drivetrain_->gear = top;
    adapter_->ManualUp();
    // A set changed_gear means that no request is waiting, so a shift past either end was dropped
    // and not queued.
    EXPECT_TRUE(adapter_->changed_gear) << "no gear above the top one";
    drivetrain_->gear = 0;
    adapter_->ManualDown();
    EXPECT_TRUE(adapter_->changed_gear) << "nothing below reverse";
    // A manual shift asks for the gear next to the drivetrain's current one: 1 down gives 0, and 2
    // up gives 3.
    drivetrain_->gear = 1;
    adapter_->ManualDown();
    EXPECT_EQ(adapter_->gear_to_change, 0);
    drivetrain_->gear = 2;
    adapter_->ManualUp();
    EXPECT_EQ(adapter_->gear_to_change, 3);
}

TEST_F(AdapterTest, MilesChangeOnlyTheDisplaySpeed) {
    // The display speed is km/h times 0.62, so 100 reads as 62, while vehicleSpeed_Km keeps the
    // real value for the rules.
    adapter_->mph = 1;
    Query(100);
    EXPECT_NEAR(adapter_->vehicleSpeed_Km, 100.0f, 0.01f);
    EXPECT_NEAR(adapter_->vehicleSpeed, 62.0f, 0.01f);
    // The first-gear threshold is in km/h: 7 km/h shows as 4.3 mph but is not "pulling away".
    drivetrain_->gear = 4;
    // Full gas makes speed the deciding condition. If the rule compared the displayed 4.3 with 5,
    // it would answer gear 2 here.
    adapter_->ChangeDriverInput([](DriverInput& in) { in.throttle = 1.0f; });
    EXPECT_EQ(Query(7).targetGear, 4);
}

TEST_F(AdapterTest, TiltSteeringWeakensWithSpeed) {
    // With sensitivity 1 the result shows the speed effect alone: a tilt of 0.6 passes whole at
    // standstill and is halved to 0.3 at 200 km/h. Sensitivity then multiplies that, 0.3 times 1.5
    // giving 0.45.
    adapter_->steerSensitivity = 1.0f;
    Query(0);
    EXPECT_NEAR(adapter_->TiltSteering(0.6f), 0.6f, 1e-4f);
    Query(200);  // the tilt reads the speed the last physics step measured
    EXPECT_NEAR(adapter_->TiltSteering(0.6f), 0.3f, 1e-4f);
    adapter_->steerSensitivity = 1.5f;
    EXPECT_NEAR(adapter_->TiltSteering(0.6f), 0.45f, 1e-4f);
}

TEST_F(AdapterTest, SmoothingTimesFollowTheDrivingModeAndPedals) {
    // A throttle time unlike the other expected values shows whether the setting was passed on or
    // replaced by 0, as slider pedals require.
    adapter_->settings.throttleTime = 0.3f;
    struct Case {
        int mode, sliders;
        float steerTime, steerRelease, throttleTime;
    } cases[] = {{1, 0, 2, 1, 0.3f}, {0, 0, 0, 0, 0.3f}, {2, 0, 0, 0, 0.3f}, {3, 1, 0, 0, 0}, {1, 1, 2, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " sliders " << c.sliders);
        // Mode and pedals are static state on Level. Set both before RefreshSteeringMode, which
        // carries them into the smoothing times; steering depends on the mode and throttle on the
        // pedals.
        Level::SetDrivingMode(c.mode);
        Level::SetSliderPedals(c.sliders);
        adapter_->RefreshSteeringMode();
        EXPECT_FLOAT_EQ(adapter_->smoothing.steerTime, c.steerTime);
        EXPECT_FLOAT_EQ(adapter_->smoothing.steerReleaseTime, c.steerRelease);
        EXPECT_FLOAT_EQ(adapter_->smoothing.throttleTime, c.throttleTime);
    }
}

}  // namespace
}  // namespace furrow
