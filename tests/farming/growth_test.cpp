// The growth clock after seeding, on a fixed frame time: 20 s of game time per stage, the
// crop rising a fixed step per frame, ready to harvest after stage 2, mature at stage 3.
#include <functional>

#include "farming/field_fixture.h"

namespace furrow::testing {
namespace {

class GrowthTest : public FieldWorld {
protected:
    // Frames until the condition holds (at most `limit` of them); how many it took.
    int FramesUntil(const std::function<bool()>& condition, int limit = 5000) {
        for (int n = 1; n <= limit; ++n) {
            world_->Step(kDt);
            if (condition()) return n;
        }
        ADD_FAILURE() << "the condition never held";
        return limit;
    }
    static float Height(const Farm& farm) { return farm.wheat_parent_pos->localPosition().y; }
};

TEST_F(GrowthTest, ASeededFieldGrowsThroughItsStagesOnGameTime) {
    Farm& farm = MakeField({.id = 4, .status = Farm::kSeeded, .seedType = 0, .stage = 0});
    Frames(1);
    ASSERT_EQ(farm.PlantCount(), 1444);
    Plant& plant = PlantAt(farm, 10, 20);
    painter_->Paint(farm, OverPixel(farm, 40, 40), BasicPainting::kSeedColour, 0);  // a pass of the sprayer's kind
    ASSERT_TRUE(Is(MaskAt(farm, 40, 40), painter_->seed));

    // Stage 1 after 20 s of game time, then the small plants rise 0.005 a frame to 1.0.
    const int untilSmall = FramesUntil([&] { return Level::GetPlantsStage(4) == 1; });
    EXPECT_NEAR((1 + untilSmall) * kDt, 20.0f, 2 * kDt);
    EXPECT_EQ(plant.shownModel(), Plant::kSmall);
    EXPECT_FALSE(plant.modelsStatic());
    const int rise1 = FramesUntil([&] { return Height(farm) > Farm::kSmallHeight; });
    EXPECT_NEAR(rise1, 200, 2);
    Frames(30);
    EXPECT_NEAR(Height(farm), Farm::kSmallHeight, 0.006f) << "the rise stops at the stage's height";

    // Stage 2 twenty seconds after stage 1 ended; ready to harvest once it has risen past 1.5.
    const int untilMedium = FramesUntil([&] { return Level::GetPlantsStage(4) == 2; });
    EXPECT_NEAR((30 + untilMedium) * kDt, 20.0f, 3 * kDt);  // the rise ends on the frame after it passes 1.0
    EXPECT_EQ(plant.shownModel(), Plant::kMedium);
    EXPECT_EQ(Level::GetFarmStatus(4), Farm::kSeeded);
    const int rise2 = FramesUntil([&] { return Level::GetFarmStatus(4) == Farm::kReady; });
    EXPECT_NEAR(rise2, 100, 2);
    EXPECT_GT(Height(farm), Farm::kMediumHeight);
    EXPECT_TRUE(Is(MaskAt(farm, 40, 40), painter_->seed)) << "a ready field still shows the passes";

    // Stage 3 twenty seconds later: the mature crop at 1.7 on plain ground.
    const int untilMature = FramesUntil([&] { return Level::GetPlantsStage(4) == 3; });
    EXPECT_NEAR(untilMature * kDt, 20.0f, 3 * kDt);
    EXPECT_FLOAT_EQ(Height(farm), Farm::kMatureHeight);
    EXPECT_EQ(plant.shownModel(), Plant::kBig);
    EXPECT_TRUE(plant.modelsStatic());
    EXPECT_TRUE(Is(MaskAt(farm, 40, 40), painter_->defaultColor));
    Seconds(30.0f);
    EXPECT_EQ(Level::GetPlantsStage(4), 3) << "the clock stops at the mature crop";
    EXPECT_EQ(Level::GetFarmStatus(4), Farm::kReady);
}

// The clock counts game time and stands still while paused; a rise under way does not.
TEST_F(GrowthTest, PausingStopsTheClockButNotARiseUnderWay) {
    Farm& farm = MakeField({.id = 2, .status = Farm::kSeeded, .seedType = 0, .stage = 1});
    Frames(10);
    Time::timeScale = 0.0f;
    Seconds(30.0f);
    EXPECT_NEAR(Height(farm), Farm::kSmallHeight, 0.006f);
    EXPECT_EQ(Level::GetPlantsStage(2), 1);
    Time::timeScale = 1.0f;
    Seconds(19.0f);
    EXPECT_EQ(Level::GetPlantsStage(2), 1);
    Seconds(2.0f);
    EXPECT_EQ(Level::GetPlantsStage(2), 2);
}

// A seeded field saved at stage 2 rises from the ground past 1.5 and is ready to harvest,
// without waiting for its clock.
TEST_F(GrowthTest, AFieldRestoredAtStageTwoBecomesReadyOnceRisen) {
    Farm& farm = MakeField({.id = 6, .status = Farm::kSprayed, .seedType = 0, .stage = 2});
    const int frames = [&] {
        for (int n = 1; n <= 400; ++n) {
            world_->Step(kDt);
            if (Level::GetFarmStatus(6) == Farm::kReady) return n;
        }
        return 0;
    }();
    EXPECT_NEAR(frames, 302, 3);
    EXPECT_GT(Height(farm), Farm::kMediumHeight);
}

}  // namespace
}  // namespace furrow::testing
