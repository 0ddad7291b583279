// Turning and zooming the outside and cockpit views by touch: only touches that belong to
// the camera count, the limits hold, a double tap resets, the cockpit zoom is kept.
#include <gtest/gtest.h>

#include "cameras/camera_fixture.h"
#include "core/level.h"
#include "platform/ui/button.h"

namespace furrow {
namespace {

using testing::RigWorld;

constexpr glm::vec2 kOpenView{960.0f, 400.0f};    // nothing of the HUD here
constexpr glm::vec2 kPedal{1700.0f, 900.0f};      // on the HUD button below

// Adds one HUD button to an aimed rig, so a test can choose whether a touch starts on the HUD or
// in the open view. The outside view is the one in use at the start; tests of the cockpit call
// NextCamera first.
class TouchViews : public RigWorld {
protected:
    void SetUp() override {
        RigWorld::SetUp();
        GameObject* go = world_->CreateGameObject("BtnGas");
        pedal_ = go->AddComponent<Button>();
        // With anchors and pivot at zero, anchoredPosition is the button's corner: it covers x
        // 1600 to 1800 and y 800 to 1000. kPedal is its centre, and kOpenView lies well outside.
        pedal_->anchorMin = pedal_->anchorMax = pedal_->pivot = glm::vec2(0.0f);
        pedal_->anchoredPosition = {1600.0f, 800.0f};
        pedal_->size = {200.0f, 200.0f};
        pedal_->blocksPointer = true;
        MakeAimedRig();
        StepSeconds(1.5f);  // past the snap after aiming
    }
    Button* pedal_ = nullptr;
};

TEST_F(TouchViews, ADragInTheOpenViewTurnsTheOutsideView) {
    const float x0 = ext_->x, y0 = ext_->y;
    Drag(0, kOpenView, {100.0f, 0.0f});
    EXPECT_NEAR(ext_->x, x0 + 100.0f * ext_->xSpeed * CamTouchExt::kDragScale, 1e-3f);
    EXPECT_FLOAT_EQ(ext_->y, y0);
}

TEST_F(TouchViews, APressOnTheHudNeverTurnsEitherView) {
    // The list follows the order in which NextCamera moves on from the outside view. Both views'
    // angles are compared in each round, so a touch that leaked into the view not in use would
    // show as well.
    for (int view : {CameraController::kExterior, CameraController::kInterior}) {
        SCOPED_TRACE("view " + std::to_string(view));
        Drag(0, kOpenView, {150.0f, 100.0f});  // away from where a reset would put it
        const float ex = ext_->x, ey = ext_->y, ix = int_->x, iy = int_->y;
        Drag(0, kPedal, {-400.0f, -300.0f});  // a press on the pedal that slides off it
        DoubleTap(kPedal);
        EXPECT_FLOAT_EQ(ext_->x, ex);
        EXPECT_FLOAT_EQ(ext_->y, ey);
        EXPECT_FLOAT_EQ(int_->x, ix);
        EXPECT_FLOAT_EQ(int_->y, iy);
        rig_->NextCamera();
        StepSeconds(0.5f);
    }
}

TEST_F(TouchViews, HoldingThePedalWhileDraggingTheViewStillTurnsIt) {
    // Finger 5 goes down at (1700, 950), still inside the button, and stays down through the drag.
    // The Step lets the button take the press before finger 0 arrives.
    Feed(5, TouchPhase::Began, kPedal + glm::vec2(0.0f, 50.0f));
    Step();
    EXPECT_TRUE(pedal_->isPressed());
    const float x0 = ext_->x;
    Drag(0, kOpenView, {60.0f, 0.0f});
    EXPECT_GT(ext_->x, x0 + 5.0f) << "the pedal finger is the HUD's, so the drag is a one-finger turn, not a pinch";
    Feed(5, TouchPhase::Ended, kPedal);
    Step();
}

TEST_F(TouchViews, TheTouchAreaWidgetHoldsTheCamera) {
    GameObject* go = world_->CreateGameObject(CameraTouches::kTouchAreaName);
    // The camera knows this widget by its name. It blocks the pointer as the pedal does, so under
    // another name the drag would count as a press on the HUD.
    auto* area = go->AddComponent<Button>();
    area->StretchToParent();
    area->blocksPointer = true;
    // The area covers the whole screen, so it is sorted beneath the pedal, which must still get
    // its own presses.
    area->sortOrder = -10;
    pedal_->sortOrder = 10;
    const float x0 = ext_->x;
    Drag(0, kOpenView, {100.0f, 0.0f});
    EXPECT_GT(ext_->x, x0 + 5.0f);
}

TEST_F(TouchViews, TheOutsidePitchStopsAtItsLimits) {
    struct Case {
        float dragY, pitch;  // dragging down raises the camera
    };
    // The sequence matters: each drag starts from the limit the one before it reached, so the view
    // must also be able to leave a limit and cross to the other.
    for (const Case c : {Case{-3000.0f, 80.0f}, Case{3000.0f, -20.0f}, Case{-3000.0f, 80.0f}}) {
        Drag(0, kOpenView, {0.0f, c.dragY}, 10);
        EXPECT_FLOAT_EQ(ext_->y, c.pitch) << "drag " << c.dragY;
    }
    // These angles lie outside the limits, some by more than a turn: 440 is the same direction as
    // 80, and -380 the same as -20.
    for (float a : {-25.0f, 81.0f, 200.0f, 215.0f, 440.0f, -380.0f}) {
        const float clamped = CamTouchExt::ClampToNearerLimit(a, -20.0f, 80.0f);
        EXPECT_TRUE(clamped >= -20.0f && clamped <= 80.0f) << a << " gave " << clamped;
    }
    // Distances are measured round the circle, and the point opposite the range is 210. 200 is 120
    // degrees from 80 but 140 from -20; 215 is 135 from 80 but 125 from -20. 390 is 30 after one
    // turn is taken off, so it is inside and kept.
    EXPECT_FLOAT_EQ(CamTouchExt::ClampToNearerLimit(200.0f, -20.0f, 80.0f), 80.0f);   // nearer the top
    EXPECT_FLOAT_EQ(CamTouchExt::ClampToNearerLimit(215.0f, -20.0f, 80.0f), -20.0f);  // nearer the bottom
    EXPECT_FLOAT_EQ(CamTouchExt::ClampToNearerLimit(390.0f, -20.0f, 80.0f), 30.0f);
}

TEST_F(TouchViews, ADoubleTapPutsTheOutsideViewBackAndCentresTheCockpitView) {
    Drag(0, kOpenView, {300.0f, -200.0f});
    ASSERT_NE(ext_->x, 0.0f);
    DoubleTap(kOpenView);
    EXPECT_FLOAT_EQ(ext_->x, 0.0f);
    // The outside view's rest pitch is height_adjustment, while the cockpit view below goes back
    // to 0 on both axes.
    EXPECT_FLOAT_EQ(ext_->y, ext_->height_adjustment);

    rig_->NextCamera();
    Step();
    Drag(0, kOpenView, {200.0f, -100.0f});
    ASSERT_NE(int_->x, 0.0f);
    ASSERT_NE(int_->y, 0.0f);
    DoubleTap(kOpenView);
    EXPECT_FLOAT_EQ(int_->x, 0.0f);
    EXPECT_FLOAT_EQ(int_->y, 0.0f);
}

TEST_F(TouchViews, APinchZoomsTheOutsideViewWithinItsLimits) {
    Pinch(kOpenView, 600.0f, 200.0f);  // fingers together: further out
    EXPECT_NEAR(ext_->distance, 12.0f, 1e-3f) << "10 + 4 m asked, held at the limit of 12";
    // Opening by 300 px takes off 3 m, at 0.01 m a pixel: 12 - 3 = 9. If the first pinch had
    // stored the unheld 14, this would give 11.
    Pinch(kOpenView, 200.0f, 500.0f);
    EXPECT_NEAR(ext_->distance, 9.0f, 1e-3f);
}

TEST_F(TouchViews, TheCockpitZoomStaysInItsRangeAndIsKeptForTheNextGame) {
    rig_->NextCamera();
    Step();
    Pinch(kOpenView, 100.0f, 1800.0f);
    EXPECT_FLOAT_EQ(int_->zoom, CamTouchInt::kZoomMax);
    EXPECT_FLOAT_EQ(Level::GetInteriorZoom(), CamTouchInt::kZoomMax);
    Pinch(kOpenView, 1800.0f, 100.0f);
    Pinch(kOpenView, 1800.0f, 100.0f);
    EXPECT_FLOAT_EQ(int_->zoom, CamTouchInt::kZoomMin);
    // 400 px up from the lower limit gives a zoom that a fresh start or a held limit would not
    // produce by chance, so finding it again below shows that it was stored.
    Pinch(kOpenView, 200.0f, 600.0f);
    const float kept = int_->zoom;
    EXPECT_NEAR(kept, CamTouchInt::kZoomMin + 400.0f * CamTouchInt::kZoomPerPixel, 1e-4f);
    Step();

    // A new world stands for the next game. The store outlives it and is handed over, while the
    // car and the rig belong to the old world and must be built again; pedal_ is not, so it must
    // not be used from here on.
    world_ = std::make_unique<World>();
    world_->SetPrefs(store_.get());
    car_ = BuildVehicle("Tractor", glm::vec3(0.0f));
    MakeAimedRig();
    Step();
    EXPECT_FLOAT_EQ(int_->zoom, kept);
}

TEST_F(TouchViews, AStoredCockpitZoomOutsideTheRangeIsHeldToIt) {
    Level::SetInteriorZoom(3.0f);
    world_ = std::make_unique<World>();
    car_ = BuildVehicle("Tractor", glm::vec3(0.0f));
    MakeAimedRig();
    rig_->NextCamera();  // the cockpit view reads the store when it first runs
    Step();
    EXPECT_FLOAT_EQ(int_->zoom, CamTouchInt::kZoomMax);
}

TEST_F(TouchViews, TheCockpitLookStaysWithinItsLimits) {
    rig_->NextCamera();
    Step();
    Drag(0, kOpenView, {3000.0f, -3000.0f}, 10);
    EXPECT_FLOAT_EQ(int_->x, CamTouchInt::kYawLimit);
    EXPECT_FLOAT_EQ(int_->y, int_->yMaxLimit);
    // Twice the first distance, because this drag starts at one limit and has to cross the whole
    // range to reach the other.
    Drag(0, kOpenView, {-6000.0f, 6000.0f}, 10);
    EXPECT_FLOAT_EQ(int_->x, -CamTouchInt::kYawLimit);
    EXPECT_FLOAT_EQ(int_->y, int_->yMinLimit);
}

TEST_F(TouchViews, TheCockpitEyeLeansBackWithSpeedAndForwardWhenBraking) {
    rig_->NextCamera();
    // The eye's rest position, taken before the car has any speed. Both later checks are measured
    // from it, so braking must bring the eye 0.02 m ahead of rest, not merely ahead of the
    // leaned-back place. Six seconds each let the movement settle.
    const glm::vec3 eye = car_.cameras->interiorCamera->position();
    car_.adapter->vehicleSpeed_Km = 60.0f;
    StepSeconds(6.0f);
    EXPECT_NEAR(rig_->transform().position().z, eye.z - 0.06f, 1e-3f);
    car_.adapter->ChangeDriverInput([](DriverInput& in) { in.brake = 1.0f; });
    StepSeconds(6.0f);
    EXPECT_NEAR(rig_->transform().position().z, eye.z + 0.02f, 1e-3f);
}

TEST_F(TouchViews, WhilePausedTouchesTurnNothing) {
    session_->paused = true;
    const float x0 = ext_->x, y0 = ext_->y;
    Drag(0, kOpenView, {500.0f, -3000.0f});  // dragging the pause menu's map, say
    session_->paused = false;
    // One frame in play after the pause, so a drag that had been saved up and applied late would
    // show.
    Step();
    EXPECT_FLOAT_EQ(ext_->x, x0);
    EXPECT_FLOAT_EQ(ext_->y, y0);
}

}  // namespace
}  // namespace furrow
