// What the player hears of the gameplay scene: nothing while the world is built, the chosen
// volume from the opening on, and nothing moving on while the game is paused.
#include "core/game_session.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "support/gameplay_test.h"

namespace furrow::testing {
namespace {

TEST_F(GameplayTest, SilentWhileBuildingTheChosenVolumeFromTheOpeningAndStillWhilePaused) {
    Level::SetVolume(0.4f);
    MainGameplay& game = Enter();
    world_->AddSystem(AudioSystem::Create(true));  // the sound a headless run keeps without a device
    for (int frame = 0; frame < 300 && !game.go; ++frame) {
        world_->Step(kDt);
        ASSERT_EQ(AudioListener::volume(), 0.0f) << "frame " << frame << " of the start-up";
    }
    ASSERT_TRUE(game.go);
    Step(0.4f);
    EXPECT_EQ(AudioListener::volume(), 0.0f) << "still behind the loading veil";
    Step(0.3f);
    ASSERT_TRUE(game.playStart.doneOnce);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.4f);

    AudioSource& horn = *current().lamps.sound_horn;
    current().Horn(true);
    Step(0.3f);
    Tap("Escape");
    ASSERT_TRUE(GameSession::IsPaused(game.session()));
    EXPECT_TRUE(AudioListener::paused());
    const float heardUpTo = horn.time();
    Step(1.0f);
    EXPECT_EQ(horn.time(), heardUpTo) << "the horn stands still while the game is paused";

    Tap("Escape");
    EXPECT_FALSE(AudioListener::paused());
    Frame();
    EXPECT_NE(horn.time(), heardUpTo) << "and sounds on after the pause";
}

}  // namespace
}  // namespace furrow::testing
