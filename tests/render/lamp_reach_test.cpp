#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/ground_heights.h"
#include "platform/render/lamp_reach.h"
#include "platform/render/mesh.h"

namespace furrow {
namespace {

struct Lamp {
    const char* name;
    glm::vec4 position;  // w: 1 point, 2 spot, 3 beam
    float range;
    glm::vec3 axis;
    float halfAngleDegrees;
    glm::vec4 direction() const { return glm::vec4(glm::normalize(axis), std::cos(glm::radians(halfAngleDegrees))); }
};

// Whether the surface shader gives the point any of the lamp's light: inside its range, and
// for a spot or a beam inside its cone (the edge fades to nothing).
bool Lit(const Lamp& lamp, const glm::vec3& p) {
    const glm::vec3 d = p - glm::vec3(lamp.position);
    const float distance = glm::length(d);
    if (distance >= lamp.range) return false;
    if (lamp.position.w < 1.5f) return true;
    return distance > 0.0f && glm::dot(d / distance, glm::vec3(lamp.direction())) > lamp.direction().w;
}

// Whether p lies inside the hull of the points, along many directions: no direction has p
// beyond all of them.
bool Inside(const std::vector<glm::vec3>& hull, const glm::vec3& p) {
    for (int i = 0; i < 200; ++i) {
        const float a = static_cast<float>(i) * 2.39996f, z = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / 200.0f;
        const float r = std::sqrt(1.0f - z * z);
        const glm::vec3 d(r * std::cos(a), z, r * std::sin(a));
        float farthest = -1e30f;
        for (const glm::vec3& q : hull) farthest = std::max(farthest, glm::dot(d, q));
        if (glm::dot(d, p) > farthest + 1e-3f) return false;
    }
    return true;
}

class LampReachTest : public ::testing::TestWithParam<Lamp> {};

// Every point the lamp lights lies in its box, in a box it may reach, and in its hull
// between heights round the point's own, so nothing it lights is ever drawn without it.
TEST_P(LampReachTest, EveryLitPointIsInsideWhatTheLampReaches) {
    const Lamp& lamp = GetParam();
    const LampReach reach(lamp.position, lamp.range, lamp.direction());
    const glm::vec3 apex(lamp.position);
    int lit = 0;
    constexpr int kSteps = 24;
    for (int i = 0; i <= kSteps; ++i) {
        for (int j = 0; j <= kSteps; ++j) {
            for (int k = 0; k <= kSteps; ++k) {
                const glm::vec3 t = glm::vec3(i, j, k) / static_cast<float>(kSteps) * 2.0f - 1.0f;
                const glm::vec3 p = apex + t * lamp.range * 1.1f;
                if (!Lit(lamp, p)) continue;
                ++lit;
                ASSERT_TRUE(reach.box().Contains(p)) << p.x << "," << p.y << "," << p.z;
                ASSERT_TRUE(reach.MayReach(Bounds{p - 0.01f, p + 0.01f})) << p.x << "," << p.y << "," << p.z;
                if (k % 4 == 0) {
                    ASSERT_TRUE(Inside(reach.HullBetween(p.y, p.y), p)) << "flat at " << p.x << "," << p.y << "," << p.z;
                    ASSERT_TRUE(Inside(reach.HullBetween(p.y - 0.7f, p.y + 0.3f), p)) << p.x << "," << p.y << "," << p.z;
                }
            }
        }
    }
    EXPECT_GT(lit, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Lamps, LampReachTest,
    ::testing::Values(Lamp{"Beam", {0, 1.3f, 2, 3}, 48.0f, {0, -0.14f, 0.99f}, 30.0f},
                      Lamp{"WidePool", {0.3f, 1.3f, 2, 2}, 6.0f, {0, -0.34f, 0.94f}, 75.0f},
                      Lamp{"StraightDown", {5, 4, 5, 2}, 10.0f, {0, -1, 0}, 40.0f},
                      Lamp{"AlmostAHalfSpace", {0, 2, 0, 2}, 8.0f, {1, 0, 0}, 89.0f},
                      Lamp{"WiderThanAHalfSpace", {0, 2, 0, 2}, 8.0f, {0.3f, -0.2f, 0.9f}, 100.0f},
                      Lamp{"Point", {1, 2, 3, 1}, 5.0f, {0, 0, 1}, 180.0f}),
    [](const ::testing::TestParamInfo<Lamp>& info) { return info.param.name; });

// A headlight misses what lies behind it and beyond its reach, and its light on flat ground
// lies ahead of it.
TEST(LampReachLeavesOutTest, AHeadlightReachesOnlyAheadWithinItsRange) {
    const Lamp beam{"Beam", {0, 1.3f, 0, 3}, 48.0f, {0, -0.14f, 0.99f}, 30.0f};
    const LampReach reach(beam.position, beam.range, beam.direction());
    EXPECT_FALSE(reach.MayReach(Bounds{{-3, 0, -6}, {3, 2, -1}})) << "behind it";
    EXPECT_FALSE(reach.MayReach(Bounds{{-3, 0, 60}, {3, 2, 70}})) << "beyond its range";
    EXPECT_FALSE(reach.MayReach(Bounds{{40, 0, 5}, {45, 2, 10}})) << "far off to the side";
    EXPECT_TRUE(reach.MayReach(Bounds{{-3, 0, 10}, {3, 0, 20}})) << "the road ahead";
    for (const glm::vec3& p : reach.HullBetween(0.0f, 0.0f)) {
        EXPECT_NEAR(p.y, 0.0f, 1e-4f);
        EXPECT_GT(p.z, 0.0f);
    }
}

// A land of a low plain beside a high hill: the plain's box stays low; every vertex over a
// patch lies within the heights given for it.
TEST(GroundHeightsTest, APatchOfLandIsAsHighAsTheTrianglesOverIt) {
    Mesh land;
    constexpr int kSide = 41;
    for (int z = 0; z < kSide; ++z) {
        for (int x = 0; x < kSide; ++x) {
            const float hill = x > 30 ? 20.0f + std::sin(static_cast<float>(z)) : 0.2f * std::sin(static_cast<float>(x + z));
            land.vertices.push_back({x * 10.0f, hill, z * 10.0f});
        }
    }
    for (int z = 0; z + 1 < kSide; ++z) {
        for (int x = 0; x + 1 < kSide; ++x) {
            const uint32_t i = static_cast<uint32_t>(z * kSide + x);
            land.indices.insert(land.indices.end(), {i, i + kSide, i + 1, i + 1, i + kSide, i + kSide + 1});
        }
    }
    const GroundHeights heights(land);
    const auto plain = heights.Over(Bounds{{20, -100, 20}, {60, 100, 60}});
    ASSERT_TRUE(plain);
    EXPECT_LT(plain->max.y, 1.0f);
    EXPECT_FALSE(heights.Over(Bounds{{500, 0, 0}, {600, 1, 100}})) << "off the land";
    for (const Bounds& patch : {Bounds{{0, 0, 0}, {400, 0, 400}}, Bounds{{250, 0, 100}, {330, 0, 140}}, Bounds{{300, 0, 0}, {300, 0, 0}}}) {
        const auto over = heights.Over(patch);
        ASSERT_TRUE(over);
        for (const glm::vec3& v : land.vertices) {
            if (v.x < patch.min.x || v.x > patch.max.x || v.z < patch.min.z || v.z > patch.max.z) continue;
            EXPECT_GE(v.y, over->min.y);
            EXPECT_LE(v.y, over->max.y);
        }
    }
}

}  // namespace
}  // namespace furrow
