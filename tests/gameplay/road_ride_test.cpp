// The tractor at full speed along the long roads rides level: no wheel drops through a road's
// top onto the ground below, however far from the road's middle it is.
#include <algorithm>
#include <cmath>

#include "gameplay/gameplay_tester_hooks.h"
#include "support/gameplay_test.h"

namespace furrow::testing {
namespace {

struct RoadCase {
    const char* name;
    float x, z, yaw;  // where the ride starts, heading along the road
};

class RoadRide : public RunningGame, public ::testing::WithParamInterface<RoadCase> {};

TEST_P(RoadRide, TheBodyStaysLevelAtFullSpeed) {
    const RoadCase& c = GetParam();
    Vehicle& tractor = current();
    ASSERT_TRUE(main().GetComponent<GameplayTesterHooks>()->Teleport(c.x, c.z, c.yaw).empty());
    Step(0.5f);
    Input::FeedKey("W", true);
    float lowest = 1e9f, highest = -1e9f, steepest = 0.0f;
    int samples = 0;
    // 35 s at about 40 km/h: some 350 m of road, across the junctions on the way.
    for (int frame = 0; frame < 35 * 60; ++frame) {
        Frame();
        if (tractor.SpeedKmh() < 30.0f) continue;
        const float y = tractor.transform().position().y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
        steepest = std::max(steepest, glm::degrees(std::acos(std::clamp(tractor.transform().up().y, -1.0f, 1.0f))));
        ++samples;
    }
    Input::FeedKey("W", false);
    ASSERT_GT(samples, 20 * 60) << c.name << ": the tractor did not reach speed";
    EXPECT_LT(highest - lowest, 0.01f) << c.name << ": the body rose and fell by " << (highest - lowest) << " m";
    EXPECT_LT(steepest, 0.3f) << c.name << ": the body tipped by " << steepest << " degrees";
}

INSTANTIATE_TEST_SUITE_P(Roads, RoadRide,
                         ::testing::Values(RoadCase{"main_road_north", 90.0f, -250.0f, 0.0f},
                                           RoadCase{"west_road_south", -160.0f, 200.0f, 180.0f},
                                           RoadCase{"cross_road_east", -250.0f, 120.0f, 90.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace furrow::testing
