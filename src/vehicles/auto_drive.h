#pragma once
#include <vector>

#include "platform/content/field_table.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"

namespace furrow {

class Vehicle;
class Rigidbody;

// Drives a working vehicle round a field's loop of waypoints at walking pace. It steers by
// turning the body about its vertical axis and pushes it along, instead of using the wheels.
class AutoDrive : public Component {
public:
    Ref<Vehicle> vehicle;                  // on the same object
    std::vector<Ref<Transform>> waypoints; // the loop of the current run, in order
    int currentWaypoint = 0;
    bool driving = false;
    float max_speed = 5.0f;                // m/s
    float inputTorque = 0.0f;              // forward drive while navigating
    float inputSteer = 0.0f;               // yaw change in degrees per physics step

    // A waypoint this close counts as reached, wherever it lies.
    static constexpr float kReachDistance = 1.5f;

    static void Describe(FieldTable<AutoDrive>& t);

    // Starts the run over the children of `loop` (from the nearest one) or stops it.
    void Drive(bool on, Transform* loop);
    int GetNearestWaypoint() const;
    static std::vector<Ref<Transform>> GetAllChildren(const Transform& t);

    void Awake() override;
    void FixedUpdate() override;

private:
    void Navigate();
    Rigidbody* Body() const;
};

}  // namespace furrow
