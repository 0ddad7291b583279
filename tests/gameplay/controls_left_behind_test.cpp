// The vehicle the player leaves (for another one, or on foot) lets go of everything the
// player held: it does not drive off when woken again, and its horn does not sound on.
#include "support/gameplay_test.h"

namespace furrow::testing {
namespace {

class ControlsLeftBehind : public RunningGame {
protected:
    void SetUp() override {
        RunningGame::SetUp();
        tractor_ = &current();
    }
    // W, D and the horn held down, the tractor still at walking pace.
    void HoldEverything() {
        for (const char* key : {"W", "D", "B"}) Input::FeedKey(key, true);
        Step(0.2f);
        ASSERT_GT(Asked().throttle, 0.0f);
        ASSERT_GT(Asked().steer, 0.0f);
        ASSERT_TRUE(tractor_->lamps.sound_horn->isPlaying());
    }
    void LetGoOfEverything() {
        for (const char* key : {"W", "D", "B"}) Input::FeedKey(key, false);
    }
    const DriverInput& Asked() { return tractor_->vehicleController->driverInput(); }
    void ExpectLetGo() {
        EXPECT_EQ(Asked().throttle, 0.0f);
        EXPECT_EQ(Asked().brake, 0.0f);
        EXPECT_EQ(Asked().steer, 0.0f);
        EXPECT_EQ(Asked().clutch, 0.0f);
        EXPECT_FALSE(tractor_->lamps.sound_horn->isPlaying());
    }
    Vehicle* tractor_ = nullptr;
};

TEST_F(ControlsLeftBehind, SwitchingToAnotherVehicle) {
    HoldEverything();
    main().SwitchActiveVehicle();
    ExpectLetGo();
    LetGoOfEverything();
    Step(0.5f);
    main().SwitchActiveVehicle();  // back to the tractor: it wakes standing
    Step(1.5f);
    EXPECT_LT(tractor_->SpeedKmh(), 1.0f) << "no lurch when woken";
}

TEST_F(ControlsLeftBehind, GettingOut) {
    HoldEverything();
    Tap("F");
    ASSERT_TRUE(main().driver_exist);
    ExpectLetGo();
    LetGoOfEverything();
    Step(0.5f);
    Tap("F");  // back in, nothing held
    ASSERT_FALSE(main().driver_exist);
    Step(1.5f);
    EXPECT_LT(tractor_->SpeedKmh(), 1.0f) << "no lurch when back in";
}

TEST_F(ControlsLeftBehind, ABoughtVehicleTakingOver) {
    HoldEverything();
    ASSERT_TRUE(main().SpawnVehicle(1));  // a second tractor, driven at once
    ASSERT_NE(&current(), tractor_);
    ExpectLetGo();
    LetGoOfEverything();
    Step(1.5f);
    EXPECT_LT(tractor_->SpeedKmh(), 4.0f) << "the one left behind stays awake and rolls out, it does not drive on";
}

}  // namespace
}  // namespace furrow::testing
