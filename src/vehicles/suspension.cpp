/*
 * Eases wheel travel between a lowered and a full height, and separately shifts the body's centre
 * of mass for a carried tool. Measure has to come before Move, because both targets derive from
 * the travel it stores. A request only sets a direction, which Move works off step by step and
 * clears on arrival.
 */
#include "vehicles/suspension.h"

#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/vehicle_physics.h"
#include "platform/vehicle/wheel_collider.h"

namespace furrow {

void Suspension::Measure(const VehiclePhysics* physics) {
    if (physics && physics->frontAxle()) {
        if (const WheelCollider* w = physics->frontAxle()->leftWheel.get()) init_suspensionTravel = w->suspensionTravel;
    }
}

void Suspension::SuspensionSound() {
    AudioSource* s = sound_suspension.get();
    if (s && !s->isPlaying()) s->Play();
}

void Suspension::Move(float dt, const VehiclePhysics* physics) {
    if (suspensions_dir == 0) return;
    const std::vector<WheelCollider*> wheels = physics ? physics->wheels() : std::vector<WheelCollider*>{};
    if (wheels.empty()) {
        suspensions_dir = 0;
        return;
    }
    const float lowered = init_suspensionTravel * kLoweredShare;
    const float target = suspensions_dir < 0 ? lowered : init_suspensionTravel;
    // Closes dt/2 of the remaining gap, 1% at a dt of 0.02, so the travel only approaches its
    // target; hence the 0.01 tolerance below, judged on the first wheel.
    for (WheelCollider* w : wheels) w->suspensionTravel += (target - w->suspensionTravel) * (dt * 0.5f);
    const float first = wheels.front()->suspensionTravel;
    if (suspensions_dir < 0 && first <= lowered + 0.01f) {
        suspensions_dir = 0;
    } else if (suspensions_dir > 0 && first >= init_suspensionTravel - 0.01f) {
        suspensions_dir = 0;
        for (WheelCollider* w : wheels) w->suspensionTravel = init_suspensionTravel;
    }
}

void Suspension::BalanceCarriedTool(Rigidbody& body, const Rigidbody& tool) {
    // Recorded only while unbalanced: a repeated call would otherwise read the already shifted
    // centre and stack a second shift on it.
    if (!balanced_) {
        ownCenterOfMass_ = body.automaticCenterOfMass ? body.transform().InverseTransformPoint(body.worldCenterOfMass())
                                                      : body.centerOfMass;
    }
    if (body.mass <= 0.0f) return;
    const glm::vec3 toolCentre = tool.automaticCenterOfMass ? tool.worldCenterOfMass()
                                                            : tool.transform().TransformPoint(tool.centerOfMass);
    // A 500 kg tool centred 3 m behind the balance of a 5000 kg body moves that balance 0.3 m
    // forward.
    const glm::vec3 toolLocal = body.transform().InverseTransformPoint(toolCentre);
    // Along and across only: the weights sit at the height of the vehicle's own balance.
    glm::vec3 shift = -(tool.mass / body.mass) * (toolLocal - ownCenterOfMass_);
    shift.y = 0.0f;
    body.SetCenterOfMass(ownCenterOfMass_ + shift);
    balanced_ = true;
}

void Suspension::DropCarriedTool(Rigidbody& body) {
    if (!balanced_) return;
    body.SetCenterOfMass(ownCenterOfMass_);
    balanced_ = false;
}

}  // namespace furrow
