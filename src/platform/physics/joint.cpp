/*
 * Keeps one Bullet constraint in step with the two bodies it links. Enabling registers the joint
 * with the physics world, whose step calls Sync, and Sync updates, rebuilds or drops the
 * constraint. The joint frames are stored in object space apart from the constraint, so a body
 * that is rebuilt gets a new constraint with the old rest pose.
 */
#include "platform/physics/joint.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/bullet_convert.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace furrow {

Joint::Joint() = default;

Joint::~Joint() {
    // RemoveJoint clears world_, so a joint that was disabled earlier skips this.
    if (world_) world_->RemoveJoint(*this);
}

void Joint::OnEnable() {
    world_ = &PhysicsWorld::Of(gameObject()->scene()->world());
    world_->AddJoint(*this);
}

void Joint::OnDisable() {
    if (world_) world_->RemoveJoint(*this);
}

void Joint::Sync() {
    Rigidbody* own = GetComponent<Rigidbody>();
    Rigidbody* other = connectedBody.get();
    if (!own || !own->registered() || !other || !other->registered() || other == own) {
        Detach();
        return;
    }
    // The same two bodies are not enough: the constraint's frames were offset by their centres of
    // mass, so a new frame version forces a re-attach.
    const bool sameBodies = attachedOwn_.get() == own && attachedOther_.get() == other &&
                            ownVersion_ == own->frameVersion() && otherVersion_ == other->frameVersion();
    if (constraint_ && sameBodies && framesAnchor_ == anchor) {
        UpdateConstraint(*constraint_);
        return;
    }
    Detach();
    Attach(*own, *other);
}

void Joint::CaptureRestPose() {
    const Rigidbody* other = connectedBody.get();
    if (!other) return;
    const Transform& a = transform();
    const Transform& b = other->transform();
    WorkOutFrames(a.position(), a.rotation(), b.position(), b.rotation(), *other);
    // Attached already: the constraint takes the new rest at the next step.
    if (constraint_) Detach();
}

// Joint frames in each object's own frame, from the poses given.
void Joint::WorkOutFrames(const glm::vec3& ownPosition, const glm::quat& ownRotation, const glm::vec3& otherPosition,
                          const glm::quat& otherRotation, const Rigidbody& other) {
    localPosA_ = anchor;
    localRotA_ = JointBasis();
    const glm::vec3 worldPos = ownPosition + ownRotation * anchor;
    const glm::quat worldRot = ownRotation * localRotA_;
    const glm::quat inverseOther = glm::inverse(otherRotation);
    if (autoConfigureConnectedAnchor) {
        // Unrotated, with this object at the origin, anchor (0,0,1) and the other at (0,0,3), this
        // gives (0,0,-2).
        localPosB_ = inverseOther * (worldPos - otherPosition);
        connectedAnchor = localPosB_;
    } else {
        localPosB_ = connectedAnchor;
    }
    localRotB_ = inverseOther * worldRot;
    framesKnown_ = true;
    framesFor_ = const_cast<Rigidbody*>(&other);
    framesAnchor_ = anchor;
}

void Joint::Attach(Rigidbody& own, Rigidbody& other) {
    // Re-attaching to the same body after a rebuild keeps the frames: no snap.
    if (!framesKnown_ || framesFor_.get() != &other || framesAnchor_ != anchor) {
        WorkOutFrames(own.position(), own.rotation(), other.position(), other.rotation(), other);
    }
    // Bullet measures from the centre of mass: an anchor at z 1 with the centre at z 0.2 becomes
    // 0.8.
    const btTransform frameA = bullet::ToBt(localPosA_ - own.appliedCenterOfMass(), localRotA_);
    const btTransform frameB = bullet::ToBt(localPosB_ - other.appliedCenterOfMass(), localRotB_);
    constraint_ = CreateConstraint(*own.nativeBody(), *other.nativeBody(), frameA, frameB);
    // Bullet's flag means "disable collisions between the linked bodies", hence the negation.
    world_->dynamics().addConstraint(constraint_.get(), !enableCollision);
    attachedOwn_ = &own;
    attachedOther_ = &other;
    ownVersion_ = own.frameVersion();
    otherVersion_ = other.frameVersion();
    own.nativeBody()->activate(true);
    other.nativeBody()->activate(true);
}

void Joint::Detach() {
    if (constraint_) {
        // The dynamics world holds a raw pointer, so the constraint leaves it before being freed.
        if (world_) world_->dynamics().removeConstraint(constraint_.get());
        constraint_.reset();
    }
    attachedOwn_.Reset();
    attachedOther_.Reset();
}

}  // namespace furrow
