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
#include "support/gameplay_test.h"
#include "vehicles/vehicle_cameras.h"

namespace furrow::testing {
namespace {

class GameplayRig : public GameplayTest {
protected:
    // The gameplay scene with the rig prefab in place of its plain main camera.
    MainGameplay& EnterWithRig() {
        MainGameplay& main = Enter();
        if (GameObject* plain = world_->Find("Main Camera"); plain && !plain->GetComponent<CameraController>()) {
            plain->SetActive(false);
        }
        if (!CameraController::Find()) Resources::Load("Cameras/camera_rig")->Instantiate(*world_);
        for (int frame = 0; frame < 300 && !main.go; ++frame) world_->Step(kDt);
        if (!main.go) throw std::runtime_error("start-up did not complete in 300 frames");
        return main;
    }
};

TEST_F(GameplayRig, TheRigFollowsTheDrivenVehicleAndTheDumpNamesTheView) {
    Level::SetGameCamera(CameraController::kTop);
    MainGameplay& main = EnterWithRig();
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
}  // namespace furrow::testing
