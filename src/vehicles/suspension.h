#pragma once
#include <glm/glm.hpp>

#include "platform/scene/ref.h"

namespace furrow {

class AudioSource;
class Rigidbody;
class VehiclePhysics;

// A vehicle's suspension that the driver lowers and raises: every wheel's travel eases toward
// about a third of the full travel, or back up to exactly the full travel, over the physics steps.
class Suspension {
public:
    Ref<AudioSource> sound_suspension;  // content
    int suspensions_dir = 0;            // -1 lowering, +1 raising, 0 idle
    float init_suspensionTravel = 0.0f; // the front axle's travel when the vehicle was made

    static constexpr float kLoweredShare = 0.35f;  // of the full travel

    // When the vehicle is created: the full travel, from the front axle.
    void Measure(const VehiclePhysics* physics);
    void Suspensions(bool lower) { suspensions_dir = lower ? -1 : 1; }
    void SuspensionSound();
    // One physics step of the travel toward its target.
    void Move(float dt, const VehiclePhysics* physics);

    // A tool carried on the hitch hangs its whole weight behind the rear axle and would tip
    // the vehicle back onto its rear springs (a long plough's rear bodies then drag along the
    // road). The vehicle takes front weights for it, as a farmer does: its balance moves
    // forward until vehicle and tool together weigh where the vehicle alone did, so it
    // stands as level as without the tool. Dropped again when the tool goes.
    void BalanceCarriedTool(Rigidbody& body, const Rigidbody& tool);
    void DropCarriedTool(Rigidbody& body);
    bool balancingTool() const { return balanced_; }

private:
    glm::vec3 ownCenterOfMass_{0.0f};  // the vehicle's balance without a tool
    bool balanced_ = false;
};

}  // namespace furrow
