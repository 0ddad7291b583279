#pragma once
// Vehicles for tests: one built by hand from the physics parts, with a driver whose wishes
// the test writes, and the game's own vehicle models on flat ground.
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "platform/input/input.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/drivetrain.h"
#include "platform/vehicle/engine_sound.h"
#include "platform/vehicle/vehicle_physics.h"
#include "platform/vehicle/wheel_collider.h"
#include "support/game_test.h"
#include "vehicles/field_area.h"
#include "vehicles/towed_machine.h"
#include "vehicles/vehicle.h"
#include "vehicles/vehicle_controller.h"

namespace furrow::testing {

// ---------------------------------------------------------------- a vehicle built by hand

// A driver whose wishes the test writes; targetGear -1 leaves the gear to the gearbox.
class TestDriver : public CarController {
public:
    VehicleInput wish{0, 0, 0, 0, 0, false, -1};

protected:
    void ReadInput(VehicleInput& input) override {
        const int gear = input.targetGear;
        input = wish;
        if (wish.targetGear < 0) input.targetGear = gear;
    }
};

struct VehicleSpec {
    float mass = 1500.0f;
    float halfTrack = 0.8f;
    float halfBase = 1.4f;
    float radius = 0.35f;
    float travel = 0.25f;
    glm::vec3 chassis{1.8f, 0.6f, 4.0f};
    float chassisLift = 0.35f;
    glm::vec3 centerOfMass{0.0f};
    bool frontDrive = false;

    static VehicleSpec Tractor() {
        VehicleSpec s;
        s.mass = 4000.0f;
        s.halfTrack = 0.9f;
        s.halfBase = 1.3f;
        s.radius = 0.6f;
        s.travel = 0.2f;
        s.chassis = glm::vec3(1.6f, 1.2f, 3.6f);
        s.chassisLift = 0.5f;
        s.centerOfMass = glm::vec3(0, 0.3f, 0);
        s.frontDrive = true;
        return s;
    }
};

// Where the suspension mounts sit above the ground when the vehicle stands.
inline float MountHeight(const VehicleSpec& s) { return s.radius + s.travel * 0.5f; }

inline GameObject* MakeVehicle(World& world, const std::string& name, const glm::vec3& groundPoint,
                               const VehicleSpec& model = {}, const glm::quat& rotation = glm::quat(1, 0, 0, 0),
                               bool withDriver = true) {
    GameObject* car = world.CreateGameObject(name);
    car->transform().SetPositionAndRotation(groundPoint + rotation * glm::vec3(0, MountHeight(model), 0), rotation);
    GameObject* chassis = world.CreateGameObject("Chassis", &car->transform());
    chassis->transform().SetLocalPosition(glm::vec3(0, model.chassisLift, 0));
    chassis->AddComponent<BoxCollider>()->size = model.chassis;
    auto* body = car->AddComponent<Rigidbody>();
    body->mass = model.mass;
    body->SetCenterOfMass(model.centerOfMass);
    if (withDriver) {
        car->AddComponent<Drivetrain>();
        car->AddComponent<TestDriver>();
    }
    auto* vehicle = car->AddComponent<VehiclePhysics>();
    auto wheel = [&](const char* wheelName, float x, float z) {
        GameObject* go = world.CreateGameObject(wheelName, &car->transform());
        go->transform().SetLocalPosition(glm::vec3(x, 0, z));
        auto* w = go->AddComponent<WheelCollider>();
        w->radius = model.radius;
        w->suspensionTravel = model.travel;
        return w;
    };
    Axle front;
    front.leftWheel = wheel("FrontLeft", -model.halfTrack, model.halfBase);
    front.rightWheel = wheel("FrontRight", model.halfTrack, model.halfBase);
    front.steered = true;
    front.powered = model.frontDrive;
    Axle rear;
    rear.leftWheel = wheel("RearLeft", -model.halfTrack, -model.halfBase);
    rear.rightWheel = wheel("RearRight", model.halfTrack, -model.halfBase);
    rear.powered = true;
    rear.handbrake = true;
    vehicle->axles = {front, rear};
    return car;
}

inline TestDriver& DriverOf(GameObject* car) { return *car->GetComponent<TestDriver>(); }
inline Rigidbody& BodyOf(GameObject* car) { return *car->GetComponent<Rigidbody>(); }
inline Drivetrain& EngineOf(GameObject* car) { return *car->GetComponent<Drivetrain>(); }
inline VehiclePhysics& PhysicsOf(GameObject* car) { return *car->GetComponent<VehiclePhysics>(); }

inline float Heading(const Rigidbody& body) {
    const glm::vec3 f = body.rotation() * glm::vec3(0, 0, 1);
    return glm::degrees(std::atan2(f.x, f.z));
}

// ---------------------------------------------------------------- a machine behind, a field

// A machine hitched behind a vehicle that keeps what the vehicle last asked of it.
class ToolBehind : public TowedMachine {
public:
    int actions = 0, stopActions = 0;  // work steps and work ends
    bool open = false, dust = false, colliderOn = true;

    int TrailerId() const override { return 7; }
    float PercentLoaded() const override { return 0.0f; }
    float LoadPercent() const override { return 0.0f; }
    bool CarriesWood() const override { return false; }
    void LoadWood(bool) override {}
    void Detach() override {}
    void SetColliderActive(bool on) override { colliderOn = on; }
    void StopLamps(bool) override {}
    void ReversingLamps(bool) override {}
    void PositionLamps(bool) override {}
    void TurnLamps(int, bool) override {}
    void StartAction() override { ++actions; }
    void StopAction() override { ++stopActions; }
    void AnimateWork(bool o) override { open = o; }
    void PlayDust(bool play) override { dust = play; }
};

// A field that the player owns or not, with no loop for auto drive.
class TestField : public FieldArea {
public:
    bool owned = true;
    int FieldId() const override { return 1; }
    bool OwnedByPlayer() const override { return owned; }
    int Price() const override { return 0; }
    Transform* AutoDriveLoop() const override { return nullptr; }
};

// ---------------------------------------------------------------- the game's models

// The game's own vehicle models on a large flat ground, in a headless world.
class VehicleWorld : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        NewWorld();
        GameObject* ground = world_->CreateGameObject("Ground");
        ground->transform().SetPosition(glm::vec3(0, -0.5f, 0));
        ground->AddComponent<BoxCollider>()->size = glm::vec3(2000, 1, 2000);
    }
    Vehicle& Spawn(const std::string& model, glm::vec3 at = glm::vec3(0), float yaw = 0.0f) {
        GameObject* go = Resources::Load("Vehicles/" + model)
                             ->Instantiate(*world_, at, Transform::EulerToQuat(glm::vec3(0, yaw, 0)));
        return *go->GetComponent<Vehicle>();
    }
    // Frames until the condition holds (at most `seconds`); true if it did.
    template <class F> bool StepUntil(F condition, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
            if (condition()) return true;
            Frame();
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
};

}  // namespace furrow::testing
