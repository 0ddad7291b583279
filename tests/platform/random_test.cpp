/*
 * Checks the seeded random source: a seed fixes the whole sequence, integer ranges leave out their
 * maximum, and float ranges keep to their two ends. The generator is reached through static calls,
 * so a test seeds it with InitState before drawing and does not depend on what ran earlier.
 */
#include "platform/scene/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace furrow {
namespace {

// Interleaves the three kinds of draw, so a seed must fix their mixed order too. Integers below
// 1000 convert to float exactly.
std::vector<float> Draws(uint32_t seed) {
    Random::InitState(seed);
    std::vector<float> draws;
    for (int i = 0; i < 50; ++i) {
        draws.push_back(static_cast<float>(Random::Range(0, 1000)));
        draws.push_back(Random::Range(-5.0f, 5.0f));
        draws.push_back(Random::Value());
    }
    return draws;
}

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
    EXPECT_EQ(Draws(42), Draws(42));
    EXPECT_NE(Draws(42), Draws(43));
}

TEST(RandomTest, IntegerRangesExcludeTheMaximum) {
    Random::InitState(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(-1, 2));
    EXPECT_EQ(seen, (std::set<int>{-1, 0, 1}));

    // An empty or reversed range yields its first argument: (5, 2) gives 5.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    // The width of this range does not fit in an int.
    for (int i = 0; i < 1000; ++i) {
        int wide = Random::Range(INT_MIN, INT_MAX);
        EXPECT_LT(wide, INT_MAX);
    }
}

TEST(RandomTest, FloatRangesStayWithinBothEnds) {
    Random::InitState(2);
    struct Case {
        float min, max;
    };
    for (const Case c : {Case{0.1f, 0.3f}, Case{-3.0f, -2.5f}, Case{1.0f, 1.0f}, Case{4.0f, 2.0f}, Case{0.0f, 1e30f}}) {
        const float low = std::min(c.min, c.max), high = std::max(c.min, c.max);
        for (int i = 0; i < 2000; ++i) {
            float value = Random::Range(c.min, c.max);
            ASSERT_GE(value, low) << c.min << ".." << c.max;
            ASSERT_LE(value, high) << c.min << ".." << c.max;
        }
    }
    for (int i = 0; i < 2000; ++i) {
        float value = Random::Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
    }
}

}  // namespace
}  // namespace furrow
