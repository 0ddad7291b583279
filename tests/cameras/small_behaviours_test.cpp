// The pause-menu map camera and the pointer look.
#include <gtest/gtest.h>

#include "cameras/cam_pinch_zoom.h"
#include "cameras/camera_math.h"
#include "cameras/camera_fixture.h"
#include "cameras/mouse_look_mobile.h"
#include "cameras/rotate_head.h"

namespace furrow {
namespace {

using testing::RigWorld;

// A paused session with an orthographic camera over the origin. The pause is a precondition for
// the drag and pinch tests, because the map answers touches only then, as
// InPlayTheMapIgnoresTouches shows.
class PauseMap : public RigWorld {
protected:
    void SetUp() override {
        RigWorld::SetUp();
        GameObject* go = world_->CreateGameObject("MapCamera");
        go->transform().SetPosition({0.0f, 1050.0f, 0.0f});
        map_ = go->AddComponent<Camera>();
        map_->orthographic = true;
        map_->orthographicSize = 1000.0f;
        zoom_ = go->AddComponent<CamPinchZoom>();
        zoom_->cam = map_;
        session_->paused = true;
    }
    float X() const { return map_->transform().position().x; }
    Camera* map_ = nullptr;
    CamPinchZoom* zoom_ = nullptr;
};

TEST_F(PauseMap, AFingerRestingAfterADragKeepsScrollingUntilItLifts) {
    Feed(0, TouchPhase::Began, {900.0f, 500.0f});
    Step();
    Feed(0, TouchPhase::Moved, {880.0f, 500.0f});
    Step();
    const float afterDrag = X();
    // Nothing is fed for finger 0 here, so it still counts as down since Began, and the view has
    // to go on moving by itself.
    Step(10);  // the finger rests
    EXPECT_GT(X(), afterDrag + 1.0f);
    Feed(0, TouchPhase::Ended, {880.0f, 500.0f});
    Step();
    // Read after the frame that takes the Ended event, so movement within that frame does not
    // count against the stillness checked next.
    const float lifted = X();
    Step(10);
    EXPECT_FLOAT_EQ(X(), lifted);
    EXPECT_FLOAT_EQ(map_->transform().position().y, CamPinchZoom::kHeight);
}

TEST_F(PauseMap, ThePanStaysOnTheMapAndThePinchWithinItsZoomRange) {
    zoom_->x = 1e6f;
    Step();
    EXPECT_FLOAT_EQ(X(), CamPinchZoom::kMaxX);
    Pinch({960.0f, 540.0f}, 1800.0f, 10.0f);
    // Half the closing distance is added to the size: 1790 px closer gives 1000 + 895 = 1895, not
    // yet held by the upper limit.
    EXPECT_FLOAT_EQ(map_->orthographicSize, 1000.0f + (1800.0f - 10.0f) * 0.5f);
    // Each such pinch asks for 895 more, so twenty ask for 17900 and end at the limit; the reverse
    // pinches then cross the whole range downwards.
    for (int i = 0; i < 20; ++i) Pinch({960.0f, 540.0f}, 1800.0f, 10.0f);
    EXPECT_FLOAT_EQ(map_->orthographicSize, CamPinchZoom::kMaxOrthoSize);
    for (int i = 0; i < 20; ++i) Pinch({960.0f, 540.0f}, 10.0f, 1800.0f);
    EXPECT_FLOAT_EQ(map_->orthographicSize, CamPinchZoom::kMinOrthoSize);
}

TEST_F(PauseMap, InPlayTheMapIgnoresTouches) {
    session_->paused = false;
    Drag(0, {900.0f, 500.0f}, {-200.0f, 0.0f});
    EXPECT_FLOAT_EQ(X(), 0.0f);
}

class HeadLook : public RigWorld {};

TEST_F(HeadLook, PointerLookPitchStaysWithinItsLimitsAndRotateHeadSpins) {
    GameObject* head = world_->CreateGameObject("Head");
    auto* look = head->AddComponent<MouseLookMobile>();
    Input::FeedAxis("Mouse Y", 100.0f);
    Input::FeedAxis("Mouse X", 2.0f);
    Step(3);
    EXPECT_FLOAT_EQ(look->rotationY, look->maximumY);
    // Three frames of 2 * 15 * 0.1 = 3 degrees make 9. DeltaAngle gives a signed angle, so a turn
    // the wrong way would read as -9 and not as 351.
    EXPECT_NEAR(CameraMath::DeltaAngle(0.0f, head->transform().localEulerAngles().y), 3 * 2.0f * 15.0f * 0.1f, 1e-2f);
    Input::FeedAxis("Mouse Y", -1000.0f);
    Step();
    EXPECT_FLOAT_EQ(look->rotationY, look->minimumY);
    EXPECT_NEAR(CameraMath::DeltaAngle(0.0f, head->transform().localEulerAngles().x), 60.0f, 1e-2f) << "pitch up is negative x";

    GameObject* spinner = world_->CreateGameObject("Spinner");
    auto* spin = spinner->AddComponent<RotateHead>();
    spin->speed = {0.0f, 90.0f, 0.0f};
    StepSeconds(0.5f);
    EXPECT_NEAR(spinner->transform().localEulerAngles().y, 0.0f, 1e-3f) << "still while rotate is off";
    spin->rotate = true;
    // Half a second at 90 degrees a second is 45, counted from 0: the time spent with rotate off
    // must not be made up afterwards.
    StepSeconds(0.5f);
    EXPECT_NEAR(spinner->transform().localEulerAngles().y, 45.0f, 0.5f);
}

}  // namespace
}  // namespace furrow
