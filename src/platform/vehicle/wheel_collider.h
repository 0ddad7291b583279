#pragma once
#include "platform/content/field_table.h"
#include "platform/physics/raycast_hit.h"
#include "platform/scene/component.h"

namespace furrow {

class Rigidbody;
class PhysicsWorld;

// One wheel on a vehicle, on a child object of the vehicle body placed at the top of its
// suspension: the wheel hangs up to `suspensionTravel` below it. The vehicle sets motor
// torque, brake torque and steering every step; disabling the component lifts the wheel
// off (no forces).
class WheelCollider : public Component {
public:
    static void Describe(FieldTable<WheelCollider>& t);

    float radius = 0.4f;
    float suspensionTravel = 0.3f;  // m from full extension to full compression
    float spring = 0.0f;            // N/m; 0 = sized for the vehicle's weight
    float damper = 0.0f;            // N·s/m; 0 = sized for the vehicle's weight
    float grip = 1.0f;              // friction coefficient of the tyre
    float wheelMass = 40.0f;        // kg, for the spin of a wheel off the ground
    uint32_t groundLayers = 0xFFFFFFFBu;

    // Set by the vehicle every step.
    float motorTorque = 0.0f;  // N·m
    float brakeTorque = 0.0f;  // N·m
    float steerAngle = 0.0f;   // degrees, positive to the right

    bool isGrounded() const { return grounded_; }
    const RaycastHit& contact() const { return hit_; }
    float compression() const { return compression_; }  // m, 0 = fully extended
    float load() const { return load_; }                // N pressing the tyre down
    float rpm() const;
    float angularVelocity() const { return spin_; }  // rad/s, positive rolling forward
    // m/s at which the tyre slides over the ground: sideways, and along when a brake locks it;
    // 0 while it grips.
    float slideSpeed() const { return slide_; }
    float rotation() const { return rotation_; }      // degrees the visual wheel has turned, 0..360
    // Where the wheel centre is now (for the visual wheel).
    glm::vec3 wheelCenter() const;

    // ---- for the vehicle ----
    void UpdateContact(PhysicsWorld& world, const Rigidbody& body);
    void SizeSuspension(float sprungMass);
    float effectiveSpring() const { return spring > 0.0f ? spring : autoSpring_; }
    float effectiveDamper() const { return damper > 0.0f ? damper : autoDamper_; }
    // Spring and damper force; returns the load.
    float ApplySuspension(Rigidbody& body);
    // Tyre forces for the share of the vehicle's mass this wheel carries.
    void ApplyTyreForces(Rigidbody& body, float massShare, float dt, float rollInfluence);
    void Spin(float dt, float groundSpeed);
    void Lift();

private:
    glm::vec3 mount_{0.0f}, up_{0.0f, 1.0f, 0.0f};
    RaycastHit hit_;
    bool grounded_ = false;
    float compression_ = 0.0f;
    float load_ = 0.0f;
    float spin_ = 0.0f;
    float slide_ = 0.0f;
    float rotation_ = 0.0f;
    float autoSpring_ = 35000.0f, autoDamper_ = 3500.0f;
};

}  // namespace furrow
