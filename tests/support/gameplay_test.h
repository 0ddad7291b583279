#pragma once
// The real gameplay scene started headless, as a player enters it: on the test's store in
// memory, or on a store in a file that survives a restart of the game.
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include "core/level.h"
#include "gameplay/main_gameplay.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/time.h"
#include "platform/services/plugins_bridge.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"
#include "support/game_test.h"
#include "support/temp_folders.h"
#include "vehicles/vehicle.h"
#include "vehicles/vehicle_controller.h"

namespace furrow::testing {

class GameplayTest : public GameTest {
protected:
    // The scene "Gameplay" in a new world; its controller has not run a frame yet.
    MainGameplay& Enter() {
        World& world = NewWorld();
        if (withUi_) world.AddSystem(std::make_unique<UiSystem>());
        world.sceneManager().LoadScene("Gameplay");
        main_ = MainGameplay::Find();
        if (!main_) throw std::runtime_error("the Gameplay scene has no MainGameplay");
        return *main_;
    }
    // Entered and built: the per-frame work runs.
    MainGameplay& EnterAndWaitForGo() {
        MainGameplay& main = Enter();
        for (int frame = 0; frame < 300 && !main.go; ++frame) world_->Step(kDt);
        if (!main.go) throw std::runtime_error("start-up did not complete in 300 frames");
        return main;
    }
    // From now on the store is a file, as the player's is.
    void UseStoreFile(const std::filesystem::path& file) {
        storeFile_ = file;
        OpenStore();
    }
    // Leaves the game and the application: the store is committed, closed and opened again.
    void Restart() {
        world_.reset();
        main_ = nullptr;
        store_->Commit();
        PrefsStore::SetCurrent(nullptr);
        store_.reset();
        OpenStore();
    }
    // Frames while game time passes (counted as the game's clock does, a frame at a time).
    void StepSeconds(float seconds) {
        for (float t = 0.0f; t < seconds; t += kDt) world_->Step(kDt);
    }

    MainGameplay& main() { return *main_; }
    Vehicle& vehicle(int i) { return *main_->vehicles.at(static_cast<size_t>(i)); }
    Vehicle& current() { return *main_->CurrentVehicle(); }
    static bool Kinematic(Vehicle& v) { return v.body()->isKinematic; }

    MainGameplay* main_ = nullptr;
    bool withUi_ = false;  // the HUD answers touches, as in a window

private:
    void OpenStore() {
        store_ = PrefsStore::OpenFile(storeFile_);
        PrefsStore::SetCurrent(store_.get());
    }
    std::filesystem::path storeFile_;
};

// A game under way: the starting fleet (tractor 0 driven, combine 5 parked) on the yard of
// map 0, past the opening sequence, so the engine runs.
class RunningGame : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        EnterAndWaitForGo();
        Step(0.7f);
    }
    // Press and release, one frame apart, on the shown button of that name: a click.
    void Click(const std::string& name) {
        GameObject* go = world_->Find(name);
        ASSERT_NE(go, nullptr) << name << " is not shown";
        Button* button = go->GetComponent<Button>();
        ASSERT_NE(button, nullptr) << name;
        button->Press(true);
        Frame();
        button->Press(false);
        Frame();
    }
};

// A game whose store is a file, kept across restarts, as a player's is.
class SavedGame : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        UseStoreFile(dir_.path() / "furrow.db");
    }
    TempDir dir_;
};

// The catalogue ids of the fleet's vehicles and towed machines, in list order.
inline std::vector<int> VehicleIds(const MainGameplay& main) {
    std::vector<int> ids;
    for (const auto& v : main.vehicles) ids.push_back(v ? v->veh_id : -100);
    return ids;
}
inline std::vector<int> MachineIds(const MainGameplay& main) {
    std::vector<int> ids;
    for (const auto& m : main.machineries) ids.push_back(m ? m->trailer_id : -100);
    return ids;
}

inline void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

}  // namespace furrow::testing
