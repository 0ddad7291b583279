// The paint mask: where a brush lands, what it counts, and how a painted stage completes.
#include <string>
#include <vector>

#include "farming/field_fixture.h"

namespace furrow::testing {
namespace {

class PaintingTest : public FieldWorld {};

struct BrushCase {
    std::string what;
    bool big;
    glm::vec2 metres;  // from the field's corner, along x and z
    int halfWidth;
    int calls;         // the same brush this many times
    glm::ivec2 centre;
    int counted;       // pixels counted over all calls
    std::vector<glm::ivec2> painted;  // pixels that must show the paint (after wrapping)
};

TEST_F(PaintingTest, BrushLandsCountsOnlyChangesAndWrapsAtEveryEdge) {
    const float px = Farm::kNormalSide / Farm::kMaskSize;  // metres per pixel of a normal field
    const std::vector<BrushCase> cases = {
        {"one pixel", false, {128.5f * px, 128.5f * px}, 0, 1, {128, 128}, 1, {{128, 128}}},
        {"half-width 15", false, {128.5f * px, 40.5f * px}, 15, 1, {128, 40}, 961, {{113, 25}, {143, 55}}},
        {"the same spot again counts nothing", false, {60.5f * px, 60.5f * px}, 3, 3, {60, 60}, 49, {}},
        {"left edge onto the right", false, {0.5f * px, 100.5f * px}, 2, 1, {0, 100}, 25, {{254, 100}, {255, 100}}},
        {"right edge onto the left", false, {255.5f * px, 100.5f * px}, 2, 1, {255, 100}, 25, {{0, 100}, {1, 100}}},
        {"bottom edge onto the top", false, {50.5f * px, 0.5f * px}, 1, 1, {50, 0}, 9, {{50, 255}}},
        {"top edge onto the bottom", false, {50.5f * px, 255.5f * px}, 1, 1, {50, 255}, 9, {{50, 0}}},
        // Truncated towards zero: 0.2 m before the corner is still column 0, 3 m is -9 (247).
        {"just before the corner", false, {-0.2f, 10.5f * px}, 0, 1, {0, 10}, 1, {{0, 10}}},
        {"before the corner wraps", false, {-3.0f, 10.5f * px}, 0, 1, {-9, 10}, 1, {{247, 10}}},
        // A big field spreads 123 m over the same 256 pixels.
        {"big field", true, {61.5f, 30.75f}, 0, 1, {128, 64}, 1, {{128, 64}}},
    };
    for (const BrushCase& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Farm& farm = MakeField({.id = 0, .big = c.big});
        Frames(1);
        const glm::vec3 point = Corner() + glm::vec3(c.metres.x, 0.0f, c.metres.y);
        EXPECT_EQ(painter_->BrushCentre(farm, point), c.centre);
        for (int i = 0; i < c.calls; ++i) painter_->Paint(farm, point, BasicPainting::kPlowColour, c.halfWidth);
        EXPECT_EQ(farm.paintedPixels, c.counted);
        EXPECT_EQ(Level::GetFarmPaintedPixels(0), c.counted);
        for (const glm::ivec2& p : c.painted) EXPECT_TRUE(Is(MaskAt(farm, p.x, p.y), painter_->plow)) << p.x << "," << p.y;
        EXPECT_EQ(Level::GetFarmStatus(0), Farm::kNeedsPloughing);
    }
}

// 43,980 painted, then a 25-pixel brush: the call that crosses 44,000 (80 %) completes the
// stage. The count never shows 80 or more.
TEST_F(PaintingTest, TheCallThatCrossesTheMarkCompletesPloughing) {
    Farm& farm = MakeField({.id = 3, .status = Farm::kNeedsPloughing, .seedType = 2});
    Frames(1);
    farm.paintedPixels = 43980;
    Level::SetFarmPaintedPixels(3, 43980);
    EXPECT_EQ(farm.GetProgressBar(), 79);
    EXPECT_FALSE(painter_->Paint(farm, OverPixel(farm, 10, 10), BasicPainting::kPlowColour, 1));  // 9 more: 43,989
    EXPECT_EQ(farm.GetProgressBar(), 79);
    EXPECT_TRUE(painter_->Paint(farm, OverPixel(farm, 30, 30), BasicPainting::kPlowColour, 2));  // 25 more: 44,014

    EXPECT_EQ(Level::GetFarmStatus(3), Farm::kPloughed);
    EXPECT_EQ(Level::GetFarmPaintedPixels(3), 0);
    EXPECT_EQ(farm.paintedPixels, 0);
    EXPECT_EQ(farm.GetProgressBar(), 0);
    EXPECT_EQ(Level::GetSeedType(3), Farm::kNoCrop);
    for (glm::ivec2 p : {glm::ivec2(0, 0), glm::ivec2(200, 7), glm::ivec2(255, 255)}) {
        EXPECT_TRUE(Is(MaskAt(farm, p.x, p.y), painter_->plow));
    }
    // The mask went into the store with the completion.
    EXPECT_EQ(ImageSaver::Stored(farm.MaskKey()), farm.tmpTexture);
    // The next call finds the new status and counts towards it from zero.
    painter_->Paint(farm, OverPixel(farm, 30, 30), BasicPainting::kSeedColour, 0);
    EXPECT_EQ(farm.paintedPixels, 1);
}

TEST_F(PaintingTest, SeedingPlantsTheCropAndSprayingCompletesWithoutPlanting) {
    Farm& farm = MakeField({.id = 1, .status = Farm::kPloughed});
    Frames(1);
    EXPECT_EQ(farm.PlantCount(), 0);
    Level::SetSeedType(1, 1);  // corn, as the crop panel chooses it
    farm.TestSeedAll();
    ASSERT_TRUE(painter_->Paint(farm, OverPixel(farm, 5, 5), BasicPainting::kSeedColour, 0));
    EXPECT_EQ(Level::GetFarmStatus(1), Farm::kSeeded);
    EXPECT_EQ(farm.PlantCount(), Farm::kNormalRows * Farm::kNormalRows);
    EXPECT_TRUE(Is(MaskAt(farm, 128, 128), painter_->seed));
    Frames(1);
    const size_t objects = world_->objectCount();

    farm.TestSprayAll();
    ASSERT_TRUE(painter_->Paint(farm, OverPixel(farm, 5, 5), BasicPainting::kPlowColour, 0));
    Frames(1);
    EXPECT_EQ(Level::GetFarmStatus(1), Farm::kSprayed);
    EXPECT_TRUE(Is(MaskAt(farm, 5, 5), painter_->seed)) << "spraying leaves sown ground";
    EXPECT_EQ(world_->objectCount(), objects) << "spraying plants nothing";
}

// Seeding a field that is all seed colour changes no pixel, so it never completes.
TEST_F(PaintingTest, PaintingTheColourTheMaskHasNeverCompletes) {
    Farm& farm = MakeField({.id = 0, .status = Farm::kPloughed, .seedType = 0});
    Frames(1);
    painter_->resetTexture(farm, painter_->seed);
    for (int row = 0; row < Farm::kMaskSize; row += 8) {
        for (int column = 0; column < Farm::kMaskSize; column += 8) {
            painter_->Paint(farm, OverPixel(farm, static_cast<float>(column), static_cast<float>(row)),
                            BasicPainting::kSeedColour, 15);
        }
    }
    EXPECT_EQ(farm.paintedPixels, 0);
    EXPECT_EQ(Level::GetFarmStatus(0), Farm::kPloughed);
}

}  // namespace
}  // namespace furrow::testing
