/*
 * Checks the split of a view into pixel rectangles that each carry a bit mask of lights, using one
 * fixed camera. The parameterised test paints the regions into a per-pixel owner map to prove the
 * tiling, then projects sample points of each light's box and looks up the region under them
 * through that same map. The last test guards the opposite error, a small patch that lights too
 * much of the view.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/light_regions.h"
#include "platform/scene/bounds.h"

namespace furrow {
namespace {

constexpr glm::ivec2 kView{96, 64};

glm::mat4 ViewProjection() {
    // The aspect 1.5 is 96 / 64 from kView, and the near distance 0.3 is also the cutoff for
    // sample points below, so these values change together.
    return glm::perspective(glm::radians(60.0f), 1.5f, 0.3f, 200.0f) *
           glm::lookAt(glm::vec3(0, 5, -10), glm::vec3(0, 0, 0), glm::vec3(0, 1, 0));
}

// Which region covers each pixel; -1 where none does, -2 where two do.
std::vector<int> Owners(const std::vector<LightRegions::Region>& regions) {
    std::vector<int> owner(static_cast<size_t>(kView.x * kView.y), -1);
    for (size_t i = 0; i < regions.size(); ++i) {
        const auto& r = regions[i];
        for (int y = r.y; y < r.y + r.height; ++y) {
            for (int x = r.x; x < r.x + r.width; ++x) {
                int& o = owner[static_cast<size_t>(y * kView.x + x)];
                // Once a pixel is -2 it stays so, however many more regions cover it.
                o = o == -1 ? static_cast<int>(i) : -2;
            }
        }
    }
    return owner;
}

// Each light reaching the whole of its box.
std::vector<LightRegions::Reach> BoxesReached(const std::vector<std::pair<int, Bounds>>& boxes) {
    std::vector<LightRegions::Reach> reach;
    for (const auto& [slot, box] : boxes) {
        reach.push_back({slot, box, LightRegions::Corners(box)});
    }
    return reach;
}

struct Case {
    const char* name;
    std::vector<std::pair<int, Bounds>> reach;
    unsigned lightsEverywhere;  // bits every region must hold
    unsigned lightsSomewhere;   // bits at least one region holds
};

class LightRegionsTest : public ::testing::TestWithParam<Case> {};

// The regions tile the view exactly once, are block aligned, and wherever a point of a
// light's box shows, the region there holds that light.
TEST_P(LightRegionsTest, TileTheViewAndHoldEveryLightWhereItsBoxShows) {
    const Case& c = GetParam();
    const glm::mat4 vp = ViewProjection();
    const auto regions = LightRegions::Split(vp, kView, BoxesReached(c.reach), 8);
    // Holds for the case without lights too: unlit pixels still need a region.
    ASSERT_FALSE(regions.empty());
    const std::vector<int> owner = Owners(regions);
    // Has to stop the test here, since the owners index regions below and a negative one would
    // become a huge index.
    for (int o : owner) ASSERT_GE(o, 0) << "pixel covered by no region or by two";
    unsigned somewhere = 0;
    for (const auto& r : regions) {
        EXPECT_EQ(r.lights & c.lightsEverywhere, c.lightsEverywhere);
        EXPECT_TRUE(r.x % 8 == 0 && r.y % 8 == 0) << r.x << "," << r.y;
        somewhere |= r.lights;
    }
    // An exact match, so a light whose box is out of view must be in no region at all.
    EXPECT_EQ(somewhere, c.lightsSomewhere);
    for (const auto& [slot, box] : c.reach) {
        for (int i = 0; i <= 10; ++i) {
            for (int j = 0; j <= 10; ++j) {
                for (int k = 0; k <= 2; ++k) {
                    const glm::vec3 t(i / 10.0f, k / 2.0f, j / 10.0f);
                    const glm::vec4 clip = vp * glm::vec4(box.min + (box.max - box.min) * t, 1.0f);
                    // For this projection w is the depth ahead of the eye; skipping points nearer
                    // than the near plane also keeps the division below from a zero or negative w.
                    if (clip.w <= 0.3f) continue;
                    // From -1..1 to pixels, with y growing upwards: the world origin, which the
                    // camera looks at, lands on (48, 32).
                    const glm::vec2 pixel = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * glm::vec2(kView);
                    const int x = static_cast<int>(pixel.x), y = static_cast<int>(pixel.y);
                    if (x < 0 || y < 0 || x >= kView.x || y >= kView.y) continue;
                    const auto& region = regions[static_cast<size_t>(owner[static_cast<size_t>(y * kView.x + x)])];
                    EXPECT_TRUE(region.lights >> slot & 1u) << "light " << slot << " missing at " << x << "," << y;
                }
            }
        }
    }
}

// Masks have bit n set for slot n, so slots 1 and 4 give 0x12. The box around the eye contains (0,
// 5, -10), hence its light is required everywhere.
INSTANTIATE_TEST_SUITE_P(
    Cases, LightRegionsTest,
    ::testing::Values(
        Case{"NoLights", {}, 0u, 0u},
        Case{"OneLampPatchInView", {{0, Bounds{{-2, 0, -2}, {2, 0, 2}}}}, 0u, 1u},
        Case{"TwoOverlappingPatches", {{1, Bounds{{-3, 0, -1}, {1, 0, 3}}}, {4, Bounds{{-1, 0, 0}, {4, 1, 6}}}}, 0u, 0x12u},
        Case{"PatchBehindTheEye", {{0, Bounds{{-2, 0, -30}, {2, 0, -20}}}}, 0u, 0u},
        Case{"PatchAroundTheEye", {{2, Bounds{{-5, 0, -15}, {5, 8, -5}}}}, 4u, 4u},
        Case{"PatchOutOfViewToTheSide", {{3, Bounds{{80, 0, 0}, {90, 0, 10}}}}, 0u, 0u}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

// A patch far off in the middle of the view is lit only there: most of the view is not.
TEST(LightRegionsSplitTest, SmallPatchLeavesMostOfTheViewWithoutTheLight) {
    // The patch is 2 m wide and about 20 m off, so roughly 6 pixels across; the limit of 768
    // pixels equals twelve 8 by 8 blocks.
    const auto regions = LightRegions::Split(ViewProjection(), kView, BoxesReached({{0, Bounds{{-1, 0, 9}, {1, 0, 11}}}}), 8);
    int lit = 0;
    for (const auto& r : regions) lit += r.lights ? r.width * r.height : 0;
    EXPECT_GT(lit, 0);
    EXPECT_LT(lit, kView.x * kView.y / 8);
}

}  // namespace
}  // namespace furrow
