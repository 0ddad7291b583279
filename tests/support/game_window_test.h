#pragma once
#include <memory>

#include "platform/input/input.h"
#include "platform/prefs/prefs_store.h"
#include "support/game_test.h"
#include "support/window_test.h"

namespace furrow::testing {

// The real game in a window: the process-wide state put back as a game test does, an
// in-memory store for the preferences, and frames of 1/60 s a player would see.
class GameWindowTest : public WindowTest {
protected:
    using WindowTest::WindowTest;
    void SetUp() override {
        WindowTest::SetUp();
        if (IsSkipped()) return;
        ProcessState::ResetProcessState();
        PrefsStore::SetCurrent(store_.get());
        world->SetPrefs(store_.get());
    }
    void TearDown() override {
        WindowTest::TearDown();
        PrefsStore::SetCurrent(nullptr);
        ProcessState::ResetProcessState();
    }
    void Frame() {
        Input::BeginFrame();
        world->Step(1.0f / 60.0f);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    std::unique_ptr<PrefsStore> store_ = PrefsStore::InMemory();

private:
    // What outlives a world in the process, reached through the game test's reset.
    struct ProcessState : GameTest {
        using GameTest::ResetProcessState;
        void TestBody() override {}
    };
};

}  // namespace furrow::testing
