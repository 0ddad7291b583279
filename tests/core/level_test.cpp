/*
 * Checks the get and set functions of Level against the PlayerPrefs store beneath them. Three
 * tables pair a key, or a key prefix, with its default and its functions, and the tests walk these
 * tables instead of naming operations one by one. Values written through Level are read back both
 * through Level and straight from PlayerPrefs, so a getter and setter that agree on a wrong key
 * still fail. The tests rely on the fixture for an unwritten store.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/level.h"
#include "core/prefs_fixture.h"
#include "platform/prefs/player_prefs.h"

namespace furrow {
namespace {

// One integer key with a fixed name. get or set is empty where the game has no such operation.
struct IntCase {
    const char* key;
    // What get must return while the key was never written, such as 5000 for money or 2 for
    // gameplayresolution.
    int fallback;
    std::function<int()> get;
    std::function<void(int)> set;
};

// A key holding a float. Both functions must be filled in, since the loops call them without a
// check and calling an empty std::function throws.
struct FloatCase {
    const char* key;
    float fallback;
    std::function<float()> get;
    std::function<void(float)> set;
};

// One integer key made of a prefix and an id.
struct IdCase {
    // The id follows directly in decimal with no separator, so ownedvehicle and 12 make
    // ownedvehicle12.
    const char* prefix;
    int fallback;
    std::function<int(int)> get;
    // Takes the id first, then the value. The write loop calls it unchecked, so a row can leave
    // get empty but not this.
    std::function<void(int, int)> set;
};

const std::vector<IntCase>& IntCases() {
    // Built once on the first call, so later loops see the same rows in the same order; the tests
    // derive a row's value from its position.
    static const std::vector<IntCase> cases{
        {"money", 5000, Level::GetMoney, Level::SetMoney},
        {"tutorial", 0, Level::GetTutorial, Level::SetTutorial},
        {"savedonce", 0, Level::GetSavedOnce, Level::SetSavedOnce},
        {"drivingvehicle", 0, Level::GetLastDrivingVehicle, Level::SetLastDrivingVehicle},
        {"farmlevel", 0, Level::GetFarmLevel, Level::SetFarmLevel},
        {"map", 0, Level::GetMap, nullptr},
        {"xppoints", 0, Level::GetTotalXP, nullptr},
        {"gamecamera", 0, Level::GetGameCamera, Level::SetGameCamera},
        {"firsttime", 0, Level::GetFirstTime, Level::SetFirstTime},
        {"playtimes", 0, Level::GetPlayTimes, Level::SetPlayTimes},
        {"gamerated", 0, nullptr, Level::SetGameRated},
        {"speed", 0, Level::GetSpeed, Level::SetSpeed},
        {"metricsmanual", 0, Level::GetMetricsManual, Level::SetMetricsManual},
        {"gear", 0, Level::GetGear, Level::SetGear},
        {"drivingmode", 0, Level::GetDrivingMode, Level::SetDrivingMode},
        {"drivingpopup", 0, Level::GetSetDrivingPopup, Level::SetSetDrivingPopup},
        {"sliderpedals", 0, Level::GetSliderPedals, Level::SetSliderPedals},
        {"devicerange", 0, Level::GetDeviceRange, Level::SetDeviceRange},
        {"devicerangemanual", 0, Level::GetDeviceRangeManual, Level::SetDeviceRangeManual},
        {"gameplayresolution", 2, Level::GetResolution, Level::SetResolution},
        {"resolutionmanual", 0, Level::GetResolutionManual, Level::SetResolutionManual},
        {"deviceresolutionx", 0, Level::GetDeviceResolutionX, Level::SetDeviceResolutionX},
        {"deviceresolutiony", 0, Level::GetDeviceResolutionY, Level::SetDeviceResolutionY},
        {"shadowshigh", 0, Level::GetShadowsHigh, Level::SetShadowsHigh},
        {"antialiasing", 0, Level::GetAntialiasing, Level::SetAntialiasing},
        {"rendermirrors", 1, Level::GetRenderMirrors, Level::SetRenderMirrors},
        {"mirrorsmode", 0, Level::GetMirrorsMode, Level::SetMirrorsMode},
        {"espon", 1, Level::GetESP, Level::SetESP},
        {"arcader", 0, Level::GetArcader, Level::SetArcader},
        {"cows", 0, Level::GetCows, Level::SetCows},
        {"chickens", 0, Level::GetChickens, Level::SetChickens},
        {"sheeps", 0, Level::GetSheeps, Level::SetSheeps},
        {"pigs", 0, Level::GetPigs, Level::SetPigs},
        {"turkeys", 0, Level::GetTurkeys, Level::SetTurkeys},
        {"pigsmoney", 0, Level::GetPigsMoney, Level::SetPigsMoney},
        {"turkeysmoney", 0, Level::GetTurkeysMoney, Level::SetTurkeysMoney},
        {"milk", 0, Level::GetMilkMoney, Level::SetMilkMoney},
        {"eggs", 0, Level::GetEggsMoney, Level::SetEggsMoney},
        {"cheese", 0, Level::GetCheeseMoney, Level::SetCheeseMoney},
        {"pigs_quantity", 0, Level::GetPigsQuantity, Level::SetPigsQuantity},
        {"turkeys_quantity", 0, Level::GetTurkeysQuantity, Level::SetTurkeysQuantity},
        {"milk_quantity", 0, Level::GetMilkQuantity, Level::SetMilkQuantity},
        {"eggs_quantity", 0, Level::GetEggsQuantity, Level::SetEggsQuantity},
        {"cheese_quantity", 0, Level::GetCheeseQuantity, Level::SetCheeseQuantity},
    };
    return cases;
}

const std::vector<FloatCase>& FloatCases() {
    static const std::vector<FloatCase> cases{
        {"gametime", 7.0f, Level::GetGameTime, Level::SetGameTime},
        {"interiorzoom", 0.0f, Level::GetInteriorZoom, Level::SetInteriorZoom},
        {"gamevolume", 1.0f, Level::GetVolume, Level::SetVolume},
        {"sensitivity", 0.5f, Level::GetSensitivity, Level::SetSensitivity},
    };
    return cases;
}

const std::vector<IdCase>& IdCases() {
    static const std::vector<IdCase> cases{
        {"ownedvehicle", 0, Level::GetOwnedVehicle, Level::SetOwnedVehicle},
        {"vehiclepurchased", 0, nullptr, Level::SetPurchasedVehicle},
        {"vehiclefuel", 0, Level::GetVehicleFuel, Level::SetVehicleFuel},
        {"combineprogress", 0, Level::GetProgressCombine, Level::SetProgressCombine},
        {"trailerprogress", 0, Level::GetProgressTrailer, Level::SetProgressTrailer},
        {"trailerwood", 0, Level::GetTrailerWood, Level::SetTrailerWood},
        {"ownedfarm", 0, Level::GetOwnedFarm, Level::SetOwnedFarm},
        {"status", 0, Level::GetFarmStatus, Level::SetFarmStatus},
        {"stage", 0, Level::GetPlantsStage, Level::SetPlantsStage},
        {"farmseedtype", -1, Level::GetSeedType, Level::SetSeedType},
        {"pixels", 0, Level::GetFarmPaintedPixels, Level::SetFarmPaintedPixels},
        {"farmprogress", 0, nullptr, Level::SetProgressFarm},
    };
    return cases;
}

const int kSampleIds[] = {0, 1, 12, 19, 39, -1};

using LevelTest = PrefsFixture;

TEST_F(LevelTest, NeverWrittenStoreReadsEveryDefault) {
    for (const IntCase& c : IntCases()) {
        if (!c.get) continue;
        EXPECT_EQ(c.get(), c.fallback) << c.key;
    }
    for (const FloatCase& c : FloatCases()) EXPECT_EQ(c.get(), c.fallback) << c.key;
    for (const IdCase& c : IdCases()) {
        if (!c.get) continue;
        for (int id : kSampleIds) EXPECT_EQ(c.get(id), c.fallback) << c.prefix << id;
    }
    // Positions and rotations return three floats, so they don't fit the tables and are checked
    // here: with nothing stored, all axes read zero.
    for (int id : kSampleIds) {
        EXPECT_EQ(Level::GetVehiclePos(id), glm::vec3(0.0f)) << id;
        EXPECT_EQ(Level::GetVehicleRot(id), glm::vec3(0.0f)) << id;
    }
}

// Writing every key with its own value and reading all back shows each operation uses its own
// key text and no two operations share a key.
TEST_F(LevelTest, EveryFixedKeyIsWrittenUnderItsNameAndReadBack) {
    // Rows get 100 for money, 101 for tutorial and so on, so no two keys hold the same number and
    // none holds its default.
    int value = 100;
    for (const IntCase& c : IntCases()) {
        const int stored = value++;
        // A key without a setter is written straight to the store so that its getter can still be
        // tested; map and xppoints go this way.
        if (c.set) c.set(stored);
        else PlayerPrefs::SetInt(c.key, stored);
    }
    float floatValue = 10.25f;
    for (const FloatCase& c : FloatCases()) c.set(floatValue++);

    // Reading starts after the last write. If milk and milk_quantity shared a key, the later 141
    // would have replaced 136 and the milk row would fail.
    value = 100;
    for (const IntCase& c : IntCases()) {
        // The count must move before a row is skipped. gamerated has no getter and takes 110; if
        // it didn't count, speed would be compared with 110 instead of 111.
        const int stored = value++;
        // -999 is a number no row writes, so a missing key can't pass for a stored one.
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -999), stored) << c.key;
        if (!c.get) continue;
        EXPECT_EQ(c.get(), stored) << c.key;
    }
    floatValue = 10.25f;
    for (const FloatCase& c : FloatCases()) {
        const float stored = floatValue++;
        EXPECT_EQ(PlayerPrefs::GetFloat(c.key, -999.0f), stored) << c.key;
        EXPECT_EQ(c.get(), stored) << c.key;
    }
}

// Writes id 12 under all prefixes before checking, from 500 for ownedvehicle upwards, so two
// prefixes sharing a key would show as a wrong number.
TEST_F(LevelTest, IdKeysArePrefixAndDecimalIdAndLeaveOtherIdsAlone) {
    int value = 500;
    for (const IdCase& c : IdCases()) c.set(12, value++);

    value = 500;
    for (const IdCase& c : IdCases()) {
        const int stored = value++;
        const std::string key = std::string(c.prefix) + "12";
        EXPECT_EQ(PlayerPrefs::GetInt(key, -999), stored) << key;
        // Key 1 would exist if the id were cut to its first digit, and key 012 if it were padded
        // to three digits.
        EXPECT_FALSE(PlayerPrefs::HasKey(std::string(c.prefix) + "1")) << c.prefix;
        EXPECT_FALSE(PlayerPrefs::HasKey(std::string(c.prefix) + "012")) << c.prefix;
        if (!c.get) continue;
        EXPECT_EQ(c.get(12), stored) << key;
        EXPECT_EQ(c.get(1), c.fallback) << c.prefix;
    }
}

TEST_F(LevelTest, PositionAndRotationRoundTripExactlyOneFloatPerAxisKey) {
    // All six numbers differ, so swapped axes or a rotation stored under a position key would
    // show.
    const glm::vec3 position(10.5f, 0.25f, -3.0f);
    const glm::vec3 rotation(-12.125f, 270.0f, 0.1f);
    Level::SetVehiclePos(7, position);
    Level::SetVehicleRot(7, rotation);

    EXPECT_EQ(Level::GetVehiclePos(7), position);
    EXPECT_EQ(Level::GetVehicleRot(7), rotation);
    EXPECT_EQ(PlayerPrefs::GetFloat("vehicle_pos_x7"), 10.5f);
    EXPECT_EQ(PlayerPrefs::GetFloat("vehicle_pos_y7"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetFloat("vehicle_pos_z7"), -3.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("vehicle_rot_x7"), -12.125f);
    EXPECT_EQ(PlayerPrefs::GetFloat("vehicle_rot_y7"), 270.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("vehicle_rot_z7"), 0.1f);
    // 70 starts with the digit 7 but has keys of its own, such as vehicle_pos_x70, which were not
    // written.
    EXPECT_EQ(Level::GetVehiclePos(70), glm::vec3(0.0f));
}

}  // namespace
}  // namespace furrow
