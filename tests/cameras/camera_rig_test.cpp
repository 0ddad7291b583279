// The camera rig: which view shows, what each view changes on the vehicle, the view kept
// across games, the lens and the orbit distance by speed, and the driver on foot.
#include <gtest/gtest.h>

#include "cameras/camera_fixture.h"
#include "core/level.h"
#include "farming/trailer.h"
#include "platform/app/dump_value.h"

namespace furrow {
namespace {

using testing::RigWorld;

class CameraRig : public RigWorld {
protected:
    // Gives the number of the view that is on, or a negative value no view has when the count is
    // not one: -10 for none, -12 for two, -13 for all three. The array order has to match the
    // controller's view numbers, outside 0, cockpit 1 and top 2.
    int EnabledView() const {
        const bool on[] = {ext_->enabled(), int_->enabled(), fixed_->enabled()};
        int count = 0, view = -1;
        for (int i = 0; i < 3; ++i) {
            if (on[i]) {
                ++count;
                view = i;
            }
        }
        return count == 1 ? view : -10 - count;
    }
    // Needs a rig, so call it only after MakeRig or MakeAimedRig.
    Camera& MainCam() const { return *rig_->cam; }
};

// Three steps from the outside view come back to it, so the cockpit's changes are checked both
// when made and when undone.
TEST_F(CameraRig, CyclingGoesCockpitTopOutsideAndEachViewSetsUpTheVehicle) {
    MakeAimedRig();
    ASSERT_EQ(rig_->curr_cam, CameraController::kExterior);
    struct Expect {
        int view;
        float nearClip;
        bool cockpitModel, driverShown;
        int exteriorLayer;
        float soundMix;
        bool mirrors;
    };
    // The rows are in cycling order, each holding what must be true after one more NextCamera. The
    // last two differ only in the view number, because the cockpit alone changes the vehicle.
    const Expect cycle[] = {
        {CameraController::kInterior, 0.2f, true, false, CameraController::kHiddenExteriorLayer, 1.0f, true},
        {CameraController::kTop, 1.0f, false, true, CameraController::kExteriorLayer, 0.0f, false},
        {CameraController::kExterior, 1.0f, false, true, CameraController::kExteriorLayer, 0.0f, false},
    };
    for (const Expect& e : cycle) {
        rig_->NextCamera();
        SCOPED_TRACE("view " + std::to_string(e.view));
        EXPECT_EQ(rig_->curr_cam, e.view);
        EXPECT_EQ(EnabledView(), e.view);
        EXPECT_EQ(Level::GetGameCamera(), e.view);
        EXPECT_FLOAT_EQ(MainCam().nearClipPlane, e.nearClip);
        EXPECT_EQ(car_.interior->activeSelf(), e.cockpitModel);
        EXPECT_EQ(car_.human->activeSelf(), e.driverShown);
        EXPECT_EQ(car_.exterior->layer(), e.exteriorLayer);
        EXPECT_EQ(car_.exteriorPart->layer(), e.exteriorLayer) << "the whole outside model moves";
        EXPECT_FLOAT_EQ(car_.sound->interiorMix, e.soundMix);
        EXPECT_EQ(car_.mirrorL->enabled(), e.mirrors);
        EXPECT_EQ(car_.mirrorR->enabled(), e.mirrors);
    }
    EXPECT_EQ(fixed_->target.get(), car_.cameras->topCamera.get());
}

// The first world is destroyed here, so the view can reach the second rig only through the store.
TEST_F(CameraRig, TheCycledViewIsTheFirstViewOfTheNextGame) {
    MakeAimedRig();
    rig_->NextCamera();  // cockpit
    Step();
    // The next game: a new world on the same store.
    world_ = std::make_unique<World>();
    // The store has to be in place before the rig is made, or the rig would have no stored view to
    // start from.
    world_->SetPrefs(store_.get());
    car_ = BuildVehicle("Tractor", glm::vec3(0.0f));
    MakeAimedRig();
    EXPECT_EQ(rig_->curr_cam, CameraController::kInterior);
    EXPECT_EQ(EnabledView(), CameraController::kInterior);
    EXPECT_FLOAT_EQ(MainCam().nearClipPlane, 0.2f) << "a game that starts in the cockpit is set up as one that cycled there";
    EXPECT_TRUE(car_.interior->activeSelf());
    EXPECT_FLOAT_EQ(car_.sound->interiorMix, 1.0f);
}

// 7 lies outside the views 0 to 2, and -10 from EnabledView means that none is on.
TEST_F(CameraRig, BeforeItIsInitiatedNoViewRunsAndABadStoredViewFallsBackOutside) {
    Level::SetGameCamera(7);
    MakeRig();
    EXPECT_EQ(EnabledView(), -10);
    EXPECT_EQ(rig_->curr_cam, CameraController::kExterior);
}

// Selecting the top view leaves the stored 0 in place. The next cycle goes on from the top view to
// the outside, also 0; had it gone on from the stored view, it would have given the cockpit, 1.
TEST_F(CameraRig, SelectingAViewIsNotStoredOnlyCyclingIs) {
    MakeAimedRig();
    rig_->FixedTopCamera();
    EXPECT_EQ(Level::GetGameCamera(), 0);
    rig_->NextCamera();
    EXPECT_EQ(Level::GetGameCamera(), CameraController::kExterior);
}

// V is released for a frame between the presses so that the second counts as a new press. Without
// the pause it would move the view on to the top.
TEST_F(CameraRig, TheViewKeyCyclesExceptWhilePaused) {
    MakeAimedRig();
    Input::FeedKey("V", true);
    Step();
    Input::FeedKey("V", false);
    Step();
    EXPECT_EQ(rig_->curr_cam, CameraController::kInterior);
    session_->paused = true;
    Input::FeedKey("V", true);
    Step();
    Input::FeedKey("V", false);
    Step();
    EXPECT_EQ(rig_->curr_cam, CameraController::kInterior);
}

// The lens widens ever more slowly: 50 to 100 km/h adds 5 degrees, the next 50 km/h only 2.5.
TEST_F(CameraRig, TheOutsideLensWidensAboveFiftyKmhAndTheOtherViewsUseSixtyDegrees) {
    struct Case {
        float kmh, fov;
    };
    for (const Case c : {Case{0, 50}, Case{50, 50}, Case{100, 55}, Case{150, 57.5f}}) {
        EXPECT_FLOAT_EQ(CameraController::TargetFieldOfView(c.kmh), c.fov) << c.kmh << " km/h";
    }
    MakeAimedRig();
    car_.adapter->vehicleSpeed_Km = 150.0f;
    // The outside lens eases towards its target, so it gets six seconds and a tolerance.
    StepSeconds(6.0f);
    EXPECT_NEAR(MainCam().fieldOfView, 57.5f, 0.05f);
    car_.adapter->vehicleSpeed_Km = 30.0f;
    StepSeconds(6.0f);
    EXPECT_NEAR(MainCam().fieldOfView, 50.0f, 0.05f);
    // The list follows the cycling order from the outside view. Here the lens must read 60 after a
    // single frame, with no time to ease.
    for (int view : {CameraController::kInterior, CameraController::kTop}) {
        rig_->NextCamera();
        car_.adapter->vehicleSpeed_Km = 150.0f;
        Step();
        EXPECT_FLOAT_EQ(MainCam().fieldOfView, 60.0f) << "view " << view;
    }
}

// 35 degrees is a value that no view asks for, so any write to the lens would show; at 150 km/h
// the outside view would pull it towards 57.5.
TEST_F(CameraRig, WithEveryViewSwitchedOffTheLensIsLeftAlone) {
    MakeAimedRig();
    rig_->DisableEverything();
    MainCam().fieldOfView = 35.0f;
    car_.adapter->vehicleSpeed_Km = 150.0f;
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(MainCam().fieldOfView, 35.0f);
}

// The trailer adds 4 to the distance and to the near limit, and 8 to the far limit. Hitching alone
// is not enough: UpdateTargets has to run to pick it up. ZoomTrailer(false) then takes the extra
// off although the trailer is still set on the vehicle.
TEST_F(CameraRig, AHitchedTrailerMovesTheOutsideViewOutAndAllowsZoomingOutFurther) {
    MakeAimedRig();
    EXPECT_FLOAT_EQ(ext_->distance, 10.0f);
    EXPECT_FLOAT_EQ(ext_->distMinLimit, 3.8f);
    EXPECT_FLOAT_EQ(ext_->distMaxLimit, 12.0f);
    GameObject* cart = world_->CreateGameObject("Cart");
    car_.vehicle->trailer = cart->AddComponent<Trailer>();
    rig_->UpdateTargets();
    EXPECT_FLOAT_EQ(ext_->distance, 14.0f);
    EXPECT_FLOAT_EQ(ext_->distMinLimit, 7.8f);
    EXPECT_FLOAT_EQ(ext_->distMaxLimit, 20.0f);
    rig_->ZoomTrailer(false);
    EXPECT_FLOAT_EQ(ext_->distance, 10.0f);
    EXPECT_FLOAT_EQ(ext_->distMaxLimit, 12.0f);
}

TEST_F(CameraRig, OrbitDistanceTargetsFollowSpeedAndHardBraking) {
    struct Case {
        float kmh, brake, extra;
    };
    // The extra distance goes up in steps, and 3 km/h already belongs to the higher one: 2.9 gives
    // 0, 3 gives 0.4. At 30 km/h half braking changes nothing, while full braking pulls the camera
    // in to 9.9; at 0.5 km/h even full braking has no effect.
    const Case cases[] = {{0, 0, 0},      {2.9f, 0, 0},     {3, 0, 0.4f},      {10, 0, 0.5f},
                          {30, 0, 0.52f}, {40, 0, 0.53f},   {120, 0, 0.53f},   {30, 1, -0.1f},
                          {30, 0.5f, 0.52f}, {0.5f, 1, 0}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(CamTouchExt::TargetDistance(10.0f, c.kmh, c.brake), 10.0f + c.extra)
            << c.kmh << " km/h, brake " << c.brake;
    }
    MakeAimedRig();
    car_.adapter->vehicleSpeed_Km = 30.0f;
    StepSeconds(15.0f);
    EXPECT_NEAR(ext_->dist, 10.52f, 0.01f);
    const glm::vec3 lookAt = car_.cameras->CameraLookAtPoint->position();
    EXPECT_NEAR(glm::distance(rig_->transform().position(), lookAt), 10.52f, 0.01f);
    // With no physics on the vehicle the speed stays at 30 while the brake is held, so the target
    // goes from 10.52 to 9.9.
    car_.adapter->ChangeDriverInput([](DriverInput& in) { in.brake = 1.0f; });
    StepSeconds(15.0f);
    EXPECT_NEAR(ext_->dist, 9.9f, 0.01f);
}

// At rest the distance is 10, so a pitch of 20 degrees puts the camera about 3.4 up and 9.4 back,
// well past the -8 asked for.
TEST_F(CameraRig, TheOutsideViewSettlesBehindTheVehicleAtItsStartPitch) {
    car_.root->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // facing +x
    MakeAimedRig();
    StepSeconds(3.0f);
    const glm::vec3 lookAt = car_.cameras->CameraLookAtPoint->position();
    const glm::vec3 offset = rig_->transform().position() - lookAt;
    EXPECT_LT(offset.x, -8.0f) << "behind a vehicle facing +x is towards -x";
    EXPECT_NEAR(offset.y, 10.0f * std::sin(glm::radians(20.0f)), 0.05f);
    EXPECT_NEAR(offset.z, 0.0f, 0.05f);
}

// The cockpit is stored first so that the end can show it is not used: getting back in gives the
// outside view, not the stored one. The exact zero distance means that the top view sits on its
// target without smoothing.
TEST_F(CameraRig, OnFootTheTopViewFollowsTheHeadAndBackInTheCabTheOutsideViewReturns) {
    MakeAimedRig();
    rig_->NextCamera();  // cockpit, stored
    GameObject* walker = world_->CreateGameObject("Driver");
    walker->transform().SetPosition({5.0f, 1.7f, 3.0f});
    rig_->DriverGotOut(walker->transform());
    Step();
    EXPECT_EQ(rig_->curr_cam, CameraController::kTop);
    EXPECT_EQ(EnabledView(), CameraController::kTop);
    EXPECT_EQ(glm::distance(rig_->transform().position(), walker->transform().position()), 0.0f);
    EXPECT_TRUE(car_.human->activeSelf());
    rig_->NextCamera();
    EXPECT_EQ(rig_->curr_cam, CameraController::kTop) << "walking, the view stays on the head";
    EXPECT_EQ(Level::GetGameCamera(), CameraController::kInterior);

    rig_->DriverGotIn();
    EXPECT_EQ(rig_->curr_cam, CameraController::kExterior);
    EXPECT_EQ(EnabledView(), CameraController::kExterior);
    EXPECT_EQ(fixed_->target.get(), car_.cameras->topCamera.get());
}

// The truck stands 40 m away with a view distance of 12 instead of 10, so a target or distance
// left over from the tractor would show.
TEST_F(CameraRig, SwitchingVehicleReAimsEveryViewAndKeepsTheView) {
    MakeAimedRig();
    rig_->NextCamera();  // cockpit
    testing::HandBuiltVehicle other = BuildVehicle("Truck", glm::vec3(40.0f, 0.0f, 0.0f));
    other.cameras->viewDistance = 12.0f;
    rig_->SwitchVehicle(other.cameras);
    EXPECT_EQ(rig_->curr_cam, CameraController::kInterior);
    EXPECT_EQ(ext_->target.get(), other.cameras->CameraLookAtPoint.get());
    EXPECT_EQ(int_->target.get(), other.cameras->interiorCamera.get());
    EXPECT_EQ(fixed_->target.get(), other.cameras->topCamera.get());
    EXPECT_FLOAT_EQ(ext_->distance, 12.0f);
    EXPECT_TRUE(other.interior->activeSelf());
    EXPECT_FALSE(car_.interior->activeSelf()) << "the vehicle left behind shows no cockpit";
    EXPECT_EQ(car_.exterior->layer(), CameraController::kExteriorLayer) << "and all of its outside";
    StepSeconds(0.5f);
    EXPECT_LT(glm::distance(rig_->transform().position(), other.cameras->interiorCamera->position()), 0.2f);
}

// With the call in MakeAimedRig the views are aimed six times. The helper is a sibling of the
// cockpit anchor, hence the search through the parent's children, and the frame before the count
// leaves time for removals that wait for the end of a frame.
TEST_F(CameraRig, ReAimingTheCockpitViewLeavesOneHelperPoint) {
    MakeAimedRig();
    for (int i = 0; i < 5; ++i) rig_->UpdateTargets();
    Step();
    int helpers = 0;
    for (Transform* child : car_.cameras->interiorCamera->parent()->children()) {
        if (child->gameObject()->name() == "t_helper") ++helpers;
    }
    EXPECT_EQ(helpers, 1);
}

// Cycling once makes the expected value 1, which an unset or default 0 could not pass for.
TEST_F(CameraRig, TheStateDumpNamesTheCurrentView) {
    MakeAimedRig();
    rig_->NextCamera();
    DumpValue game = DumpValue::Object();
    rig_->WriteState(game);
    ASSERT_NE(game.Get("curr_cam"), nullptr);
    EXPECT_EQ(game.Get("curr_cam")->ToJson(), "1");
}

}  // namespace
}  // namespace furrow
