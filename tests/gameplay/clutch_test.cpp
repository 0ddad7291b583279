// The driving mode with a clutch, as a player drives it: the clutch key or a controller's
// clutch axis pulls away, and an engine stalled in gear stops with the fail sound and burns
// no more fuel.
#include "platform/audio/audio_source.h"
#include "platform/vehicle/drivetrain.h"
#include "support/gameplay_test.h"

namespace furrow::testing {
namespace {

class ClutchMode : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        Level::SetDrivingMode(3);
        EnterAndWaitForGo();
        Step(0.7f);  // past the opening sequence: the engine runs
    }
    static bool Running(Vehicle& v) { return v.engine_on && v.drivetrain()->engineRunning(); }
};

TEST_F(ClutchMode, PlayBeginsWithTheEngineRunning) {
    Step(1.0f);
    EXPECT_TRUE(Running(current())) << "no stall before the player has touched the clutch";
}

struct PullAwayCase {
    const char* what;
    bool key;  // the clutch key, else the controller's axis
};

class ClutchPullAway : public ClutchMode, public ::testing::WithParamInterface<PullAwayCase> {};

TEST_P(ClutchPullAway, LettingTheClutchUpWithTheThrottleOpenPullsAway) {
    const bool key = GetParam().key;
    key ? Input::FeedKey("Left Shift", true) : Input::FeedAxis("Clutch", 1.0f);
    Step(0.2f);
    Input::FeedKey("W", true);  // first gear goes in at once with the pedal down
    Step(0.5f);
    if (key) {
        Input::FeedKey("Left Shift", false);  // the pedal comes up over a second
    } else {
        for (int i = 60; i >= 0; --i) {
            Input::FeedAxis("Clutch", static_cast<float>(i) / 60.0f);
            Frame();
        }
    }
    Step(3.0f);
    EXPECT_TRUE(Running(current()));
    EXPECT_GT(current().SpeedKmh(), 5.0f);
}

INSTANTIATE_TEST_SUITE_P(Pedals, ClutchPullAway,
                         ::testing::Values(PullAwayCase{"Key", true}, PullAwayCase{"ControllerAxis", false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(ClutchMode, AnEngineStalledInGearStopsWithTheFailSoundAndBurnsNoFuel) {
    Vehicle& tractor = current();
    Input::FeedKey("Left Shift", true);
    Step(0.2f);
    Tap("PageUp");  // first gear, standing, no throttle
    Step(0.2f);
    ASSERT_EQ(tractor.drivetrain()->gear, 2);
    Input::FeedKey("Left Shift", false);
    Step(2.0f);
    EXPECT_FALSE(tractor.engine_on) << "stalled";
    EXPECT_FALSE(tractor.drivetrain()->engineRunning());
    EXPECT_TRUE(tractor.sound_start_fail->isPlaying());
    const float fuel = tractor.current_fuel_left;
    Step(10.0f);
    EXPECT_EQ(tractor.current_fuel_left, fuel) << "a stalled engine burns nothing";
}

}  // namespace
}  // namespace furrow::testing
