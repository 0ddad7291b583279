/*
 * Checks the synthesised sounds sample by sample and then the playback state of sources inside a
 * stepped world. The fixture uses the null device, where time moves just through Run, so ends of
 * clips can be predicted to within a few frames. The last test takes the same path through OpenAL
 * with its null driver and is skipped if that cannot be opened.
 */
#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/null_audio_device.h"
#include "platform/audio/openal_audio_device.h"
#include "platform/scene/world.h"
#include "support/game_test.h"

namespace furrow {
namespace {

TEST(AudioClipTest, EverySynthesisedClipIsAudibleAndClickFree) {
    const auto names = AudioClip::SynthNames();
    ASSERT_EQ(names.size(), 11u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        auto clip = AudioClip::Synth(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(AudioClip::Synth(name), clip) << "made once, then shared";
        const auto& s = clip->samples();
        ASSERT_GT(s.size(), 100u);
        double sumSquares = 0.0;
        float peak = 0.0f, maxBend = 0.0f;
        for (size_t i = 0; i < s.size(); ++i) {
            ASSERT_TRUE(std::isfinite(s[i]));
            sumSquares += double(s[i]) * s[i];
            peak = std::max(peak, std::abs(s[i]));
            // The second difference measures how sharply the wave bends at a sample; a click shows
            // as a large value. It needs two earlier samples, so it starts at index 2.
            if (i > 1) maxBend = std::max(maxBend, std::abs(s[i] - 2 * s[i - 1] + s[i - 2]));
        }
        // The root mean square judges the clip as a whole, so a single loud sample cannot pass for
        // sound.
        EXPECT_GT(std::sqrt(sumSquares / double(s.size())), 0.03) << "not silent";
        EXPECT_LE(peak, 1.0f);
        if (clip->loopable()) {
            // Across the loop point the wave bends no more than anywhere inside: no jump.
            const size_t n = s.size();
            // The two bends that reach across the loop point use samples n-2, n-1, 0 and n-1, 0,
            // 1. They may exceed the sharpest bend inside the clip by 1 percent at most.
            const float seamBend = std::max(std::abs(s[0] - 2 * s[n - 1] + s[n - 2]), std::abs(s[1] - 2 * s[0] + s[n - 1]));
            EXPECT_LE(seamBend, maxBend * 1.01f);
        } else {
            // A clip that does not loop starts from silence and returns to it, so its ends must
            // lie near zero or the jump would be heard.
            EXPECT_LT(std::abs(s.front()), 0.02f) << "starts without a click";
            EXPECT_LT(std::abs(s.back()), 0.02f) << "ends without a click";
        }
    }
    EXPECT_EQ(AudioClip::Synth("kazoo"), nullptr);
}

class AudioSourceTest : public testing::GameTest {
protected:
    AudioSource* MakeSource(const std::string& clip, bool loop, float pitch = 1.0f) {
        auto* s = world.CreateGameObject("Sound")->AddComponent<AudioSource>();
        s->clip = clip;
        s->loop = loop;
        s->pitch = pitch;
        return s;
    }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame, so 0.2 s is 12 steps even if the product comes
        // out slightly below 12.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) world.Step(1.0f / 60.0f);
    }
    World world;
    // Declared after world because its initialiser uses it; members are built in the order they
    // are declared.
    AudioSystem* audio = world.AddSystem(AudioSystem::Create(true));
};

TEST_F(AudioSourceTest, HeadlessSourcesKeepTheirStateAndEndOnTime) {
    const float length = AudioClip::Synth("engine_start")->length();
    struct Case {
        bool loop;
        float pitch;
        float runFor;
        bool playingAfter;
    };
    // Times are set 0.1 s, or six frames, before or after the expected end, so rounding to whole
    // frames cannot change an outcome. At pitch 2 the clip must be over after half its length.
    const Case cases[] = {
        {false, 1.0f, length - 0.1f, true},
        {false, 1.0f, length + 0.1f, false},
        {false, 2.0f, length / 2 + 0.1f, false},  // a higher pitch plays faster
        {true, 1.0f, length * 3, true},
    };
    EXPECT_STREQ(audio->deviceName(), "null");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.loop) + " " + std::to_string(c.pitch) + " " + std::to_string(c.runFor));
        AudioSource* s = MakeSource("engine_start", c.loop, c.pitch);
        s->Play();
        EXPECT_TRUE(s->isPlaying());
        Run(c.runFor);
        EXPECT_EQ(s->isPlaying(), c.playingAfter);
        // Also reached by sources that have already ended; they must simply stay stopped.
        s->Stop();
        EXPECT_FALSE(s->isPlaying());
    }
}

TEST_F(AudioSourceTest, PauseHoldsTheClockAndDisablingStops) {
    AudioSource* hum = MakeSource("engine_hum", true);
    hum->Play();
    Run(0.5f);
    AudioListener::SetPause(true);
    // Read after the pause begins, so any advance in the next second shows. A paused source still
    // counts as playing.
    const float heldAt = hum->time();
    Run(1.0f);
    EXPECT_FLOAT_EQ(hum->time(), heldAt);
    EXPECT_TRUE(hum->isPlaying());
    // SetPause is static and not tied to this world, so the pause is lifted before the remaining
    // checks.
    AudioListener::SetPause(false);
    Run(0.1f);
    EXPECT_GT(hum->time(), heldAt);

    hum->gameObject()->SetActive(false);
    EXPECT_FALSE(hum->isPlaying());

    AudioSource* unknown = MakeSource("kazoo", false);
    // A clip name that does not exist must leave the source stopped, without an error that ends
    // the test.
    unknown->Play();
    EXPECT_FALSE(unknown->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeAndOneShotsEnd) {
    GameObject* go = world.CreateGameObject("Horn");
    // The object is switched off before the component is added, so clip and playOnAwake are in
    // place by the time it wakes.
    go->SetActive(false);
    auto* s = go->AddComponent<AudioSource>();
    s->clip = "horn";
    s->playOnAwake = true;
    go->SetActive(true);
    EXPECT_TRUE(s->isPlaying());

    s->PlayOneShot("indicator_tick");
    // One-shots are counted by the audio system, apart from the source's own clip, and drop out of
    // the count once they end.
    EXPECT_EQ(audio->oneShotsPlaying(), 1);
    Run(0.2f);
    EXPECT_EQ(audio->oneShotsPlaying(), 0);
}

TEST(OpenAlDeviceTest, PlaysThroughTheNullDriverWithoutADevice) {
    // Set before the device opens, since OpenAL reads it while starting up. The final 0 keeps a
    // driver already chosen in the environment.
    setenv("ALSOFT_DRIVERS", "null", 0);
    auto device = OpenAlAudioDevice::Open();
    if (!device) GTEST_SKIP() << "OpenAL could not open even its null driver here";
    World world;
    auto* audio = world.AddSystem(std::make_unique<AudioSystem>(std::move(device)));
    EXPECT_STREQ(audio->deviceName(), "OpenAL");
    world.CreateGameObject("Ears")->AddComponent<AudioListener>();
    auto* hum = world.CreateGameObject("Engine")->AddComponent<AudioSource>();
    hum->clip = "engine_hum";
    hum->loop = true;
    hum->Play();
    // Changed after Play, so the new pitch has to reach a voice that is already running.
    hum->pitch = 1.5f;
    hum->PlayOneShot("horn");
    for (int i = 0; i < 10; ++i) world.Step(1 / 60.f);
    EXPECT_TRUE(hum->isPlaying());
    EXPECT_GE(hum->playback().voice, 0);
    // Destroyed while its loop and one-shot may still be sounding; the step after it must get by
    // without the source.
    world.Destroy(hum->gameObject());
    world.Step(1 / 60.f);
}

}  // namespace
}  // namespace furrow
