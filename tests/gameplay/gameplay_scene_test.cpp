// The real gameplay scene and world map, started headless on a store in a file.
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
#include "support/test_world.h"

namespace furrow {
namespace {

// One frame at 60 frames a second, so the 300-frame limit on start-up below stands for five
// simulated seconds.
constexpr float kDt = 1.0f / 60.0f;

// Keeps the order of the fleet list, because the tests check places as well as membership. An
// empty reference gives -100, so it shows up as a mismatch in the printed list instead of crashing
// the test.
std::vector<int> VehicleIds(const MainGameplay& main) {
    std::vector<int> ids;
    for (const auto& v : main.vehicles) ids.push_back(v ? v->veh_id : -100);
    return ids;
}

// Does for towed machines what VehicleIds does for vehicles, reading trailer_id. Both kinds draw
// their ids from one ownership table: Level::GetOwnedVehicle answers for tractor 0 and for plough
// 7 alike.
std::vector<int> MachineIds(const MainGameplay& main) {
    std::vector<int> ids;
    for (const auto& m : main.machineries) ids.push_back(m ? m->trailer_id : -100);
    return ids;
}

// Compares each axis by itself, so a failure names the coordinate that is off. The default
// tolerance is a thousandth of a unit.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Each entry to gameplay is a World of its own on the one store, as a player's runs are.
class GameplayScene : public ::testing::Test {
protected:
    // loadGame is static and would carry over from an earlier test, so it is reset here. The store
    // is made current before a test body runs, since some tests write Level values before there is
    // any world.
    void SetUp() override {
        Level::loadGame = 0;
        OpenStore();
    }
    // The world goes first because it holds a raw pointer to the store. The current pointer is
    // cleared next, as the store itself dies only with the fixture's members.
    void TearDown() override {
        world_.reset();
        PrefsStore::SetCurrent(nullptr);
    }

    // The path is the same on every call, so a second call within one test reads back what the
    // first store committed.
    void OpenStore() {
        store_ = PrefsStore::OpenFile(dir_.path() / "furrow.db");
        PrefsStore::SetCurrent(store_.get());
    }
    // Leaves the game and the application: the store is committed, closed and opened again.
    void Restart() {
        // The order matters: the world lets go of the store, the changes are committed, the global
        // pointer is cleared, and only then is the store destroyed. References to the old
        // MainGameplay or its vehicles dangle from here on, so tests call Enter again for new
        // ones.
        world_.reset();
        store_->Commit();
        PrefsStore::SetCurrent(nullptr);
        store_.reset();
        OpenStore();
    }

    // Loads the scene without stepping a frame, which lets tests look at the state before start-up
    // proceeds. The old world is destroyed before the new one is built, so two never exist
    // together.
    MainGameplay& Enter() {
        world_.reset();
        world_ = std::make_unique<World>();
        // The store must be attached before LoadScene, because loading already reads and writes
        // it: a new game's defaults are there before the first frame.
        world_->SetPrefs(store_.get());
        world_->sceneManager().LoadScene("Gameplay");
        MainGameplay* main = MainGameplay::Find();
        // Throws because the fatal gtest assertions work only in functions that return void, and
        // there is no reference to return here.
        if (!main) throw std::runtime_error("the Gameplay scene has no MainGameplay");
        return *main;
    }
    // Steps until start-up reports go, checking after each frame so that no frame runs beyond it.
    // The limit turns a start-up that hangs into a failed test.
    MainGameplay& EnterAndWaitForGo() {
        MainGameplay& main = Enter();
        for (int frame = 0; frame < 300 && !main.go; ++frame) world_->Step(kDt);
        if (!main.go) throw std::runtime_error("start-up did not complete in 300 frames");
        return main;
    }
    // Advances in whole frames and rounds up. The sum is kept in float, so half a second may take
    // 30 or 31 frames; tests that use this leave room for that.
    void StepSeconds(float seconds) {
        for (float t = 0.0f; t < seconds; t += kDt) world_->Step(kDt);
    }

    // Members are destroyed in reverse order: the world, then the store, then the folder that
    // holds the store's file. Keep this order when adding members.
    testing::TempDir dir_;
    std::unique_ptr<PrefsStore> store_;
    std::unique_ptr<World> world_;
};

TEST_F(GameplayScene, ANewGameWritesItsDefaultsBeforeTheFirstFrame) {
    Enter();
    // Ids 0 and 5 are the starting vehicles and the other five the starting machines. Id 1 is
    // checked next as one a new game must not hand out.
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

TEST_F(GameplayScene, StartUpBuildsTheWorldSpawnsTheStartingFleetAndReachesGo) {
    MainGameplay& main = Enter();
    Widget* veil = main.veil.load_transition.get();
    ASSERT_NE(veil, nullptr);
    // Before any frame has run the veil is already active and fully opaque, so the world is hidden
    // while it is being built.
    EXPECT_TRUE(veil->gameObject()->activeSelf());
    EXPECT_EQ(veil->alpha, 1.0f);
    EXPECT_FALSE(main.go);

    // Repeats the loop of EnterAndWaitForGo because the checks above need the moment between
    // loading and the first step.
    for (int frame = 0; frame < 300 && !main.go; ++frame) world_->Step(kDt);
    ASSERT_TRUE(main.go);
    EXPECT_TRUE(GameSession::IsStarted(main.session()));
    ASSERT_TRUE(main.map);
    EXPECT_EQ(main.tempMap->name(), "Map0");
    EXPECT_NE(world_->GetScene("Maps/Map0"), nullptr);
    EXPECT_EQ(world_->GetScene("Map0_B"), nullptr) << "tier 0 goes without the scenery";

    // A new game lists its machines in the order 13, 18, 20, 7, 10, not by id. A restored game
    // sorts them, so an index means different machines in the two cases.
    EXPECT_EQ(VehicleIds(main), (std::vector<int>{0, 5}));
    EXPECT_EQ(MachineIds(main), (std::vector<int>{13, 18, 20, 7, 10}));
    // Start points run parallel to the fleet list: tractor 0 stands at point 15 and combine 5 at
    // point 0.
    const int vehiclePoints[] = {15, 0};
    for (size_t i = 0; i < main.vehicles.size(); ++i) {
        ExpectNear(main.vehicles[i]->transform().position(), main.map->StartPoint(vehiclePoints[i])->position());
        EXPECT_EQ(main.vehicles[i]->main.get(), &main);
    }
    // In list order again: machine 13 at point 7, 18 at 2, 20 at 24, 7 at 4 and 10 at 10. Changing
    // the order of the starting fleet means changing this table too.
    const int machinePoints[] = {7, 2, 24, 4, 10};
    for (size_t i = 0; i < main.machineries.size(); ++i) {
        ExpectNear(main.machineries[i]->transform().position(), main.map->StartPoint(machinePoints[i])->position());
        const auto* body = main.machineries[i]->GetComponent<Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->isKinematic);
    }
    EXPECT_EQ(main.currVehicle, 0);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime, 0.03f);
    EXPECT_EQ(Level::GetSavedOnce(), 0) << "starting a game is not a save";

    // The state dump must agree with the live lists. Only the first four characters of the JSON
    // are compared, so whatever the writer puts after the value does not matter.
    DumpValue game = DumpValue::Object();
    main.WriteState(game);
    EXPECT_EQ(game.Get("go")->kind(), DumpValue::Kind::Bool);
    EXPECT_EQ(game.Get("go")->ToJson(0).substr(0, 4), "true");
    EXPECT_EQ(game.Get("vehicles")->size(), 2u);
    EXPECT_EQ(game.Get("machineries")->size(), 5u);
}

TEST_F(GameplayScene, TheOpeningSequenceRunsHalfASecondAfterGoAndTheVeilFadesOut) {
    MainGameplay& main = EnterAndWaitForGo();
    // The moment of go comes from the controller's own stamp, so the delay is measured from the
    // same instant the game uses.
    const double goTime = main.initial_last_update;
    // Stops 0.1 ms short of the delay, because summed frame times may land a hair on either side
    // of it. Within that margin either answer is allowed, and the extra step after the loop
    // settles it.
    while (Time::time - goTime <= MainGameplay::kOpeningDelay - 1e-4) {
        EXPECT_FALSE(main.doneOnce) << "at " << Time::time - goTime << " s";
        world_->Step(kDt);
    }
    world_->Step(kDt);
    EXPECT_TRUE(main.doneOnce);
    EXPECT_LE(Time::time - goTime, MainGameplay::kOpeningDelay + 2 * kDt);

    Widget* veil = main.veil.load_transition.get();
    // Half a second into the fade the veil must be partly transparent; after 0.6 s more it must be
    // finished and inactive. The two checks bracket the length of the fade without fixing it
    // exactly.
    StepSeconds(0.5f);
    EXPECT_GT(veil->alpha, 0.0f);
    EXPECT_LT(veil->alpha, 1.0f);
    StepSeconds(0.6f);
    EXPECT_FALSE(veil->gameObject()->activeSelf());
    EXPECT_FALSE(main.veil.fade_to_transparent);
}

TEST_F(GameplayScene, UntilTheFirstSaveEveryEntryIsANewGame) {
    EnterAndWaitForGo();
    // Both values differ from the new-game defaults, and Restart commits them. When the defaults
    // come back below, it is because the entry wrote them again, not because the changes never
    // reached the file.
    Level::SetOwnedFarm(0, 0);
    Level::SetSeedType(1, 2);
    Restart();

    MainGameplay& again = EnterAndWaitForGo();
    EXPECT_EQ(Level::GetOwnedFarm(0), 1);
    EXPECT_EQ(Level::GetSeedType(1), 0);
    EXPECT_EQ(MachineIds(again), (std::vector<int>{13, 18, 20, 7, 10}));
}

TEST_F(GameplayScene, TheSavedFleetComesBackInCatalogueOrderWithItsFuelLoadsAndPlaces) {
    MainGameplay& main = EnterAndWaitForGo();
    // The loads get fractions on purpose: the store keeps whole numbers, cut and not rounded, so
    // 812.7 comes back as 812 and 37.9 as 37.
    main.vehicles[0]->current_fuel_left = 812.7f;       // tractor 0
    main.vehicles[1]->combine_harvest_progress = 37.9f; // combine 5
    main.machineries[0]->percent_loaded = 55.5f;        // trailer 13 carries harvest
    Trailer& plough = *main.machineries[3];             // plough 7
    plough.transform().SetPosition({10.5f, 0.25f, -3.0f});
    plough.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    // This is an index into the vehicle list, not an id: 1 picks combine 5. Pausing on the next
    // line is what saves.
    main.currVehicle = 1;
    main.Pause(true);
    Restart();

    // No world exists at this point, so these values can come only from the reopened store.
    EXPECT_EQ(Level::GetSavedOnce(), 1);
    EXPECT_EQ(Level::GetVehicleFuel(0), 812);
    EXPECT_EQ(Level::GetProgressCombine(5), 37);
    EXPECT_EQ(Level::GetProgressTrailer(13), 55);
    EXPECT_EQ(Level::GetLastDrivingVehicle(), 1);
    EXPECT_EQ(Level::GetVehiclePos(7), glm::vec3(10.5f, 0.25f, -3.0f));
    Level::SetOwnedFarm(0, 0);  // a saved game keeps what its Parts wrote

    MainGameplay& restored = EnterAndWaitForGo();
    EXPECT_EQ(Level::GetOwnedFarm(0), 0);
    EXPECT_EQ(VehicleIds(restored), (std::vector<int>{0, 5}));
    // The fleet is rebuilt by rising id, which moves plough 7 from index 3 to 0 and trailer 13
    // from index 0 to 2. The checks below use the new indices.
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

TEST_F(GameplayScene, AStoredDrivenVehicleOutsideTheFleetFallsBackToTheFirst) {
    // Marks the store as holding a save, so start-up skips the defaults and the fleet is just the
    // three ids owned below.
    Level::SetSavedOnce(1);
    for (int id : {0, 5, 13}) Level::SetOwnedVehicle(id, 1);
    // The stored value is a list index. With two vehicles only 0 and 1 are usable, so 7 must
    // become 0 and not reach past the end.
    Level::SetLastDrivingVehicle(7);
    MainGameplay& main = EnterAndWaitForGo();
    EXPECT_EQ(VehicleIds(main), (std::vector<int>{0, 5}));
    EXPECT_EQ(main.currVehicle, 0);
    ASSERT_NE(main.CurrentVehicle(), nullptr);
    // Owned but never saved: at the origin, with an empty tank.
    ExpectNear(main.machineries[0]->transform().position(), glm::vec3(0.0f));
    EXPECT_EQ(main.vehicles[0]->current_fuel_left, 0.0f);
}

TEST_F(GameplayScene, ASaveBeforeTheFleetStandsInTheWorldIsNotASave) {
    MainGameplay& main = Enter();
    // Enter has not stepped a frame, so the fleet is not in place yet and this pause has nothing
    // to save.
    main.Pause(true);
    EXPECT_EQ(Level::GetSavedOnce(), 0);
    // Asks for the key itself, since a position that was never stored reads as the origin and
    // could not be told from a saved one.
    EXPECT_FALSE(store_->HasKey("vehicle_pos_x0"));
}

TEST_F(GameplayScene, PausingSavesEveryTimeAndResumingNever) {
    MainGameplay& main = EnterAndWaitForGo();
    Transform& tractor = main.vehicles[0]->transform();
    const glm::vec3 first = tractor.position();
    main.Pause(true);
    EXPECT_EQ(Level::GetSavedOnce(), 1);
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_TRUE(main.Pause_Holder->activeSelf());
    ExpectNear(Level::GetVehiclePos(0), first);

    // The tractor moves after the save and before resuming. If resuming saved too, the stored
    // position would already be 5 units further on in the check below.
    tractor.SetPosition(first + glm::vec3(5.0f, 0.0f, 0.0f));
    main.Pause(false);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(main.Pause_Holder->activeSelf());
    ExpectNear(Level::GetVehiclePos(0), first);

    main.Pause(true);
    ExpectNear(Level::GetVehiclePos(0), first + glm::vec3(5.0f, 0.0f, 0.0f));
}

TEST_F(GameplayScene, LeavingForTheMenuFadesTheVeilInOverTwentyFrames) {
    MainGameplay& main = EnterAndWaitForGo();
    main.Pause(true);  // the menu is left from the pause menu, with game time standing still
    // Serves as the marker for the end of the fade: the loop runs until leaving for the menu
    // changes it from 1. The limit of 100 frames keeps a fade that never ends from hanging the
    // test.
    Level::loadGame = 1;
    main.MainMenu();
    int frames = 0;
    // Lies below any real alpha, so the first comparison passes even when the veil starts at 0.
    // From then on each frame must raise it.
    float lastAlpha = -1.0f;
    while (Level::loadGame == 1 && frames < 100) {
        const float alpha = main.veil.load_transition->alpha;
        EXPECT_GT(alpha, lastAlpha);
        lastAlpha = alpha;
        world_->Step(kDt);
        ++frames;
    }
    EXPECT_EQ(frames, LoadingVeil::kMenuFadeFrames);
    EXPECT_EQ(main.veil.load_transition->alpha, 1.0f);
}

TEST_F(GameplayScene, AStrongerTierAddsTheSceneryAndAppliesItsSettings) {
    // Every setting is stored before entry because start-up reads and applies them. Tier 2 brings
    // the scenery, fog to 500, roads to 420 and a physics step of 0.025 s.
    Level::SetDeviceRange(2);
    Level::SetShadowsHigh(1);
    Level::SetAntialiasing(0);
    Level::SetDeviceResolutionX(1920);
    Level::SetDeviceResolutionY(1080);
    Level::SetResolution(0);
    MainGameplay& main = EnterAndWaitForGo();

    EXPECT_NE(world_->GetScene("Map0_B"), nullptr);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime, 0.025f);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(QualitySettings::antiAliasing, 0);
    ASSERT_TRUE(main.clock.weather);
    EXPECT_EQ(main.clock.weather->fogEndDistance, 500.0f);
    EXPECT_TRUE(main.clock.weather->dayShadows);
    const Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->farClipPlane, 4000.0f);
    EXPECT_EQ(cam->layerCullDistances[11], 420.0f);
    // Resolution choice 0 scales by 0.65: 1920 × 0.65 = 1248 and 1080 × 0.65 = 702.
    EXPECT_EQ(main.gameplay_resolution, glm::ivec2(1248, 702));
    EXPECT_FLOAT_EQ(QualitySettings::renderScale, 0.65f);
    EXPECT_EQ(main.clock.weather->weather, 4);
    EXPECT_FALSE(main.IsRaining());
}

// A purchase appends the machine to the fleet; the next start rebuilds the fleet by id.
class GameplayPurchase : public GameplayScene {
protected:
    // Builds a content folder with one more vehicle: a copy of tractor 0 whose id is changed to 1.
    // The base SetUp runs last, so the content is complete before any world loads from it.
    void SetUp() override {
        std::filesystem::copy(realContent_, content_.root(), std::filesystem::copy_options::recursive |
                                                                 std::filesystem::copy_options::overwrite_existing);
        std::ifstream in(content_.root() / "Vehicles" / "tractor0.json");
        std::stringstream text;
        text << in.rdbuf();
        std::string model = text.str();
        const auto id = model.find("\"veh_id\": 0");
        // Without this check a reworded model file would pass npos to replace, which throws
        // instead of saying what is wrong.
        ASSERT_NE(id, std::string::npos);
        // 11 is the length of the searched text, quotes included. Only the first match is changed.
        model.replace(id, 11, "\"veh_id\": 1");
        content_.Write("Vehicles/tractor1.json", model);
        GameplayScene::SetUp();
    }

    // Must stay declared before content_. Members are initialised in declaration order, so this
    // reads the real root before the temporary content takes its place.
    const std::filesystem::path realContent_ = Resources::Root();
    testing::TempContent content_;
};

TEST_F(GameplayPurchase, ABoughtVehicleAtTheEndOfTheFleetReturnsAtItsCatalogueId) {
    MainGameplay& main = EnterAndWaitForGo();
    // Ownership and the live list are separate: this flag makes the next start rebuild the
    // tractor, while the emplace_back below only adds it to the running game.
    Level::SetOwnedVehicle(1, 1);
    GameObject* bought = Resources::Load("Vehicles/tractor1")->Instantiate(*world_, {0.0f, 0.05f, 30.0f}, {1, 0, 0, 0});
    main.vehicles.emplace_back(bought->GetComponent<Vehicle>());
    // Index 2 is the new tractor now, but after the rebuild the order is 0, 1, 5 and the same
    // index means combine 5.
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
}  // namespace furrow
