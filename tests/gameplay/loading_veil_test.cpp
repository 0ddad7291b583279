// The loading veil: it fades out after the opening sequence and in when leaving for the menu.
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

TEST_F(SavedGame, TheOpeningSequenceRunsHalfASecondAfterGoAndTheVeilFadesOut) {
    MainGameplay& main = EnterAndWaitForGo();
    // The start-up sequence keeps its own stamp of when go came, and the delay is measured against
    // that.
    const double goTime = main.playStart.initial_last_update;
    // The margin of 0.1 ms absorbs rounding in the summed frame times, so the opening is never
    // demanded or forbidden right at the boundary.
    while (Time::time - goTime <= MainGameplay::kOpeningDelay - 1e-4) {
        EXPECT_FALSE(main.playStart.doneOnce) << "at " << Time::time - goTime << " s";
        world_->Step(kDt);
    }
    world_->Step(kDt);
    EXPECT_TRUE(main.playStart.doneOnce);
    // Allows two frames of lateness, because the opening can only happen on a frame and not at the
    // exact instant.
    EXPECT_LE(Time::time - goTime, MainGameplay::kOpeningDelay + 2 * kDt);

    Widget* veil = main.veil.load_transition.get();
    // Samples the fade midway and again 0.6 s later, when the veil must have switched itself off
    // and cleared its fading flag.
    StepSeconds(0.5f);
    EXPECT_GT(veil->alpha, 0.0f);
    EXPECT_LT(veil->alpha, 1.0f);
    StepSeconds(0.6f);
    EXPECT_FALSE(veil->gameObject()->activeSelf());
    EXPECT_FALSE(main.veil.fade_to_transparent);
}

TEST_F(SavedGame, LeavingForTheMenuFadesTheVeilInOverTwentyFrames) {
    MainGameplay& main = EnterAndWaitForGo();
    main.Pause(true);  // the menu is left from the pause menu, with game time standing still
    Level::loadGame = 1;
    main.MainMenu();
    int frames = 0;
    float lastAlpha = -1.0f;
    // Leaving is over once loadGame is no longer 1; the frame limit only guards against an endless
    // loop.
    while (Level::loadGame == 1 && frames < 100) {
        const float alpha = main.veil.load_transition->alpha;
        EXPECT_GT(alpha, lastAlpha);
        lastAlpha = alpha;
        world_->Step(kDt);
        ++frames;
    }
    // The fade is counted in frames and not in seconds, because the pause has set the time scale
    // to 0 and a fade on game time would never advance.
    EXPECT_EQ(frames, LoadingVeil::kMenuFadeFrames);
    EXPECT_EQ(main.veil.load_transition->alpha, 1.0f);
}

}  // namespace
}  // namespace furrow::testing
