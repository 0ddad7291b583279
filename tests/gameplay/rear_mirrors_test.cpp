// The on-screen rear mirrors: the button cycles which show, the choice is stored, start-up
// restores it.
#include <gtest/gtest.h>

#include "core/level.h"
#include "gameplay/rear_mirrors.h"
#include "support/game_test.h"

namespace furrow::testing {
namespace {

// The mirror button and the two on-screen mirrors, with no vehicle driven.
class MirrorSwitch : public GameTest {
protected:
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
    void Press() { mirrors_.SwitchUIMirrors(false, nullptr); }
    void Restore() { mirrors_.SwitchUIMirrors(true, nullptr); }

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

    Level::SetMirrorsMode(7);
    Restore();
    EXPECT_EQ(mirrors_.ui_mirrors_mode, 0);
}

}  // namespace
}  // namespace furrow::testing
