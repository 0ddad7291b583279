#pragma once
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/prefs/prefs_store.h"
#include "platform/scene/world.h"

namespace furrow::testing {

// The base of every test that runs game or engine objects. Before and after each test it
// puts back everything that outlives a world in the process: the input, the current store
// (a fresh one in memory), the run flags, the notices, the camera touches, the listener,
// the quality and render settings, the fields' in-memory masks and grids, and the clock. A test builds its world with NewWorld().
class GameTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    // A fresh world on the test's store (the one before it is gone first).
    World& NewWorld();
    // One frame as a player's: the input fed since the last frame, then the world steps.
    void Frame();
    // Frames for that many seconds.
    void Step(float seconds);
    // A key pressed for one frame and released on the next.
    void Tap(const std::string& key);

    // Everything the process keeps between tests, as the program started.
    static void ResetProcessState();

    std::unique_ptr<PrefsStore> store_ = PrefsStore::InMemory();
    std::unique_ptr<World> world_;
};

}  // namespace furrow::testing
