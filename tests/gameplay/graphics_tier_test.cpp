/*
 * Holds the graphics tier table to literal copies of its values, then checks what is derived from
 * a tier: cull distances by layer, the mirrors' range and refresh, and the screen size for a
 * resolution choice. The tests call GraphicsTier directly, with no scene or window. A change to
 * the table has to be made in the rows here too, and for tier 3 also in the layer distances.
 */
#include <gtest/gtest.h>

#include "gameplay/graphics_tier.h"

namespace furrow {
namespace {

// Rows fill these fields by position, so reordering the distances would shift values between
// columns and still compile.
struct TierCase {
    int tier;
    float buildings, traffic, vegetation, street, roads;
    bool fog;
    float fogEnd;  // 0: the weather keeps its own
    bool shadowsFromSettings;
    int quality;
    float step;
};

TEST(GraphicsTier, EachTierGivesItsDistancesFogQualityAndPhysicsStep) {
    const TierCase cases[] = {
        {-1, 80, 80, 0, 50, 100, false, 0, false, 0, 0.03f},
        {0, 120, 110, 80, 80, 120, false, 0, false, 0, 0.03f},
        {1, 150, 135, 80, 70, 150, true, 400, false, 1, 0.027f},
        {2, 150, 150, 120, 100, 420, true, 500, true, 2, 0.025f},
        {3, 220, 180, 100, 120, 600, true, 700, true, 2, 0.025f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("tier " + std::to_string(c.tier));
        const auto t = GraphicsTier::For(c.tier);
        // Stops the test before an empty optional is read through; later rows then do not run.
        ASSERT_TRUE(t.has_value());
        EXPECT_EQ(t->farClip, 4000.0f);
        EXPECT_EQ(t->buildings, c.buildings);
        EXPECT_EQ(t->traffic, c.traffic);
        EXPECT_EQ(t->vegetation, c.vegetation);
        EXPECT_EQ(t->streetObjects, c.street);
        EXPECT_EQ(t->roads, c.roads);
        EXPECT_EQ(t->fog, c.fog);
        // A tier without its own fog end counts as 0 here, matching the 0 in its row.
        EXPECT_EQ(t->weatherFogEnd.value_or(0.0f), c.fogEnd);
        EXPECT_EQ(t->shadowsFromSettings, c.shadowsFromSettings);
        EXPECT_EQ(t->qualityLevel, c.quality);
        EXPECT_FLOAT_EQ(t->physicsStep, c.step);
    }
}

// The tiers run from -1 to 3, so -2 and 4 are the nearest values outside.
TEST(GraphicsTier, StoredValuesOutsideTheTableHaveNoTier) {
    EXPECT_FALSE(GraphicsTier::For(-2).has_value());
    EXPECT_FALSE(GraphicsTier::For(4).has_value());
}

TEST(GraphicsTier, LayerCullDistancesPutEachKindOnItsLayers) {
    const auto t = GraphicsTier::For(3);
    const std::vector<float> d = t->LayerCullDistances();
    ASSERT_EQ(d.size(), 32u);
    // Layers not set below must come back as 0, so a distance put on a wrong layer fails too.
    std::vector<float> expected(32, 0.0f);
    expected[4] = expected[14] = 220;                                  // buildings
    expected[8] = expected[10] = expected[15] = expected[27] = 120;   // street objects
    expected[9] = expected[16] = 100;                                  // vegetation
    expected[17] = 250;                                                // the trees' far look
    expected[11] = 600;                                                // roads
    expected[20] = 180;                                                // traffic
    expected[24] = 130;                                                // far traffic: 50 m less
    expected[23] = 200;
    expected[26] = 100;
    EXPECT_EQ(d, expected);
}

TEST(GraphicsTier, MirrorsSeeLessAndRefreshSlowerOnWeakTiers) {
    EXPECT_EQ(GraphicsTier::For(0)->MirrorFarClip(), 30.0f);
    EXPECT_EQ(GraphicsTier::For(1)->MirrorFarClip(), 50.0f);
    EXPECT_EQ(GraphicsTier::MirrorInterval(1), 0.25f);
    EXPECT_EQ(GraphicsTier::MirrorInterval(2), 0.1f);
}

struct ResolutionCase {
    int choice;
    glm::ivec2 device, expected;
};

// Choice 0 gives 65% of each side (1920 × 0.65 = 1248), choice 1 gives 75%, and choice 2 the full
// size.
TEST(GraphicsTier, ResolutionChoiceScalesTheStoredDeviceSizeToWholePixels) {
    const ResolutionCase cases[] = {
        {0, {1920, 1080}, {1248, 702}},
        {1, {1920, 1080}, {1440, 810}},
        {2, {1920, 1080}, {1920, 1080}},
        {0, {1280, 720}, {832, 468}},
        {1, {1366, 768}, {1024, 576}},  // 1024.5 × 576 cut to whole pixels
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GraphicsTier::ScaledResolution(c.choice, c.device), c.expected) << "choice " << c.choice;
    }
}

}  // namespace
}  // namespace furrow
