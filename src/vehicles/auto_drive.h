#pragma once
#include <vector>

#include "platform/content/field_table.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/task.h"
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
    // Something stands in the way (a machine left on the field, a fence) when the vehicle
    // has not got this far within this long: auto drive then gives up instead of pushing on.
    static constexpr float kBlockedSeconds = 3.0f;
    static constexpr float kBlockedHeadway = 1.0f;    // metres
    static constexpr float kBlockedBrakeSeconds = 1.0f;
    // The notice's text in the localisation table.
    static constexpr const char* kBlockedNoticeKey = "autodrive_blocked";

    static void Describe(FieldTable<AutoDrive>& t);

    // Starts the run over the children of `loop` (from the nearest one) or stops it.
    void Drive(bool on, Transform* loop);
    int GetNearestWaypoint() const;
    static std::vector<Ref<Transform>> GetAllChildren(const Transform& t);

    void Awake() override;
    void FixedUpdate() override;

private:
    void Navigate();
    // Whether the vehicle made its headway over the last few seconds; false once it has not.
    bool MakingHeadway();
    // Stops the run where the vehicle stands, brakes it a moment and tells the player why.
    void GiveUpBlocked();
    Task BrakeAMoment();
    Rigidbody* Body() const;

    float sinceHeadway_ = 0.0f;      // seconds since the last headway check
    glm::vec3 headwayFrom_{0.0f};    // where the vehicle stood at that check
};

}  // namespace furrow
