#pragma once
// The real gameplay scene started headless on an in-memory store, with the starting fleet
// (tractor 0 driven, combine 5 parked) standing on the yard of map 0.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/level.h"
#include "gameplay/main_gameplay.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "platform/services/plugins_bridge.h"
#include "vehicles/vehicle.h"
#include "vehicles/vehicle_controller.h"

namespace furrow::testing {

class GameplayWorld : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        PrefsStore::SetCurrent(store_.get());
        PluginsBridge::Reset();
        Input::Reset();
        Level::loadGame = 0;
        world_ = std::make_unique<World>();
        world_->SetPrefs(store_.get());
        world_->sceneManager().LoadScene("Gameplay");
        main_ = MainGameplay::Find();
        ASSERT_NE(main_, nullptr);
        for (int frame = 0; frame < 300 && !main_->go; ++frame) world_->Step(kDt);
        ASSERT_TRUE(main_->go);
        Step(0.7f);  // past the opening sequence: the engine runs
    }
    void TearDown() override {
        world_.reset();
        Input::Reset();
        PluginsBridge::Reset();
        PrefsStore::SetCurrent(nullptr);
    }

    void Step(float seconds) {
        const int frames = static_cast<int>(seconds / kDt + 0.5f);
        for (int i = 0; i < frames; ++i) Frame();
    }
    void Frame() {
        Input::BeginFrame();
        world_->Step(kDt);
    }
    // A key pressed for one frame and released on the next.
    void Tap(const std::string& key) {
        Input::FeedKey(key, true);
        Frame();
        Input::FeedKey(key, false);
        Frame();
    }

    MainGameplay& main() { return *main_; }
    Vehicle& vehicle(int i) { return *main_->vehicles.at(static_cast<size_t>(i)); }
    Vehicle& current() { return *main_->CurrentVehicle(); }
    static bool Kinematic(Vehicle& v) { return v.body()->isKinematic; }

    std::unique_ptr<PrefsStore> store_ = PrefsStore::InMemory();
    std::unique_ptr<World> world_;
    MainGameplay* main_ = nullptr;
};

}  // namespace furrow::testing
