// Start-up of the real gameplay scene: the world built over frames, the starting fleet,
// and the graphics tier.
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

// Two tests share the save fixture but enter the scene in different ways. The first enters and
// then steps the world itself, because the opaque veil and the unset go flag can be seen only
// before the build completes. The second stores its device settings through Level first and then
// waits for go, since the scene takes them up while it starts. Both then read the results from the
// gameplay object and from global state such as Time and QualitySettings.
TEST_F(SavedGame, StartUpBuildsTheWorldSpawnsTheStartingFleetAndReachesGo) {
    MainGameplay& main = Enter();
    Widget* veil = main.veil.load_transition.get();
    ASSERT_NE(veil, nullptr);
    EXPECT_TRUE(veil->gameObject()->activeSelf());
    EXPECT_EQ(veil->alpha, 1.0f);
    EXPECT_FALSE(main.go);

    // The world is built over several frames, so this steps until go is set. The cap of 300 turns
    // a start that never finishes into a failed assertion instead of an endless loop.
    for (int frame = 0; frame < 300 && !main.go; ++frame) world_->Step(kDt);
    ASSERT_TRUE(main.go);
    EXPECT_TRUE(GameSession::IsStarted(main.session()));
    ASSERT_TRUE(main.map);
    EXPECT_EQ(main.playStart.tempMap->name(), "Map0");
    EXPECT_NE(world_->GetScene("Maps/Map0"), nullptr);
    EXPECT_EQ(world_->GetScene("Map0_B"), nullptr) << "tier 0 goes without the scenery";

    EXPECT_EQ(VehicleIds(main), (std::vector<int>{0, 5}));
    EXPECT_EQ(MachineIds(main), (std::vector<int>{13, 18, 20, 7, 10}));
    // Paired by index with the fleet order checked above: vehicle 0 stands at start point 15 and
    // vehicle 5 at point 0. The machines below pair the same way, with machine 13 at point 7 and
    // machine 10 at point 10.
    const int vehiclePoints[] = {15, 0};
    for (size_t i = 0; i < main.vehicles.size(); ++i) {
        ExpectNear(main.vehicles[i]->transform().position(), main.map->StartPoint(vehiclePoints[i])->position());
        EXPECT_EQ(main.vehicles[i]->main.get(), &main);
    }
    const int machinePoints[] = {7, 2, 24, 4, 10};
    for (size_t i = 0; i < main.machineries.size(); ++i) {
        ExpectNear(main.machineries[i]->transform().position(), main.map->StartPoint(machinePoints[i])->position());
        const auto* body = main.machineries[i]->GetComponent<Rigidbody>();
        ASSERT_NE(body, nullptr);
        // A kinematic body is not moved by forces or gravity, so a parked machine stays exactly on
        // its start point.
        EXPECT_TRUE(body->isKinematic);
    }
    EXPECT_EQ(main.currVehicle, 0);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime, 0.03f);
    EXPECT_EQ(Level::GetSavedOnce(), 0) << "starting a game is not a save";

    DumpValue game = DumpValue::Object();
    main.WriteState(game);
    EXPECT_EQ(game.Get("go")->kind(), DumpValue::Kind::Bool);
    EXPECT_EQ(game.Get("go")->ToJson(0).substr(0, 4), "true");
    EXPECT_EQ(game.Get("vehicles")->size(), 2u);
    EXPECT_EQ(game.Get("machineries")->size(), 5u);
}

TEST_F(SavedGame, AStrongerTierAddsTheSceneryAndAppliesItsSettings) {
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
    // The render scale checked below, 0.65, applied to the stored device size: 1920 * 0.65 = 1248
    // and 1080 * 0.65 = 702.
    EXPECT_EQ(main.gameplay_resolution, glm::ivec2(1248, 702));
    EXPECT_FLOAT_EQ(QualitySettings::renderScale, 0.65f);
    EXPECT_EQ(main.clock.weather->weather, 4);
    EXPECT_FALSE(main.IsRaining());
}

}  // namespace
}  // namespace furrow::testing
