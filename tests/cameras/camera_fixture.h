/*
 * Builds a small world with a started session, a UI system and one hand-made vehicle, and steps
 * the camera rig through it frame by frame. SetUp leaves no rig: a test calls MakeRig for one that
 * shows no view yet, or MakeAimedRig for one already aimed at car_. The gesture helpers feed
 * touches to Input and step a frame after each change, so the views meet every phase in turn. All
 * objects live in world_, and the raw pointers held here own nothing.
 */
#pragma once
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "cameras/cam_fixed.h"
#include "cameras/cam_touch_ext.h"
#include "cameras/cam_touch_int.h"
#include "cameras/camera_controller.h"
#include "cameras/camera_touches.h"
#include "core/game_session.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/camera.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_system.h"
#include "platform/vehicle/engine_sound.h"
#include "support/game_test.h"
#include "vehicles/vehicle.h"
#include "vehicles/vehicle_cameras.h"
#include "vehicles/vehicle_controller.h"

namespace furrow::testing {

// A vehicle built by hand (no physics, so its adapter's speed and pedals stay as a test sets
// them) with the camera anchors, a cockpit model, an outside model with a part, a driver and
// two mirror cameras; and the rig on a main camera. A HUD (UiSystem) judges the touches.
struct HandBuiltVehicle {
    GameObject* root = nullptr;
    Vehicle* vehicle = nullptr;
    VehicleController* adapter = nullptr;
    VehicleCameras* cameras = nullptr;
    EngineSound* sound = nullptr;
    GameObject *exterior = nullptr, *exteriorPart = nullptr, *interior = nullptr, *human = nullptr;
    Camera *mirrorL = nullptr, *mirrorR = nullptr;
};

// A test that replaces world_ must build the vehicle and the rig again before using car_, rig_ or
// the view pointers, which still point into the old world.
class RigWorld : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        NewWorld();
        ui_ = world_->AddSystem(std::make_unique<UiSystem>());
        // The game is running: the views follow smoothly.
        session_ = world_->CreateGameObject("Session")->AddComponent<GameSession>();
        session_->started = true;
        car_ = BuildVehicle("Tractor", glm::vec3(0.0f));
    }
    // Leaves car_ alone, so a test can place a second vehicle beside it. The models, the driver
    // and the mirrors start as the outside view shows them, so going to the cockpit changes each
    // one.
    HandBuiltVehicle BuildVehicle(const std::string& name, glm::vec3 at) {
        World& w = *world_;
        HandBuiltVehicle v;
        v.root = w.CreateGameObject(name);
        v.root->transform().SetPosition(at);
        v.adapter = v.root->AddComponent<VehicleController>();
        v.sound = v.root->AddComponent<EngineSound>();
        v.vehicle = v.root->AddComponent<Vehicle>();
        v.exterior = w.CreateGameObject("Body", &v.root->transform());
        v.exterior->SetLayer(CameraController::kExteriorLayer);
        v.exteriorPart = w.CreateGameObject("Hood", &v.exterior->transform());
        v.exteriorPart->SetLayer(CameraController::kExteriorLayer);
        v.interior = w.CreateGameObject("Cockpit", &v.root->transform());
        v.interior->SetActive(false);
        v.human = w.CreateGameObject("Driver", &v.root->transform());
        GameObject* anchors = w.CreateGameObject("Cameras", &v.root->transform());
        Transform* eye = Child(anchors, "Interior", {0.0f, 2.0f, -0.8f});
        Transform* top = Child(anchors, "Top", {0.0f, 11.0f, -9.0f});
        top->SetLocalEulerAngles({40.0f, 0.0f, 0.0f});
        Transform* lookAt = Child(anchors, "LookAt", {0.0f, 1.5f, 0.0f});
        v.mirrorL = Child(v.root, "MirrorCamL", {-1.0f, 2.0f, -0.3f})->gameObject()->AddComponent<Camera>();
        v.mirrorR = Child(v.root, "MirrorCamR", {1.0f, 2.0f, -0.3f})->gameObject()->AddComponent<Camera>();
        v.mirrorL->SetEnabled(false);
        v.mirrorR->SetEnabled(false);
        v.vehicle->RearCamL = v.mirrorL;
        v.vehicle->RearCamR = v.mirrorR;

        v.cameras = v.root->AddComponent<VehicleCameras>();
        v.cameras->needs_interior_change = true;
        v.cameras->needs_human_hide = true;
        v.cameras->exteriorMesh = v.exterior;
        v.cameras->interiorMesh = v.interior;
        v.cameras->human_mesh = v.human;
        v.cameras->interiorCamera = eye;
        v.cameras->topCamera = top;
        v.cameras->CameraLookAtPoint = lookAt;
        // The trailer test counts from these two: 10 becomes 14 and 3.8 becomes 7.8.
        v.cameras->viewDistance = 10.0f;
        v.cameras->viewMinDistance = 3.8f;
        return v;
    }

    // The rig as the game's content makes it: a main camera with the three view behaviours.
    CameraController& MakeRig() {
        // The views and the controller share the camera's object, so rig_->transform() is where
        // the running view has put the camera.
        GameObject* go = world_->CreateGameObject("Main Camera");
        Camera* cam = go->AddComponent<Camera>();
        cam->isMain = true;
        cam->fieldOfView = 50.0f;
        ext_ = go->AddComponent<CamTouchExt>();
        int_ = go->AddComponent<CamTouchInt>();
        fixed_ = go->AddComponent<CamFixed>();
        rig_ = go->AddComponent<CameraController>();
        return *rig_;
    }
    // A rig aimed at the hand-built vehicle, as the game's start-up leaves it.
    CameraController& MakeAimedRig() {
        // The vehicle is set before Initiate, and UpdateTargets then points the views at its
        // anchors. Each call makes another main camera, so call it once for each world.
        CameraController& rig = MakeRig();
        rig.veh_cameras = car_.cameras;
        rig.Initiate();
        rig.UpdateTargets();
        return rig;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Frame();
    }
    // Rounds to the nearest whole frame; a plain cast would drop a frame whenever the division
    // lands just below a whole number, such as 29.999.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kDt + 0.5f)); }
    static void Feed(int finger, TouchPhase phase, glm::vec2 at) {
        Input::FeedTouch(finger, phase, at, Time::realtimeSinceStartup);
    }
    // One finger pressed at `from`, moved by `delta` in `steps` frames, then lifted.
    void Drag(int finger, glm::vec2 from, glm::vec2 delta, int steps = 5) {
        // Each position is worked out from the start point, so rounding does not add up and the
        // last move lands on from + delta. With 5 steps the finger is at 0.2, 0.4 and so on up to
        // 1.0 of the way, and the drag takes 7 frames.
        Feed(finger, TouchPhase::Began, from);
        Step();
        for (int i = 1; i <= steps; ++i) {
            Feed(finger, TouchPhase::Moved, from + delta * (static_cast<float>(i) / static_cast<float>(steps)));
            Step();
        }
        Feed(finger, TouchPhase::Ended, from + delta);
        Step();
    }
    // Two fingers about `centre`, `fromSpread` apart, moved to `toSpread` apart, then lifted.
    void Pinch(glm::vec2 centre, float fromSpread, float toSpread, int steps = 5) {
        // Each finger stands half the spread to one side, so the centre stays put: 100 to 200 in 5
        // steps gives spreads of 120, 140, 160, 180 and 200. Both fingers are fed before the step
        // so that they move in the same frame.
        const auto at = [&](float spread, int side) { return centre + glm::vec2(side * spread * 0.5f, 0.0f); };
        Feed(0, TouchPhase::Began, at(fromSpread, -1));
        Feed(1, TouchPhase::Began, at(fromSpread, 1));
        Step();
        for (int i = 1; i <= steps; ++i) {
            const float spread = fromSpread + (toSpread - fromSpread) * (static_cast<float>(i) / static_cast<float>(steps));
            Feed(0, TouchPhase::Moved, at(spread, -1));
            Feed(1, TouchPhase::Moved, at(spread, 1));
            Step();
        }
        Feed(0, TouchPhase::Ended, at(toSpread, -1));
        Feed(1, TouchPhase::Ended, at(toSpread, 1));
        Step();
    }
    // Two quick taps at one point: the second has tap count 2.
    void DoubleTap(glm::vec2 at) {
        // The presses are two frames apart, on the same finger and point.
        for (int tap = 0; tap < 2; ++tap) {
            Feed(0, TouchPhase::Began, at);
            Step();
            Feed(0, TouchPhase::Ended, at);
            Step();
        }
    }

    // Being static, it has no world_ and uses the current world, which must be the one that holds
    // the parent.
    static Transform* Child(GameObject* parent, const std::string& name, glm::vec3 local) {
        GameObject* go = World::Current()->CreateGameObject(name, &parent->transform());
        go->transform().SetLocalPosition(local);
        return &go->transform();
    }

    UiSystem* ui_ = nullptr;
    GameSession* session_ = nullptr;
    HandBuiltVehicle car_;
    // This and the view pointers below stay null until MakeRig runs.
    CameraController* rig_ = nullptr;
    CamTouchExt* ext_ = nullptr;
    CamTouchInt* int_ = nullptr;
    CamFixed* fixed_ = nullptr;
};

}  // namespace furrow::testing
