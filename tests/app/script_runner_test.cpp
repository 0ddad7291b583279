/*
 * Tests how ScriptRunner carries out a parsed script as a world is stepped: when events fall due,
 * how `set` writes preferences, and how tester commands wait for the game. The fixture's Run
 * builds a new world with a runner in it, and the tests step that world by hand. Results are read
 * from the global Input, from the in-memory store made current in SetUp, and from RecordingHooks,
 * which stands in for a game.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/app/script_runner.h"
#include "platform/app/tester_hooks.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace furrow {
namespace {

// A game that writes down the testers' commands it is given, once it says it is ready.
class RecordingHooks : public Component, public TesterHooks {
public:
    // Starts false so that a test can let commands fall due before the game accepts them.
    bool ready = false;
    std::vector<std::string> done;
    bool ReadyForTesters() const override { return ready; }
    std::string SetHour(float hour) override { return Note("hour " + std::to_string(static_cast<int>(hour))); }
    std::string SetWeather(int code) override { return Note("weather " + std::to_string(code)); }
    // An empty string means the command was carried out, and any other text is the reason for
    // refusing it. A refused teleport returns before Note, so it never shows up in `done`.
    std::string Teleport(float x, float, std::optional<float> yaw) override {
        if (x > 1000.0f) return "there is no ground there";
        return Note("teleport" + std::string(yaw ? " with a heading" : ""));
    }

private:
    std::string Note(const std::string& what) {
        done.push_back(what);
        return {};
    }
};

class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        PrefsStore::SetCurrent(store_.get());
    }
    // The world goes first, while the store its runner was working with is still the current one.
    void TearDown() override {
        world_.reset();
        PrefsStore::SetCurrent(nullptr);
        Input::Reset();
    }
    // Each call replaces the world, so runners, objects and hooks obtained from an earlier call
    // are gone. Without a clock the runner has only the fixed 1/60 s frame to go by.
    ScriptRunner& Run(const std::string& script, ScriptRunner::Clock clock = nullptr) {
        world_ = std::make_unique<World>();
        return *world_->AddSystem(std::make_unique<ScriptRunner>(*world_, Script::Parse(script), 1.0f / 60.0f, clock));
    }
    std::unique_ptr<PrefsStore> store_ = PrefsStore::InMemory();
    std::unique_ptr<World> world_;
};

// In a window the script follows the wall clock: a key due at 1 s comes after a second of
// frames, whether they come 170 or 20 a second.
TEST_F(ScriptRunnerTest, InAWindowScriptTimeIsTheFramesRealDuration) {
    for (const double frameSeconds : {1.0 / 170.0, 1.0 / 20.0}) {
        double now = 500.0;
        Run("1 key down W\n", [&now] { return now; });
        int frames = 0;
        // The limit of 1000 frames ends the loop if the key never comes.
        while (!Input::GetKey("W") && frames < 1000) {
            world_->Step(static_cast<float>(frameSeconds));
            now += frameSeconds;
            ++frames;
        }
        // The clock moves after the step, so the step that finds 1 s elapsed is counted too. At 20
        // frames a second that is 21 frames, or 1.05 s, hence a tolerance of one frame plus a
        // little for rounding.
        EXPECT_NEAR(frames * frameSeconds, 1.0, frameSeconds + 1e-9) << "frames of " << frameSeconds << " s";
        // Without this W would still be down on the second pass and its loop would end at zero
        // frames.
        Input::Reset();
    }
}

// `gamevolume` and `money` exist beforehand and keep their kinds, so "1" is stored as a float. The
// other keys are new: "3" becomes an int, "0.75" a float and "en" a string. "lots" does not fit
// the int in `money`, so it counts as an error and the 250 set just before stays.
TEST_F(ScriptRunnerTest, APreferenceKeepsItsKindOrTakesTheLookOfItsValue) {
    store_->SetFloat("gamevolume", 1.0f);
    store_->SetInt("money", 5000);
    ScriptRunner& runner = Run(
        "0 set gamevolume 1\n"
        "0 set money 250\n"
        "0 set tutorial 3\n"
        "0 set sensitivity 0.75\n"
        "0 set lang en\n"
        "0 set money lots\n");
    world_->Step(1.0f / 60.0f);
    const PrefValue* volume = store_->Find("gamevolume");
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(std::get<float>(*volume), 1.0f) << "a float key stays a float";
    EXPECT_EQ(store_->GetInt("money"), 250);
    EXPECT_EQ(store_->GetInt("tutorial"), 3);
    EXPECT_FLOAT_EQ(store_->GetFloat("sensitivity"), 0.75f);
    EXPECT_EQ(store_->GetString("lang"), "en");
    EXPECT_EQ(runner.errors(), 1) << "'lots' is no amount of money";
    EXPECT_EQ(store_->GetInt("money"), 250);
}

// The clock, weather and teleport wait, in their order, until the game is ready; a command
// the game refuses counts as an error, and so does one it never got.
TEST_F(ScriptRunnerTest, TesterCommandsWaitForTheGameInTheirOrder) {
    ScriptRunner& runner = Run(
        "0 hour 22\n"
        "0 weather 2\n"
        "0.5 teleport 10 20 90\n"
        "0.5 teleport 5000 20\n"
        "1 key down W\n");
    GameObject* game = world_->CreateGameObject("Game");
    auto* hooks = game->AddComponent<RecordingHooks>();
    // Seventy frames are about 1.17 s, enough for every event in the script to fall due, the key
    // at 1 s included.
    for (int i = 0; i < 70; ++i) world_->Step(1.0f / 60.0f);
    EXPECT_TRUE(hooks->done.empty());
    EXPECT_TRUE(Input::GetKey("W")) << "other events do not wait";
    hooks->ready = true;
    world_->Step(1.0f / 60.0f);
    EXPECT_EQ(hooks->done, (std::vector<std::string>{"hour 22", "weather 2", "teleport with a heading"}));
    EXPECT_EQ(runner.errors(), 1) << "no ground at x 5000";
    EXPECT_TRUE(runner.finished());

    // This new world has no hooks at all, so the hour stays pending and becomes an error only when
    // ReportUnfinished is called.
    ScriptRunner& unanswered = Run("0 hour 6\n");
    world_->Step(1.0f / 60.0f);
    EXPECT_FALSE(unanswered.finished());
    unanswered.ReportUnfinished();
    EXPECT_EQ(unanswered.errors(), 1) << "a run without a game never set its clock";
}

}  // namespace
}  // namespace furrow
