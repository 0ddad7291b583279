/*
 * Builds complete test vehicles from a small set of measurements and gives short access to their
 * parts. MakeVehicle turns a VehicleSpec into a body, chassis box, four wheels and two axles, with
 * a drivetrain and TestDriver if wanted. Tests then steer by writing the driver's wish, which
 * ReadInput passes on, and read the results through the accessors at the end.
 */
#pragma once
#include <string>

#include "physics/physics_fixture.h"
#include "platform/physics/character_joint.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/drivetrain.h"
#include "platform/vehicle/engine_sound.h"
#include "platform/vehicle/vehicle_physics.h"
#include "platform/vehicle/wheel_collider.h"

namespace furrow::test {

// A driver whose wishes the test writes; targetGear -1 leaves the gear to the gearbox.
class TestDriver : public CarController {
public:
    VehicleInput wish{0, 0, 0, 0, 0, false, -1};

protected:
    void ReadInput(VehicleInput& input) override {
        // input arrives holding the gear already in force. It is saved before the whole struct is
        // overwritten and put back for a negative wish; otherwise -1 itself would go out as the
        // requested gear.
        const int gear = input.targetGear;
        input = wish;
        if (wish.targetGear < 0) input.targetGear = gear;
    }
};

// Lengths are in metres and masses in kilograms. halfTrack and halfBase are measured from the
// vehicle's centre to a wheel, so the default wheels stand 1.6 m apart across and 2.8 m along.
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

    // Heavier and taller than the default, with its centre of mass 0.3 m above the mounts, which
    // makes it easier to tip; all four wheels are driven.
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
    // groundPoint is where the wheels touch. The lift is rotated too, so that on a slope it runs
    // along the surface normal, not straight up.
    car->transform().SetPositionAndRotation(groundPoint + rotation * glm::vec3(0, MountHeight(model), 0), rotation);
    GameObject* chassis = world.CreateGameObject("Chassis", &car->transform());
    // The box sits on a child so that it can be raised without moving the body's origin. By
    // default its underside is 0.35 - 0.3 = 0.05 m above the mounts.
    chassis->transform().SetLocalPosition(glm::vec3(0, model.chassisLift, 0));
    chassis->AddComponent<BoxCollider>()->size = model.chassis;
    auto* body = car->AddComponent<Rigidbody>();
    body->mass = model.mass;
    body->SetCenterOfMass(model.centerOfMass);
    // A vehicle without a driver has no drivetrain either, so DriverOf and EngineOf must not be
    // used on it.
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
    // Assigned once all four wheels exist, front axle first; tests rely on that order when they
    // use axles[0] or drop the last axle.
    vehicle->axles = {front, rear};
    return car;
}

inline TestDriver& DriverOf(GameObject* car) { return *car->GetComponent<TestDriver>(); }
inline Rigidbody& BodyOf(GameObject* car) { return *car->GetComponent<Rigidbody>(); }
inline Drivetrain& EngineOf(GameObject* car) { return *car->GetComponent<Drivetrain>(); }
inline VehiclePhysics& PhysicsOf(GameObject* car) { return *car->GetComponent<VehiclePhysics>(); }

// Yaw in degrees from +Z toward +X: a forward vector of (1, 0, 0) gives 90 and one along -X gives
// -90. The result jumps from 180 to -180, so full circles have to be summed by the caller.
inline float Heading(const Rigidbody& body) {
    const glm::vec3 f = body.rotation() * glm::vec3(0, 0, 1);
    return glm::degrees(std::atan2(f.x, f.z));
}

}  // namespace furrow::test
