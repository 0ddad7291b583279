#pragma once
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "platform/input/input.h"
#include "platform/physics/box_collider.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "platform/vehicle/drivetrain.h"
#include "vehicles/vehicle.h"
#include "vehicles/vehicle_controller.h"

namespace furrow::testing {

// A headless world with a fresh preference store and a large flat ground, into which the
// game's own vehicle models are placed.
class VehicleWorld : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        PrefsStore::SetCurrent(store_.get());
        Input::Reset();
        world_ = std::make_unique<World>();
        GameObject* ground = world_->CreateGameObject("Ground");
        ground->transform().SetPosition(glm::vec3(0, -0.5f, 0));
        ground->AddComponent<BoxCollider>()->size = glm::vec3(2000, 1, 2000);
    }
    void TearDown() override {
        world_.reset();
        Input::Reset();
        PrefsStore::SetCurrent(nullptr);
    }

    Vehicle& Spawn(const std::string& model, glm::vec3 at = glm::vec3(0), float yaw = 0.0f) {
        GameObject* go = Resources::Load("Vehicles/" + model)
                             ->Instantiate(*world_, at, Transform::EulerToQuat(glm::vec3(0, yaw, 0)));
        return *go->GetComponent<Vehicle>();
    }
    void Step(float seconds) {
        const int frames = static_cast<int>(seconds / kDt + 0.5f);
        for (int i = 0; i < frames; ++i) world_->Step(kDt);
    }
    // Frames until the condition holds (at most `seconds`); true if it did.
    template <class F> bool StepUntil(F condition, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
            if (condition()) return true;
            world_->Step(kDt);
        }
        return condition();
    }
    static VehicleController& Adapter(Vehicle& v) { return *v.vehicleController; }
    // What the vehicle's driver asks now, and a driver who works the pedals by hand.
    static const DriverInput& Asked(Vehicle& v) { return v.vehicleController->driverInput(); }
    static void Throttle(Vehicle& v, float value) {
        Adapter(v).ChangeDriverInput([value](DriverInput& in) { in.throttle = value; });
    }
    static void Brake(Vehicle& v, float value) {
        Adapter(v).ChangeDriverInput([value](DriverInput& in) { in.brake = value; });
    }
    static int Gear(Vehicle& v) { return v.drivetrain()->gear; }

    std::unique_ptr<PrefsStore> store_ = PrefsStore::InMemory();
    std::unique_ptr<World> world_;
};

}  // namespace furrow::testing
