// A field's cycle around the harvest: when a harvest is complete, what a ready field is
// rebuilt from after leaving the game, and that planting season after season keeps the
// scene the same size.
#include <string>
#include <vector>

#include "farming/field_fixture.h"

namespace furrow::testing {
namespace {

class FieldCycleTest : public FieldWorld {
protected:
    // What a header does to a plant it passes.
    static void Cut(Plant& plant) {
        plant.SetPlantStage(Plant::kCut);
        plant.SetActivePlant(Plant::kCut);
    }
    void CutFirst(Farm& farm, int count) {
        const int size = farm.GridSize();
        for (int n = 0; n < count; ++n) Cut(PlantAt(farm, n / size, n % size));
    }
};

// The harvest is counted every 3 s: one plant short leaves the field ready, the last one
// completes it within the next count.
TEST_F(FieldCycleTest, AHarvestCompletesAtItsCountWithinThreeSeconds) {
    struct Case {
        bool big;
        int needed;
    };
    for (const Case& c : {Case{false, 1300}, Case{true, 2000}}) {
        SCOPED_TRACE(c.big ? "big field" : "normal field");
        Fresh();
        Farm& farm = MakeField({.id = 5, .big = c.big, .status = Farm::kReady, .seedType = 0, .stage = 3});
        Frames(2);
        CutFirst(farm, c.needed - 1);
        Seconds(4.0f);
        EXPECT_EQ(Level::GetFarmStatus(5), Farm::kReady);
        EXPECT_EQ(farm.CutPlantCount(), c.needed - 1);
        Cut(PlantAt(farm, farm.GridSize() - 1, farm.GridSize() - 1));
        Seconds(3.1f);
        EXPECT_EQ(Level::GetFarmStatus(5), Farm::kNeedsPloughing);
        EXPECT_EQ(Level::GetPlantsStage(5), 0);
        EXPECT_TRUE(farm.chooseOnceSeedType);
        EXPECT_TRUE(farm.resetOnce);
    }
}

// Leaving the game keeps a ready field's grid in memory: cut plants stay cut and a plant saved
// without a stage comes back mature, as long as the field's crop is mature (plant stage 3).
// A field that became ready at stage 2 gives its plants stage 2 again at their start, so
// earlier cuts no longer count. A restart empties the stores: the crop is mature again.
TEST_F(FieldCycleTest, AReadyFieldIsRebuiltFromTheStoreOfThisRun) {
    struct Case {
        std::string what;
        int fieldStage;
        bool restart;
        int cutStage;     // the stage of a plant that was cut before leaving
        int clearedStage;  // the stage of a plant saved with stage 0
        int counted;
    };
    const std::vector<Case> cases = {
        {"mature crop", 3, false, Plant::kCut, Plant::kBig, 2},
        {"ready at stage 2", 2, false, Plant::kMedium, Plant::kMedium, 0},
        {"after a restart", 3, true, Plant::kBig, Plant::kBig, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Farm& before = MakeField({.id = 1, .status = Farm::kReady, .seedType = 0, .stage = c.fieldStage});
        Frames(2);
        Cut(PlantAt(before, 0, 0));
        Cut(PlantAt(before, 12, 30));
        PlantAt(before, 3, 4).SetPlantStage(Plant::kNone);
        before.SavePlantsStatus();
        if (c.restart) {
            ImageSaver::Clear();
            PlantSaver::Clear();
        }

        NewFieldWorld();
        Farm& after = MakeField({.id = 1, .status = Farm::kReady, .seedType = 0, .stage = c.fieldStage});
        Frames(3);
        EXPECT_EQ(PlantAt(after, 0, 0).stage, c.cutStage);
        EXPECT_EQ(PlantAt(after, 12, 30).stage, c.cutStage);
        EXPECT_EQ(PlantAt(after, 3, 4).stage, c.clearedStage);
        EXPECT_EQ(after.CutPlantCount(), c.counted);
        if (c.fieldStage == 3) {
            // The mature crop shows again, but not over the stubble.
            EXPECT_EQ(PlantAt(after, 3, 4).shownModel(), Plant::kBig);
            EXPECT_EQ(PlantAt(after, 0, 0).shownModel(), c.restart ? Plant::kBig : Plant::kCut);
            EXPECT_FLOAT_EQ(after.wheat_parent_pos->localPosition().y, Farm::kMatureHeight);
        }
    }
}

// Each planting used to leave the grid before it in the scene; now a season of the same crop
// reuses the grid and a new crop replaces it, so the scene stays the same size.
TEST_F(FieldCycleTest, TenPlantingsLeaveTheSceneTheSameSize) {
    Farm& farm = MakeField({.id = 2, .status = Farm::kPloughed});
    Frames(2);
    size_t objects = 0;
    const int crops[] = {0, 0, 1, 1, 0, 2, 3, 3, 0, 0};
    for (int season = 0; season < 10; ++season) {
        SCOPED_TRACE("season " + std::to_string(season));
        Level::SetFarmStatus(2, Farm::kPloughed);
        Level::SetPlantsStage(2, 0);
        Level::SetSeedType(2, crops[season]);
        farm.TestSeedAll();
        ASSERT_TRUE(painter_->Paint(farm, OverPixel(farm, 9, 9), BasicPainting::kSeedColour, 0));
        Frames(2);
        ASSERT_EQ(farm.PlantCount(), 1444);
        const Plant& plant = PlantAt(farm, 7, 7);
        EXPECT_EQ(plant.stage, 0) << "a new crop starts from nothing";
        EXPECT_EQ(plant.shownModel(), Plant::kNone);
        EXPECT_EQ(farm.HolderFor(crops[season]), plant.transform().parent());
        if (season == 0) objects = world_->objectCount();
        EXPECT_EQ(world_->objectCount(), objects);
        // Grown and cut before the next season, as the field's own cycle would leave them.
        Cut(PlantAt(farm, 7, 7));
        Cut(PlantAt(farm, 30, 2));
    }
}

}  // namespace
}  // namespace furrow::testing
