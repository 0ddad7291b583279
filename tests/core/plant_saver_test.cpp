/*
 * Saves plant-stage grids under string keys and reads them back, checking that a save is a copy,
 * that a later save wins and that an absent key reads as empty. The stores are static, so the
 * fixture clears both before each test.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/plant_saver.h"
#include "core/saver.h"

namespace furrow {
namespace {

class PlantSaverTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlantSaver::Clear();
        Saver<std::string>::Clear();
    }
};

TEST_F(PlantSaverTest, KeepsACopyOfTheStagesAsTheyWereWhenSaved) {
    PlantGrid grid{{0, 1, 2}, {3, 4, 3}};
    PlantSaver::SavePlant("plantstatus2", grid);
    grid[0][0] = 4;  // the field goes on cutting after the save
    grid.clear();

    ASSERT_TRUE(PlantSaver::Exists("plantstatus2"));
    EXPECT_EQ(PlantSaver::GetPlant("plantstatus2"), (PlantGrid{{0, 1, 2}, {3, 4, 3}}));
    // This key is the saved one plus a character, so matching by prefix would fail here.
    EXPECT_FALSE(PlantSaver::Exists("plantstatus20"));
}

TEST_F(PlantSaverTest, SavingAgainReplacesTheGrid) {
    PlantSaver::SavePlant("plantstatus1", {{3, 3}});
    // Smaller than the first grid, so a merge would leave the old second column behind.
    PlantSaver::SavePlant("plantstatus1", {{4}});
    EXPECT_EQ(PlantSaver::GetPlant("plantstatus1"), (PlantGrid{{4}}));
}

TEST_F(PlantSaverTest, UnknownKeyGivesAnEmptyGrid) {
    EXPECT_FALSE(PlantSaver::Exists("plantstatus0"));
    EXPECT_TRUE(PlantSaver::GetPlant("plantstatus0").empty());
}

TEST_F(PlantSaverTest, EachValueTypeHasItsOwnTable) {
    Saver<std::string>::Set("plantstatus3", "mask");
    EXPECT_TRUE(Saver<std::string>::Exists("plantstatus3"));
    EXPECT_EQ(Saver<std::string>::Get("plantstatus3"), "mask");
    EXPECT_FALSE(PlantSaver::Exists("plantstatus3"));
    EXPECT_EQ(Saver<std::string>::Get("other"), "");
}

}  // namespace
}  // namespace furrow
