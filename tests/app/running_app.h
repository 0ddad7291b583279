#pragma once
// The real game started in-process as a player starts it (the Application, the gameplay
// scene, a data folder of the test's own), headless, with keys fed frame by frame.
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/level.h"
#include "gameplay/main_gameplay.h"
#include "platform/app/application.h"
#include "platform/input/input.h"
#include "platform/prefs/data_directory.h"
#include "platform/services/plugins_bridge.h"
#include "platform/scene/world.h"
#include "support/game_test.h"
#include "support/temp_folders.h"

namespace furrow::testing {

class RunningApp : public GameTest {
protected:
    void TearDown() override {
        app_.reset();
        DataDirectory::SetOverride({});
        GameTest::TearDown();
    }

    // Starts the game on the test's data folder (again, when it ran before) with a script,
    // and waits until the world is built and play has begun.
    void StartGame(const std::string& script = "") {
        app_.reset();
        ResetProcessState();
        CommandLine options;
        options.headless = true;
        options.dataDir = (dir_.path() / "data").string();
        options.scene = "Gameplay";
        if (!script.empty()) {
            options.script = (dir_.path() / "run.txt").string();
            std::ofstream(options.script) << script;
        }
        app_ = std::make_unique<Application>(options);
        ASSERT_TRUE(app_->Start());
        for (int frame = 0; frame < 600 && !(main() && main()->go); ++frame) Frame();
        ASSERT_TRUE(main() && main()->go);
    }
    void Frame() { app_->world().Step(kDt); }
    void Frames(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) Frame();
    }
    void Hold(const std::string& key, bool down) { Input::FeedKey(key, down); }
    void Tap(const std::string& key) {
        Hold(key, true);
        Frame();
        Hold(key, false);
        Frame();
    }
    MainGameplay* main() const { return MainGameplay::Find(); }

    TempDir dir_;
    std::unique_ptr<Application> app_;
};

}  // namespace furrow::testing
