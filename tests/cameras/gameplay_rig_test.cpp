// The rig in the real gameplay scene: it takes up the driven vehicle by itself once the game
// runs, and the state dump names its view.
#include <gtest/gtest.h>

#include "cameras/camera_controller.h"
#include "cameras/camera_touches.h"
#include "core/level.h"
#include "gameplay/main_gameplay.h"
#include "platform/app/state_dump.h"
#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "vehicles/vehicle_cameras.h"

namespace furrow {
namespace {

constexpr float kDt = 1.0f / 60.0f;

class GameplayRig : public ::testing::Test {
protected:
    void SetUp() override {
        PrefsStore::SetCurrent(store_.get());
        Input::Reset();
        Level::loadGame = 0;
    }
    void TearDown() override {
        world_.reset();
        PrefsStore::SetCurrent(nullptr);
    }
    // The gameplay scene with the rig prefab in place of its plain main camera.
    MainGameplay& Enter() {
        world_ = std::make_unique<World>();
        world_->SetPrefs(store_.get());
        world_->sceneManager().LoadScene("Gameplay");
        if (GameObject* plain = world_->Find("Main Camera"); plain && !plain->GetComponent<CameraController>()) {
            plain->SetActive(false);
        }
        if (!CameraController::Find()) Resources::Load("Cameras/camera_rig")->Instantiate(*world_);
        MainGameplay* main = MainGameplay::Find();
        if (!main) throw std::runtime_error("the Gameplay scene has no MainGameplay");
        for (int frame = 0; frame < 300 && !main->go; ++frame) world_->Step(kDt);
        if (!main->go) throw std::runtime_error("start-up did not complete in 300 frames");
        return *main;
    }
    std::unique_ptr<PrefsStore> store_ = PrefsStore::InMemory();
    std::unique_ptr<World> world_;
};

TEST_F(GameplayRig, TheRigFollowsTheDrivenVehicleAndTheDumpNamesTheView) {
    Level::SetGameCamera(CameraController::kTop);
    MainGameplay& main = Enter();
    for (int frame = 0; frame < 90; ++frame) world_->Step(kDt);
    CameraController* rig = CameraController::Find();
    ASSERT_NE(rig, nullptr);
    ASSERT_NE(main.CurrentVehicle(), nullptr);
    EXPECT_TRUE(rig->initiated());
    EXPECT_EQ(rig->veh_cameras.get(), main.CurrentVehicle()->GetComponent<VehicleCameras>());
    EXPECT_EQ(rig->curr_cam, CameraController::kTop);
    const glm::vec3 top = rig->veh_cameras->topCamera->position();
    EXPECT_LT(glm::distance(rig->transform().position(), top), 0.05f);

    const DumpValue dump = StateDump::Build(*world_);
    const DumpValue* game = dump.Get("game");
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->Get("curr_cam"), nullptr);
    EXPECT_EQ(game->Get("curr_cam")->ToJson(), "2");
}

}  // namespace
}  // namespace furrow
