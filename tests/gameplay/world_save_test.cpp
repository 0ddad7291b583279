// The world save on the real map: a new game's defaults, the saved fleet back where it
// stood, and when the game saves.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "core/game_session.h"
#include "core/level.h"
#include "gameplay/main_gameplay.h"
#include "platform/app/dump_value.h"
#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/camera.h"
#include "platform/render/quality_settings.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "support/gameplay_test.h"
#include "support/temp_folders.h"

namespace furrow::testing {
namespace {

// These tests play a session, restart, and enter again, with the stored values in Level as the
// only link between the two. Pausing or an explicit save writes the fleet, and the saved-once flag
// decides whether the next entry restores it or lays down a new game's defaults. A new game and a
// restored one order their machines differently, so an index into the lists means different
// machines before and after a restart. Values set through Level between a restart and the next
// entry stand in for what was stored earlier.
TEST_F(SavedGame, ANewGameWritesItsDefaultsBeforeTheFirstFrame) {
    Enter();
    for (int id : {0, 5, 13, 7, 18, 10, 20}) EXPECT_EQ(Level::GetOwnedVehicle(id), 1) << "id " << id;
    EXPECT_EQ(Level::GetOwnedVehicle(1), 0);
    EXPECT_EQ(Level::GetOwnedFarm(0), 1);
    EXPECT_EQ(Level::GetOwnedFarm(1), 1);
    EXPECT_EQ(Level::GetFarmStatus(0), 0);
    EXPECT_EQ(Level::GetFarmStatus(1), 4);
    EXPECT_EQ(Level::GetSeedType(1), 0);
    EXPECT_EQ(Level::GetPlantsStage(1), 3);
    EXPECT_EQ(Level::GetSeedType(0), -1);
}

TEST_F(SavedGame, UntilTheFirstSaveEveryEntryIsANewGame) {
    EnterAndWaitForGo();
    // Both values differ from a new game's defaults, so finding the defaults again after the
    // restart proves they were written over. No save has been made, which is why that happens.
    Level::SetOwnedFarm(0, 0);
    Level::SetSeedType(1, 2);
    Restart();

    MainGameplay& again = EnterAndWaitForGo();
    EXPECT_EQ(Level::GetOwnedFarm(0), 1);
    EXPECT_EQ(Level::GetSeedType(1), 0);
    EXPECT_EQ(MachineIds(again), (std::vector<int>{13, 18, 20, 7, 10}));
}

TEST_F(SavedGame, TheSavedFleetComesBackInCatalogueOrderWithItsFuelLoadsAndPlaces) {
    MainGameplay& main = EnterAndWaitForGo();
    main.vehicles[0]->current_fuel_left = 812.7f;       // tractor 0
    main.vehicles[1]->combine_harvest_progress = 37.9f; // combine 5
    main.machineries[0]->percent_loaded = 55.5f;        // trailer 13 carries harvest
    // In a new game's order, 13, 18, 20, 7, 10, the plough has index 3. After the restore the
    // machines are sorted by id, so it is found at index 0, and trailer 13 moves from index 0 to
    // 2.
    Trailer& plough = *main.machineries[3];             // plough 7
    plough.transform().SetPosition({10.5f, 0.25f, -3.0f});
    plough.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    main.currVehicle = 1;
    // Pausing is what writes the save, so every change to the fleet has to come before it.
    main.Pause(true);
    Restart();

    EXPECT_EQ(Level::GetSavedOnce(), 1);
    // Amounts are stored as whole numbers with the fraction cut off, not rounded: 812.7 becomes
    // 812, 37.9 becomes 37 and 55.5 becomes 55. The restored fleet therefore comes back with the
    // cut values.
    EXPECT_EQ(Level::GetVehicleFuel(0), 812);
    EXPECT_EQ(Level::GetProgressCombine(5), 37);
    EXPECT_EQ(Level::GetProgressTrailer(13), 55);
    EXPECT_EQ(Level::GetLastDrivingVehicle(), 1);
    EXPECT_EQ(Level::GetVehiclePos(7), glm::vec3(10.5f, 0.25f, -3.0f));
    Level::SetOwnedFarm(0, 0);  // a saved game keeps what its Parts wrote

    MainGameplay& restored = EnterAndWaitForGo();
    EXPECT_EQ(Level::GetOwnedFarm(0), 0);
    EXPECT_EQ(VehicleIds(restored), (std::vector<int>{0, 5}));
    EXPECT_EQ(MachineIds(restored), (std::vector<int>{7, 10, 13, 18, 20}));
    EXPECT_EQ(restored.currVehicle, 1);
    EXPECT_EQ(restored.CurrentVehicle()->veh_id, 5);
    EXPECT_EQ(restored.vehicles[0]->current_fuel_left, 812.0f);
    EXPECT_EQ(restored.vehicles[1]->combine_harvest_progress, 37.0f);
    EXPECT_EQ(restored.machineries[2]->percent_loaded, 55.0f);
    ExpectNear(restored.machineries[0]->transform().position(), {10.5f, 0.25f, -3.0f});
    EXPECT_NEAR(restored.machineries[0]->transform().eulerAngles().y, 90.0f, 1e-2f);
    EXPECT_TRUE(restored.machineries[0]->GetComponent<Rigidbody>()->isKinematic);
    // Only the driven vehicle (the combine) is awake; the tractor sleeps until it is driven.
    EXPECT_FALSE(restored.vehicles[1]->GetComponent<Rigidbody>()->isKinematic);
    EXPECT_TRUE(restored.vehicles[0]->GetComponent<Rigidbody>()->isKinematic);
}

TEST_F(SavedGame, AStoredDrivenVehicleOutsideTheFleetFallsBackToTheFirst) {
    Level::SetSavedOnce(1);
    for (int id : {0, 5, 13}) Level::SetOwnedVehicle(id, 1);
    // The stored value is a place in the vehicle list, not an id. Two vehicles are owned, so 7 is
    // past the end and index 0 is used.
    Level::SetLastDrivingVehicle(7);
    MainGameplay& main = EnterAndWaitForGo();
    EXPECT_EQ(VehicleIds(main), (std::vector<int>{0, 5}));
    EXPECT_EQ(main.currVehicle, 0);
    ASSERT_NE(main.CurrentVehicle(), nullptr);
    // Owned but never saved: at the origin, with an empty tank.
    ExpectNear(main.machineries[0]->transform().position(), glm::vec3(0.0f));
    EXPECT_EQ(main.vehicles[0]->current_fuel_left, 0.0f);
}

TEST_F(SavedGame, ASaveBeforeTheFleetStandsInTheWorldIsNotASave) {
    MainGameplay& main = Enter();
    // Go has not been reached yet, so this pause must neither set the saved flag nor write a
    // vehicle position. Otherwise the next start would restore a fleet that was never placed.
    main.Pause(true);
    EXPECT_EQ(Level::GetSavedOnce(), 0);
    EXPECT_FALSE(store_->HasKey("vehicle_pos_x0"));
}

TEST_F(SavedGame, PausingSavesEveryTimeAndResumingNever) {
    MainGameplay& main = EnterAndWaitForGo();
    Transform& tractor = main.vehicles[0]->transform();
    const glm::vec3 first = tractor.position();
    main.Pause(true);
    EXPECT_EQ(Level::GetSavedOnce(), 1);
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_TRUE(main.Pause_Holder->activeSelf());
    ExpectNear(Level::GetVehiclePos(0), first);

    // Moved while paused, so that a save on resuming would show: the stored position must stay at
    // the first one until the next pause stores the shifted one.
    tractor.SetPosition(first + glm::vec3(5.0f, 0.0f, 0.0f));
    main.Pause(false);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(main.Pause_Holder->activeSelf());
    ExpectNear(Level::GetVehiclePos(0), first);

    main.Pause(true);
    ExpectNear(Level::GetVehiclePos(0), first + glm::vec3(5.0f, 0.0f, 0.0f));
}

// A purchase appends the machine to the fleet; the next start rebuilds the fleet by id.
class GameplayPurchase : public SavedGame {
protected:
    // The content folder is completed before the base set-up runs, so the game starts with a
    // second tractor model available. That model is a copy of the first with only its id changed.
    void SetUp() override {
        std::filesystem::copy(realContent_, content_.root(), std::filesystem::copy_options::recursive |
                                                                 std::filesystem::copy_options::overwrite_existing);
        std::ifstream in(content_.root() / "Vehicles" / "tractor0.json");
        std::stringstream text;
        text << in.rdbuf();
        std::string model = text.str();
        const auto id = model.find("\"veh_id\": 0");
        // Stops here if the model's text is laid out differently, since replacing at npos would
        // throw.
        ASSERT_NE(id, std::string::npos);
        // The 11 characters are the quoted key (8), the colon, the space and the digit. The search
        // takes the first match, and the new text has the same length.
        model.replace(id, 11, "\"veh_id\": 1");
        content_.Write("Vehicles/tractor1.json", model);
        SavedGame::SetUp();
    }

    // Members are initialised in the order declared, so the real content root is read before the
    // temporary folder is created. Swapping these two would lose that guarantee.
    const std::filesystem::path realContent_ = Resources::Root();
    TempContent content_;
};

TEST_F(GameplayPurchase, ABoughtVehicleAtTheEndOfTheFleetReturnsAtItsCatalogueId) {
    MainGameplay& main = EnterAndWaitForGo();
    Level::SetOwnedVehicle(1, 1);
    GameObject* bought = Resources::Load("Vehicles/tractor1")->Instantiate(*world_, {0.0f, 0.05f, 30.0f}, {1, 0, 0, 0});
    main.vehicles.emplace_back(bought->GetComponent<Vehicle>());
    // Index 2 is the bought tractor in the list as it stands now, 0, 5, 1. The rebuilt list is 0,
    // 1, 5, so the same stored index then selects the combine.
    main.currVehicle = 2;
    main.SaveGame();
    EXPECT_EQ(VehicleIds(main), (std::vector<int>{0, 5, 1}));
    Restart();

    MainGameplay& restored = EnterAndWaitForGo();
    EXPECT_EQ(VehicleIds(restored), (std::vector<int>{0, 1, 5}));
    EXPECT_EQ(restored.currVehicle, 2) << "the stored index names a place in the rebuilt list";
    EXPECT_EQ(restored.CurrentVehicle()->veh_id, 5);
    ExpectNear(restored.vehicles[1]->transform().position(), {0.0f, 0.05f, 30.0f}, 0.05f);
}

}  // namespace
}  // namespace furrow::testing
