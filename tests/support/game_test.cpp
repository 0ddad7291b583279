/*
 * Isolates tests that share one process by resetting static state around each of them, and drives
 * the world frame by frame. SetUp resets and then makes the fixture's store current; NewWorld must
 * follow before Frame, Step or Tap, which use the world unchecked.
 */
#include "support/game_test.h"

#include "cameras/camera_controller.h"
#include "cameras/camera_touches.h"
#include "core/image_saver.h"
#include "core/level.h"
#include "core/plant_saver.h"
#include "platform/audio/audio_listener.h"
#include "platform/input/input.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_settings.h"
#include "platform/scene/time.h"
#include "platform/services/achievements.h"
#include "platform/services/plugins_bridge.h"

namespace furrow::testing {

namespace {
// The quality settings as the program started, before any test changed them.
struct SettingsAtStart {
    int qualityLevel = QualitySettings::GetQualityLevel();
    float renderScale = QualitySettings::renderScale;
    int antiAliasing = QualitySettings::antiAliasing;
    float cullDistanceScale = QualitySettings::cullDistanceScale;
    bool qualityShadows = QualitySettings::shadows;
    void Restore() const {
        // The level is set first so that the separate values written after it stand, whatever the
        // level call changes.
        QualitySettings::SetQualityLevel(qualityLevel);
        QualitySettings::renderScale = renderScale;
        QualitySettings::antiAliasing = antiAliasing;
        QualitySettings::cullDistanceScale = cullDistanceScale;
        QualitySettings::shadows = qualityShadows;
    }
};
const SettingsAtStart g_settingsAtStart;
}  // namespace

void GameTest::ResetProcessState() {
    Input::Reset();
    PluginsBridge::Reset();
    Level::loadGame = 0;
    Level::multiplayer = 0;
    CameraTouches::Reset();
    CameraController::restrict_pressed = false;
    AudioListener::SetVolume(1.0f);
    AudioListener::SetPause(false);
    g_settingsAtStart.Restore();
    RenderSettings::ResetToDefaults();
    Achievements::ResetSession();
    ImageSaver::Clear();
    PlantSaver::Clear();
    Time::Reset();
}

void GameTest::SetUp() {
    ResetProcessState();
    PrefsStore::SetCurrent(store_.get());
}

void GameTest::TearDown() {
    // The world goes while its store is still current, and the reset comes last to cover anything
    // changed as the world is torn down.
    world_.reset();
    PrefsStore::SetCurrent(nullptr);
    ResetProcessState();
}

World& GameTest::NewWorld() {
    // Assignment alone would construct the new World while the old one was still alive.
    world_.reset();
    world_ = std::make_unique<World>();
    world_->SetPrefs(store_.get());
    return *world_;
}

void GameTest::Frame() {
    Input::BeginFrame();
    world_->Step(kDt);
}

void GameTest::Step(float seconds) {
    // Adding a half rounds to the nearest frame: 0.7 s at 60 frames a second gives 42, even if the
    // division lands just under it.
    const int frames = static_cast<int>(seconds / kDt + 0.5f);
    for (int i = 0; i < frames; ++i) Frame();
}

void GameTest::Tap(const std::string& key) {
    Input::FeedKey(key, true);
    Frame();
    Input::FeedKey(key, false);
    Frame();
}

}  // namespace furrow::testing
