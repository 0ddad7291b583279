/*
 * Checks how the game's stored progress is gathered into a cloud record. The tests write through
 * Level and PlayerPrefs, then compare what CloudSave::BuildRecord reads back from the same store.
 * SaveToCloud returns the serialized record and keeps it as the last saved bytes, while
 * LoadFromCloud leaves both the store and those bytes as they were.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/cloud_save.h"
#include "core/level.h"
#include "core/prefs_fixture.h"
#include "core/vehicle_catalogue.h"
#include "platform/prefs/player_prefs.h"

namespace furrow {
namespace {

class CloudSaveTest : public PrefsFixture {
protected:
    // What the gameplay controller writes into a store without a save.
    static void WriteNewGameDefaults() {
        Level::SetOwnedFarm(0, 1);
        Level::SetOwnedFarm(1, 1);
        Level::SetFarmStatus(0, 0);
        Level::SetFarmStatus(1, 4);
        // Farm 1 thus reads as "1.4.0": id, status, seed type. A farm without a stored seed type
        // shows -1, as in "0.0.-1". The plant stage set next has no place in the record.
        Level::SetSeedType(1, 0);
        Level::SetPlantsStage(1, 3);
        for (int id : VehicleCatalogue::StartingFleetIds()) Level::SetOwnedVehicle(id, 1);
    }
};

TEST_F(CloudSaveTest, NewGameRecordDescribesTheStartingFarmAndFleet) {
    WriteNewGameDefaults();
    const CloudSaveMessage record = CloudSave::BuildRecord();

    EXPECT_EQ(record.farms_info,
              "0.0.-1,1.4.0,2.0.-1,3.0.-1,4.0.-1,5.0.-1,6.0.-1,7.0.-1,8.0.-1,9.0.-1,10.0.-1,11.0.-1,"
              "12.0.-1,13.0.-1,14.0.-1,15.0.-1,16.0.-1,17.0.-1,18.0.-1,19.0.-1,");
    // One flag per id from 0 to 39, each followed by a comma. The starting fleet shows as ones at
    // 0, 5, 7, 10, 13, 18 and 20.
    EXPECT_EQ(record.puchased_vehs,
              "1,0,0,0,0,1,0,1,0,0,1,0,0,1,0,0,0,0,1,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,");
    EXPECT_EQ(record.puchased_farms,
              "1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,");
    EXPECT_EQ(record.xp, 0);
    EXPECT_EQ(record.farm_level, 0);
}

TEST_F(CloudSaveTest, RecordTakesXpFarmLevelAndHighIdsButNotMoney) {
    PlayerPrefs::SetInt("xppoints", 1200);
    Level::SetFarmLevel(2);
    Level::SetMoney(777);
    Level::SetOwnedVehicle(39, 1);
    Level::SetOwnedVehicle(40, 1);  // past the range the record covers
    Level::SetOwnedFarm(39, 1);
    Level::SetFarmStatus(19, 2);
    Level::SetSeedType(19, 3);
    // Farm entries end at id 19, so this status must leave "19.2.3," as the last entry.
    Level::SetFarmStatus(20, 2);

    const CloudSaveMessage record = CloudSave::BuildRecord();
    EXPECT_EQ(record.xp, 1200);
    EXPECT_EQ(record.farm_level, 2);
    // Stays 0 although 777 is in the store.
    EXPECT_EQ(record.money, 0);
    EXPECT_TRUE(record.farms_info.ends_with(",19.2.3,"));
    EXPECT_TRUE(record.puchased_vehs.ends_with(",0,1,"));
    // 40 flags of two characters each. A flag for id 40 would make it 82.
    EXPECT_EQ(record.puchased_vehs.size(), 80u);
    EXPECT_TRUE(record.puchased_farms.ends_with(",0,1,"));
}

TEST_F(CloudSaveTest, SaveKeepsTheByteFormOfTheCurrentRecordAndLoadChangesNothing) {
    WriteNewGameDefaults();
    CloudSave cloud;
    const auto bytes = cloud.SaveToCloud();
    EXPECT_EQ(bytes, cloud.LastSavedBytes());
    EXPECT_EQ(CloudSaveMessage::Deserialize(bytes), CloudSave::BuildRecord());

    cloud.LoadFromCloud();
    // 5000 is what an unwritten money key reads as. The saved record holds money 0, so applying it
    // to the store would show here.
    EXPECT_EQ(Level::GetMoney(), 5000);
    EXPECT_EQ(cloud.LastSavedBytes(), bytes);
}

}  // namespace
}  // namespace furrow
