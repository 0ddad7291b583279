#include "vehicles/auto_drive.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/content/component_registry.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"
#include "platform/services/plugins_bridge.h"
#include "platform/ui/localization.h"
#include "vehicles/driver_input.h"
#include "vehicles/vehicle.h"
#include "vehicles/vehicle_controller.h"

namespace furrow {

namespace {
// The first candidate has to be nearer than this to count at all.
constexpr float kFarAway = 5000.0f;
}  // namespace

void AutoDrive::Describe(FieldTable<AutoDrive>& t) { t.Field("max_speed", &AutoDrive::max_speed); }

void AutoDrive::Awake() {
    if (!vehicle) vehicle = GetComponent<Vehicle>();
}

Rigidbody* AutoDrive::Body() const { return GetComponent<Rigidbody>(); }

std::vector<Ref<Transform>> AutoDrive::GetAllChildren(const Transform& t) {
    std::vector<Ref<Transform>> children;
    children.reserve(t.children().size());
    for (Transform* child : t.children()) children.emplace_back(child);
    return children;
}

void AutoDrive::Drive(bool on, Transform* loop) {
    driving = on;
    if (!on) return;
    waypoints = loop ? GetAllChildren(*loop) : std::vector<Ref<Transform>>{};
    currentWaypoint = GetNearestWaypoint();
    sinceHeadway_ = 0.0f;
    headwayFrom_ = transform().position();
}

int AutoDrive::GetNearestWaypoint() const {
    const glm::vec3 here = transform().position();
    int nearest = 0;
    // With nothing nearer than this the answer stays 0, as it does for an empty list, which
    // Navigate() then turns away by its range check.
    float best = kFarAway;
    for (size_t i = 0; i < waypoints.size(); ++i) {
        const Transform* w = waypoints[i].get();
        if (!w) continue;
        const float d = glm::length(w->position() - here);
        if (d < best) {
            best = d;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

void AutoDrive::FixedUpdate() {
    if (!driving) return;
    Rigidbody* body = Body();
    if (!body) return;
    const glm::vec3 v = body->velocity();
    const float speed = glm::length(v);
    if (speed >= max_speed && speed > 0.0f) body->SetVelocity(v / speed * max_speed);

    Navigate();
    // Turn about the vertical axis and push along the heading.
    const glm::quat turn = glm::angleAxis(glm::radians(inputSteer), glm::vec3(0, 1, 0));
    const glm::quat rotation = glm::normalize(turn * body->rotation());
    body->MoveRotation(rotation);
    body->AddForce(rotation * glm::vec3(0, 0, 1) * (inputTorque * 4.0f * max_speed * 0.1f), ForceMode::Acceleration);
    if (!MakingHeadway()) GiveUpBlocked();
}

bool AutoDrive::MakingHeadway() {
    sinceHeadway_ += Time::fixedDeltaTime;
    if (sinceHeadway_ < kBlockedSeconds) return true;
    const glm::vec3 here = transform().position();
    const bool moved = glm::length(here - headwayFrom_) >= kBlockedHeadway;
    sinceHeadway_ = 0.0f;
    headwayFrom_ = here;
    return moved;
}

// The vehicle's own toggle ends the run as the player's would (the drive adapter back in
// the driver's hands, the vehicle and what it tows stopped); the pedals are let go and the
// brake held a moment so that nothing pushes it on.
void AutoDrive::GiveUpBlocked() {
    Vehicle* v = vehicle.get();
    if (!v) {
        driving = false;
        return;
    }
    if (v->auto_driving) v->AutoDrive();
    driving = false;
    v->ReleaseDriverControls();
    StartTask(BrakeAMoment());
    PluginsBridge::NotifyText(Localization::Get(kBlockedNoticeKey));
}

Task AutoDrive::BrakeAMoment() {
    auto brake = [this](float pedal) {
        Vehicle* v = vehicle.get();
        if (VehicleController* c = v ? v->vehicleController.get() : nullptr) {
            c->ChangeDriverInput([pedal](DriverInput& in) { in.brake = pedal; });
        }
    };
    brake(1.0f);
    co_await WaitForSeconds(kBlockedBrakeSeconds);
    // A held brake key writes the pedal again on the next frame.
    brake(0.0f);
}

void AutoDrive::Navigate() {
    if (currentWaypoint < 0 || currentWaypoint >= static_cast<int>(waypoints.size())) return;
    const Transform* target = waypoints[static_cast<size_t>(currentWaypoint)].get();
    if (!target) return;
    glm::vec3 goal = target->position();
    // The goal is taken at the vehicle's own height, so a waypoint far above or below it can still
    // be reached.
    goal.y = transform().position().y;
    const glm::vec3 local = transform().InverseTransformPoint(goal);
    const float distance = glm::length(local);
    // The sideways share of the distance sets the turn: a waypoint 3 along local x and 4 along z
    // is 5 away, which gives 3 / 5 * 5 = 3 degrees this step.
    inputSteer = distance > 0.0f ? local.x / distance * 5.0f : 0.0f;
    inputTorque = 1.0f;
    if (distance < kReachDistance) currentWaypoint = (currentWaypoint + 1) % static_cast<int>(waypoints.size());
}

FURROW_REGISTER_COMPONENT(AutoDrive)

}  // namespace furrow
