/*
 * Drives the mirror switch of MainGameplay directly, on bare objects and an in-memory store. A
 * call with false acts as a press and moves to the next mode, while a call with true restores the
 * stored mode as start-up does. Either way the mode decides which of the two mirror objects is
 * active.
 */
#include <memory>

#include <gtest/gtest.h>

#include "core/level.h"
#include "gameplay/main_gameplay.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/world.h"

namespace furrow {
namespace {

// A controller with the mirror button and the two on-screen mirrors, never stepped: the
// mirror switch needs nothing of the world.
class MirrorSwitch : public ::testing::Test {
protected:
    // The store is made current first because the mirror mode is kept through Level. The three
    // objects are then wired in by hand, as no scene is loaded to do it.
    void SetUp() override {
        PrefsStore::SetCurrent(store_.get());
        GameObject* object = world_.CreateGameObject("MainGameplay");
        main_ = object->AddComponent<MainGameplay>();
        button_ = world_.CreateGameObject("BtnMirrors");
        left_ = world_.CreateGameObject("MirrorLeft");
        right_ = world_.CreateGameObject("MirrorRight");
        main_->mirrors.btn_mirrors = button_;
        main_->mirrors.ui_mirror_l = left_;
        main_->mirrors.ui_mirror_r = right_;
    }
    void TearDown() override { PrefsStore::SetCurrent(nullptr); }

    // Declared before world_, so it outlives the world when the fixture is destroyed.
    std::unique_ptr<PrefsStore> store_ = PrefsStore::InMemory();
    World world_;
    // The world owns the controller and the objects below, so these plain pointers must not be
    // deleted here.
    MainGameplay* main_ = nullptr;
    GameObject* button_ = nullptr;
    GameObject* left_ = nullptr;
    GameObject* right_ = nullptr;
};

TEST_F(MirrorSwitch, PressesCycleNoneRightLeftBothAndStoreTheMode) {
    struct Step {
        int mode;
        bool left, right;
    };
    // In this table mode 1 shows the right mirror, 2 the left, 3 both and 0 none. The fourth press
    // must wrap from 3 to 0.
    const Step cycle[] = {{1, false, true}, {2, true, false}, {3, true, true}, {0, false, false}};
    for (const auto& step : cycle) {
        main_->SwitchUIMirrors(false);
        SCOPED_TRACE("mode " + std::to_string(step.mode));
        EXPECT_EQ(main_->mirrors.ui_mirrors_mode, step.mode);
        EXPECT_EQ(Level::GetMirrorsMode(), step.mode);
        EXPECT_EQ(left_->activeSelf(), step.left);
        EXPECT_EQ(right_->activeSelf(), step.right);
    }
    EXPECT_TRUE(button_->activeSelf());
}

TEST_F(MirrorSwitch, WithoutMirrorRenderingAPressKeepsModeZeroAndHidesTheButton) {
    Level::SetRenderMirrors(0);
    // A stored mode of 3 would show both mirrors if it were still honoured. The hidden button
    // tells this case from an ordinary mode 0, where the button stays.
    Level::SetMirrorsMode(3);
    main_->SwitchUIMirrors(false);
    EXPECT_EQ(main_->mirrors.ui_mirrors_mode, 0);
    EXPECT_FALSE(button_->activeSelf());
    EXPECT_FALSE(left_->activeSelf());
    EXPECT_FALSE(right_->activeSelf());
}

TEST_F(MirrorSwitch, StartUpRestoresTheStoredModeAndIgnoresAnImpossibleOne) {
    Level::SetMirrorsMode(2);
    main_->SwitchUIMirrors(true);
    EXPECT_EQ(main_->mirrors.ui_mirrors_mode, 2);
    EXPECT_TRUE(left_->activeSelf());
    EXPECT_FALSE(right_->activeSelf());

    // Modes run from 0 to 3. The mode was 2 just before, so reading 0 proves that 7 was rejected
    // and not merely skipped.
    Level::SetMirrorsMode(7);
    main_->SwitchUIMirrors(true);
    EXPECT_EQ(main_->mirrors.ui_mirrors_mode, 0);
}

}  // namespace
}  // namespace furrow
