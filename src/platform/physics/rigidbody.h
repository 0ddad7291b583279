#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/content/field_table.h"
#include "platform/scene/component.h"

class btRigidBody;
class btCompoundShape;

namespace furrow {

class Collider;
class PhysicsWorld;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };
template <> struct EnumNames<ForceMode> {
    static constexpr const char* names[] = {"Force", "Acceleration", "Impulse", "VelocityChange"};
};

// A simulated body. Dynamic bodies move under forces and write their pose to the Transform;
// kinematic bodies follow their Transform (or MovePosition) and push dynamic ones.
// Content fields may be changed at any time; they take effect at the next physics step.
// Moving the Transform puts the body there: the new pose holds whatever else happens to the
// body in the same frame (a switch to or from kinematic, a later MovePosition or none), and
// the next query, the next frame's forces and the next step all find the body there.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;
    static void Describe(FieldTable<Rigidbody>& t);

    float mass = 1.0f;           // kg
    float drag = 0.0f;           // 1/s, linear velocity damping
    float angularDrag = 0.05f;   // 1/s
    bool useGravity = true;
    bool isKinematic = false;
    bool interpolate = true;     // draw between physics steps (Transform holds the blended pose)
    bool automaticCenterOfMass = true;
    glm::vec3 centerOfMass{0.0f};  // in the object's frame; used when not automatic
    bool freezePositionX = false, freezePositionY = false, freezePositionZ = false;
    bool freezeRotationX = false, freezeRotationY = false, freezeRotationZ = false;
    float sleepThreshold = 0.05f;  // m/s and rad/s under which a body may fall asleep

    // The pose the simulation holds (not blended for drawing).
    glm::vec3 position() const { return position_; }
    glm::quat rotation() const { return rotation_; }
    // The pose drawn this frame: between the previous and the current step.
    glm::vec3 interpolatedPosition() const;
    glm::quat interpolatedRotation() const;

    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;  // rad/s, world axes
    void SetAngularVelocity(const glm::vec3& w);
    glm::vec3 GetPointVelocity(const glm::vec3& worldPoint) const;
    glm::vec3 worldCenterOfMass() const;
    // In play too: the body takes its new balance at the next physics step, where it stands.
    void SetCenterOfMass(const glm::vec3& local) {
        centerOfMass = local;
        automaticCenterOfMass = false;
        shapeDirty_ = true;
    }
    void SetFreezeRotation(bool frozen) { freezeRotationX = freezeRotationY = freezeRotationZ = frozen; }

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    // Moves the body to a pose at the next step (kinematic bodies sweep there, pushing others).
    // A Transform move made after this call replaces it.
    void MovePosition(const glm::vec3& p);
    void MoveRotation(const glm::quat& q);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    // ---- for the physics backend ----
    btRigidBody* nativeBody() const { return body_.get(); }
    bool registered() const { return world_ != nullptr; }
    // Bumped whenever the Bullet body's frame changes (shape or centre of mass).
    int frameVersion() const { return frameVersion_; }
    glm::vec3 appliedCenterOfMass() const { return appliedCom_; }
    const std::vector<Collider*>& parts() const { return parts_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider;

    void CreateNative();
    void RebuildShape();
    void ApplyProperties();
    void ApplyKinematic();
    void ApplyMass();
    bool PropertiesChanged() const;
    void ReadFromTransform(bool keepVelocity);
    void AdoptMovedTransform();
    void FollowTransform();
    void StoreStepPose();
    void WriteTransform(const glm::vec3& p, const glm::quat& q);
    bool TransformMovedExternally() const;
    glm::vec3 ComputeCenterOfMass() const;
    int CollisionGroup() const;

    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCompoundShape> compound_;
    std::vector<Collider*> parts_;  // solid colliders, in compound child order (null: removed)
    bool shapeDirty_ = true;
    int frameVersion_ = 0;
    glm::vec3 appliedCom_{0.0f};

    // Values last handed to Bullet, to notice content edits.
    float appliedMass_ = -1.0f, appliedDrag_ = -1.0f, appliedAngularDrag_ = -1.0f, appliedSleep_ = -1.0f;
    bool appliedGravity_ = true, appliedKinematic_ = false;
    glm::bvec3 appliedFreezePos_{false}, appliedFreezeRot_{false};

    glm::vec3 position_{0.0f}, previousPosition_{0.0f}, writtenPosition_{0.0f};
    glm::quat rotation_{1, 0, 0, 0}, previousRotation_{1, 0, 0, 0}, writtenRotation_{1, 0, 0, 0};
    glm::vec3 velocityBeforeStep_{0.0f};
    glm::vec3 pendingVelocity_{0.0f}, pendingAngularVelocity_{0.0f};
    bool hasMoveTarget_ = false;
    glm::vec3 movePosition_{0.0f};
    glm::quat moveRotation_{1, 0, 0, 0};
};

}  // namespace furrow
