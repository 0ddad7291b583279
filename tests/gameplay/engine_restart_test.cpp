// An engine switched off and on again at once, standing or on the move, drives again: with W
// held the tractor picks up speed within two seconds.
#include <algorithm>

#include "gameplay/gameplay_tester_hooks.h"
#include "platform/vehicle/drivetrain.h"
#include "support/gameplay_test.h"

namespace furrow::testing {
namespace {

struct RestartCase {
    float gap;        // s between switching off and pressing W
    float movingKmh;  // speed when switched off
};

class EngineRestart : public RunningGame, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(EngineRestart, WithWHeldTheSpeedRisesWithinTwoSeconds) {
    const RestartCase& c = GetParam();
    Vehicle& tractor = current();
    // On the main road, heading north with a long way clear ahead (the yard is fenced).
    ASSERT_TRUE(main().GetComponent<GameplayTesterHooks>()->Teleport(90.0f, -250.0f, 0.0f).empty());
    Step(0.5f);
    if (c.movingKmh > 0.0f) {
        Input::FeedKey("W", true);
        for (int i = 0; i < 900 && tractor.SpeedKmh() < c.movingKmh; ++i) Frame();
        ASSERT_GE(tractor.SpeedKmh(), c.movingKmh);
        Input::FeedKey("W", false);
    }
    Tap("I");
    ASSERT_FALSE(tractor.engine_on);
    Step(c.gap);
    Input::FeedKey("W", true);
    Frame();
    EXPECT_TRUE(tractor.engine_on);
    float slowest = tractor.SpeedKmh();
    for (int i = 0; i < 60; ++i) {
        Frame();
        slowest = std::min(slowest, tractor.SpeedKmh());
    }
    Step(1.0f);
    EXPECT_TRUE(tractor.drivetrain()->engineRunning()) << "the engine runs, not only its switch";
    EXPECT_GT(tractor.SpeedKmh(), slowest + 2.0f) << "the tractor picks up speed";
}

INSTANTIATE_TEST_SUITE_P(Gaps, EngineRestart,
                         ::testing::Values(RestartCase{0.05f, 0.0f}, RestartCase{0.3f, 0.0f}, RestartCase{1.5f, 0.0f},
                                           RestartCase{0.05f, 35.0f}, RestartCase{0.3f, 35.0f},
                                           RestartCase{1.5f, 35.0f}),
                         [](const auto& info) {
                             return std::string(info.param.movingKmh > 0.0f ? "AtSpeed" : "Standing") + "After" +
                                    std::to_string(static_cast<int>(info.param.gap * 1000.0f)) + "ms";
                         });

}  // namespace
}  // namespace furrow::testing
