// The on-screen rear mirrors: the button cycles which show, the choice is stored, start-up
// restores it.
#include <gtest/gtest.h>

#include "core/level.h"
#include "cameras/camera_controller.h"
#include "gameplay/rear_mirrors.h"
#include "platform/render/camera.h"
#include "support/game_test.h"
#include "support/gameplay_test.h"
#include "vehicles/rear_camera_delayer.h"

namespace furrow::testing {
namespace {

// The mirror button and the two on-screen mirrors, with no vehicle driven.
class MirrorSwitch : public GameTest {
protected:
    // The base SetUp and NewWorld come first, since the objects are created in world_. RearMirrors
    // is filled in by hand and tested without a MainGameplay around it.
    void SetUp() override {
        GameTest::SetUp();
        NewWorld();
        button_ = world_->CreateGameObject("BtnMirrors");
        left_ = world_->CreateGameObject("MirrorLeft");
        right_ = world_->CreateGameObject("MirrorRight");
        mirrors_.btn_mirrors = button_;
        mirrors_.ui_mirror_l = left_;
        mirrors_.ui_mirror_r = right_;
    }
    // The first argument tells a press from a restore, and the null pointer stands for the missing
    // vehicle, so the switch must work with no rear cameras to control.
    void Press() { mirrors_.SwitchUIMirrors(false, nullptr, false); }
    void Restore() { mirrors_.SwitchUIMirrors(true, nullptr, false); }

    RearMirrors mirrors_;
    GameObject* button_ = nullptr;
    GameObject* left_ = nullptr;
    GameObject* right_ = nullptr;
};

TEST_F(MirrorSwitch, PressesCycleNoneRightLeftBothAndStoreTheMode) {
    struct Step {
        int mode;
        bool left, right;
    };
    const Step cycle[] = {{1, false, true}, {2, true, false}, {3, true, true}, {0, false, false}};
    // Starts from mode 0, so the first press shows the right mirror and the fourth comes back to
    // none.
    for (const auto& step : cycle) {
        Press();
        SCOPED_TRACE("mode " + std::to_string(step.mode));
        EXPECT_EQ(mirrors_.ui_mirrors_mode, step.mode);
        EXPECT_EQ(Level::GetMirrorsMode(), step.mode);
        EXPECT_EQ(left_->activeSelf(), step.left);
        EXPECT_EQ(right_->activeSelf(), step.right);
    }
    EXPECT_TRUE(button_->activeSelf());
}

TEST_F(MirrorSwitch, WithoutMirrorRenderingAPressKeepsModeZeroAndHidesTheButton) {
    Level::SetRenderMirrors(0);
    Level::SetMirrorsMode(3);
    Press();
    EXPECT_EQ(mirrors_.ui_mirrors_mode, 0);
    // Cycling on from the stored 3 would also end at 0, so the hidden button is what shows that
    // rendering is off.
    EXPECT_FALSE(button_->activeSelf());
    EXPECT_FALSE(left_->activeSelf());
    EXPECT_FALSE(right_->activeSelf());
}

TEST_F(MirrorSwitch, StartUpRestoresTheStoredModeAndIgnoresAnImpossibleOne) {
    Level::SetMirrorsMode(2);
    Restore();
    EXPECT_EQ(mirrors_.ui_mirrors_mode, 2);
    EXPECT_TRUE(left_->activeSelf());
    EXPECT_FALSE(right_->activeSelf());

    // Follows a valid restore of 2, so the result of 0 must come from turning 7 down and cannot be
    // a leftover.
    Level::SetMirrorsMode(7);
    Restore();
    EXPECT_EQ(mirrors_.ui_mirrors_mode, 0);
}

// In the game: only the rear cameras of the mirrors on screen keep drawing, and with no
// mirror on screen the cockpit view keeps the cab's own mirrors.
class MirrorsInPlay : public GameplayTest {
protected:
    // The settings are stored before entry so that start-up picks them up. Mode 0 gives the
    // presses below a known starting point.
    void SetUp() override {
        GameplayTest::SetUp();
        Level::SetDeviceRange(2);  // the vehicle's own switch leaves the throttles to the mode here
        Level::SetRenderMirrors(1);
        Level::SetMirrorsMode(0);
        EnterAndWaitForGo();
        // Runs past the opening sequence, which comes half a second after go, so that it does not
        // fall into the middle of a test.
        Step(0.7f);
    }
};

TEST_F(MirrorsInPlay, EachModeDrawsOnlyTheMirrorsShown) {
    Vehicle& v = current();
    // Both references are followed below, so a vehicle without rear cameras must stop the test
    // here.
    ASSERT_TRUE(v.mirrors.rearcamdelayer_l && v.mirrors.rearcamdelayer_r);
    struct Mode {
        int mode;
        bool left, right;
    };
    const Mode cycle[] = {{1, false, true}, {2, true, false}, {3, true, true}, {0, false, false}};
    for (const Mode& m : cycle) {
        SCOPED_TRACE("mode " + std::to_string(m.mode));
        main().SwitchUIMirrors(false);
        ASSERT_EQ(Level::GetMirrorsMode(), m.mode);
        // Gives the camera loops time to start or wind down after the switch before their state is
        // read.
        Step(0.5f);
        EXPECT_EQ(v.mirrors.rearcamdelayer_l->render_camera, m.left);
        EXPECT_EQ(v.mirrors.rearcamdelayer_r->render_camera, m.right);
        // The request to draw and the running loop are checked separately: a loop that went on
        // after its mirror was hidden would still cost work each time round.
        EXPECT_EQ(v.mirrors.rearcamdelayer_l->looping(), m.left);
        EXPECT_EQ(v.mirrors.rearcamdelayer_r->looping(), m.right);
    }
    EXPECT_FALSE(v.RearCamL->enabled()) << "no mirror on screen, outside view: the cameras are off";
}

TEST_F(MirrorsInPlay, WithNoMirrorOnScreenTheCockpitKeepsItsMirrors) {
    // Both mirrors are on screen before the view changes, so the rear cameras are already running
    // when the cockpit is entered.
    Level::SetMirrorsMode(3);
    main().SwitchUIMirrors(true);
    CameraController& rig = *CameraController::Find();
    rig.InteriorCamera();
    Vehicle& v = current();
    // Confirms that the cameras are on before the press; otherwise the last checks could not show
    // that they were kept on.
    ASSERT_TRUE(v.RearCamL->enabled());
    main().SwitchUIMirrors(false);  // 3 → 0
    ASSERT_EQ(Level::GetMirrorsMode(), 0);
    // The mode is 0, just as at the end of the previous test, where the outside view left the
    // camera off. The cockpit view alone makes the difference.
    EXPECT_TRUE(v.RearCamL->enabled());
    EXPECT_TRUE(v.RearCamR->enabled());
}

}  // namespace
}  // namespace furrow::testing
