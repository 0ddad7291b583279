// The farmyard's fence in the real gameplay scene: a tractor driven at it stops where its
// posts and rails stand, and drives on through the gates and along the fence untouched.
#include <cctype>
#include <string>

#include "gameplay/gameplay_tester_hooks.h"
#include "support/gameplay_test.h"

namespace furrow::testing {
namespace {

struct FenceCase {
    const char* what;
    glm::vec2 start;  // world x, z
    float yaw;
    // Where the tractor's centre must end: past `reach` along its heading (it got that far),
    // and, when it meets the fence, short of `fence` (it did not get through).
    float reach;
    bool stopped;
    float fence;
};

class YardFence : public RunningGame, public ::testing::WithParamInterface<FenceCase> {};

// Distance along the heading, so one rule serves every direction.
float Along(const glm::vec3& p, float yaw) {
    const float a = glm::radians(yaw);
    return p.x * std::sin(a) + p.z * std::cos(a);
}

TEST_P(YardFence, StopsTheTractorOnlyWhereItStands) {
    const FenceCase& c = GetParam();
    const std::string refused = main().GetComponent<GameplayTesterHooks>()->Teleport(c.start.x, c.start.y, c.yaw);
    ASSERT_TRUE(refused.empty()) << refused;
    Step(1.0f);
    Input::FeedKey("W", true);
    Step(9.0f);
    Input::FeedKey("W", false);
    Step(1.0f);
    const float reached = Along(current().transform().position(), c.yaw);
    RecordProperty("reached", std::to_string(reached));
    EXPECT_GT(reached, c.reach) << c.what << ": stopped short, before anything the player can see";
    if (c.stopped) {
        EXPECT_LT(reached, c.fence) << c.what << ": went through the fence";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Map0, YardFence,
    ::testing::Values(
        // Heading west, x falls: "along" is -x.
        FenceCase{"the west fence's rails", {-40.0f, 10.0f}, 270.0f, 51.0f, true, 55.0f},
        FenceCase{"the west fence at a post", {-40.0f, 18.9f}, 270.0f, 51.0f, true, 55.0f},
        FenceCase{"the gate to field 0", {-40.0f, -13.0f}, 270.0f, 62.0f, false, 0.0f},
        // Heading south, z falls.
        FenceCase{"the south fence", {40.0f, -68.0f}, 180.0f, 78.0f, true, 82.0f},
        // Heading east a metre and a half inside the north fence.
        FenceCase{"along the north fence", {-30.0f, 49.5f}, 90.0f, -12.0f, false, 0.0f}),
    [](const ::testing::TestParamInfo<FenceCase>& info) {
        std::string name = info.param.what;
        for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

// A new player's first move: W held from where the new game's tractor stands takes it out
// of the yard through the gap in the east fence onto the farm lane, at speed all the way and
// without striking anything.
class NewGameStart : public RunningGame {};

TEST_F(NewGameStart, HoldingWDrivesTheTractorOutOfTheYardOntoTheFarmLane) {
    Vehicle& tractor = current();
    ASSERT_EQ(tractor.veh_id, 0);
    const glm::vec3 start = tractor.transform().position();
    const double crashed = tractor.last_update_crash;
    Input::FeedKey("W", true);
    float slowest = 1000.0f;
    for (float t = 0.0f; t < 11.0f; t += kDt) {
        Frame();
        if (t > 3.0f) slowest = std::min(slowest, tractor.SpeedKmh());
    }
    Input::FeedKey("W", false);
    const glm::vec3 end = tractor.transform().position();
    EXPECT_GT(end.x, 60.0f) << "out past the east fence (x 55), from x " << start.x;
    EXPECT_LT(std::abs(end.z), 8.0f) << "on the farm lane";
    EXPECT_GT(slowest, 20.0f) << "the speed stays up: nothing in the way";
    EXPECT_EQ(tractor.last_update_crash, crashed) << "no crash on the way";
}

}  // namespace
}  // namespace furrow::testing
