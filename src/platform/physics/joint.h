#pragma once
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/content/field_table.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

class btTypedConstraint;
class btRigidBody;
class btTransform;

namespace furrow {

class PhysicsWorld;


// Links the Rigidbody of this object to `connectedBody`. Setting connectedBody to null,
// disabling or destroying the joint releases the link at the next step (or at once).
class Joint : public Component {
public:
    Joint();
    ~Joint() override;

    Ref<Rigidbody> connectedBody;
    glm::vec3 anchor{0.0f};           // in this object's frame
    glm::vec3 connectedAnchor{0.0f};  // in the connected body's frame
    // Work connectedAnchor out from the poses at the moment the joint attaches.
    bool autoConfigureConnectedAnchor = true;
    bool enableCollision = false;

    bool attached() const { return constraint_ != nullptr; }

    // Takes the pose the two objects stand in now (their Transforms) as the joint's rest pose,
    // the pose its limits are measured from, instead of the pose they reach by the next
    // physics step. A hitch sets up its joint with the machine turned into line with the
    // vehicle and then turns it back: the limits then pull it in from where it stood.
    void CaptureRestPose();

    // ---- for the physics backend ----
    // Attaches, re-attaches or releases as the bodies require; pushes limit edits.
    void Sync();
    void Detach();

protected:
    void OnEnable() override;
    void OnDisable() override;

    template <class T> static void DescribeCommon(FieldTable<T>& t) {
        t.template Field<Ref<Rigidbody>>("connectedBody", &T::connectedBody)
            .template Field<glm::vec3>("anchor", &T::anchor)
            .template Field<glm::vec3>("connectedAnchor", &T::connectedAnchor)
            .template Field<bool>("autoConfigureConnectedAnchor", &T::autoConfigureConnectedAnchor)
            .template Field<bool>("enableCollision", &T::enableCollision);
    }

    // The joint's own axes in this object's frame (columns x, y, z).
    virtual glm::quat JointBasis() const { return glm::quat(1, 0, 0, 0); }
    // Frames are in each body's centre-of-mass frame.
    virtual std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                               const btTransform& frameA,
                                                               const btTransform& frameB) = 0;
    virtual void UpdateConstraint(btTypedConstraint& /*constraint*/) {}

private:
    friend class PhysicsWorld;
    void Attach(Rigidbody& own, Rigidbody& other);
    void WorkOutFrames(const glm::vec3& ownPosition, const glm::quat& ownRotation, const glm::vec3& otherPosition,
                       const glm::quat& otherRotation, const Rigidbody& other);

    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btTypedConstraint> constraint_;
    Ref<Rigidbody> attachedOwn_, attachedOther_;
    int ownVersion_ = -1, otherVersion_ = -1;
    bool framesKnown_ = false;
    Ref<Rigidbody> framesFor_;
    glm::vec3 framesAnchor_{0.0f};
    // Joint frames in each object's frame, kept across re-attachment.
    glm::vec3 localPosA_{0.0f}, localPosB_{0.0f};
    glm::quat localRotA_{1, 0, 0, 0}, localRotB_{1, 0, 0, 0};
};

}  // namespace furrow
