/*
 * Builds a six-axis Bullet constraint whose three translations are locked and whose three
 * rotations are limited. JointBasis orients the joint frame so that x is the twist axis and y the
 * first swing axis. The limits last applied are remembered, so later edits are noticed and written
 * into the same constraint.
 */
#include "platform/physics/character_joint.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "platform/content/component_registry.h"

namespace furrow {

void CharacterJoint::Describe(FieldTable<CharacterJoint>& t) {
    DescribeCommon(t);
    t.Field("axis", &CharacterJoint::axis)
        .Field("swingAxis", &CharacterJoint::swingAxis)
        .Field("lowTwistLimit", &CharacterJoint::lowTwistLimit)
        .Field("highTwistLimit", &CharacterJoint::highTwistLimit)
        .Field("swing1Limit", &CharacterJoint::swing1Limit)
        .Field("swing2Limit", &CharacterJoint::swing2Limit);
}

glm::quat CharacterJoint::JointBasis() const {
    glm::vec3 x = glm::length(axis) > 1e-6f ? glm::normalize(axis) : glm::vec3(1, 0, 0);
    // Removing the part along x makes y perpendicular to the twist axis; only the remaining
    // direction of swingAxis counts.
    glm::vec3 y = swingAxis - x * glm::dot(swingAxis, x);
    if (glm::length(y) < 1e-6f) y = std::abs(x.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    y = glm::normalize(y - x * glm::dot(y, x));
    // This order gives a right-handed basis, which the conversion to a quaternion requires.
    const glm::vec3 z = glm::cross(x, y);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

std::unique_ptr<btTypedConstraint> CharacterJoint::CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                                   const btTransform& frameA, const btTransform& frameB) {
    auto joint = std::make_unique<btGeneric6DofSpring2Constraint>(a, b, frameA, frameB, RO_XYZ);
    for (int i = 0; i < 3; ++i) {
        // Equal low and high limits lock a translation, holding the two anchor points together.
        joint->setLimit(i, 0.0f, 0.0f);
        joint->setParam(BT_CONSTRAINT_STOP_ERP, 0.8f, i);
        joint->setParam(BT_CONSTRAINT_STOP_CFM, 0.0f, i);
    }
    ApplyLimits(*joint);
    return joint;
}

void CharacterJoint::UpdateConstraint(btTypedConstraint& constraint) {
    // The raw fields are compared, not the clamped angles, so an out-of-range value is applied
    // once and not at every update.
    if (appliedLow_ != lowTwistLimit || appliedHigh_ != highTwistLimit || appliedSwing1_ != swing1Limit ||
        appliedSwing2_ != swing2Limit) {
        ApplyLimits(constraint);
        // A sleeping body would not respond to the new limits until something else woke it.
        constraint.getRigidBodyA().activate(true);
        constraint.getRigidBodyB().activate(true);
    }
}

// Edits the limits of the running constraint in place, so the bodies are not snapped.
void CharacterJoint::ApplyLimits(btTypedConstraint& constraint) {
    // The cast relies on the constraint being the type that CreateConstraint makes.
    auto& joint = static_cast<btGeneric6DofSpring2Constraint&>(constraint);
    appliedLow_ = lowTwistLimit;
    appliedHigh_ = highTwistLimit;
    appliedSwing1_ = swing1Limit;
    appliedSwing2_ = swing2Limit;
    // Swapped limits are put in order, since Bullet treats a low limit above the high one as a
    // free axis: 70 and -20 become -20 to 70.
    const float low = glm::radians(std::clamp(std::min(lowTwistLimit, highTwistLimit), -180.0f, 180.0f));
    const float high = glm::radians(std::clamp(std::max(lowTwistLimit, highTwistLimit), -180.0f, 180.0f));
    // The middle axis of an x-y-z joint cannot pass 90 degrees.
    const float swing1 = glm::radians(std::clamp(std::abs(swing1Limit), 0.0f, 89.0f));
    const float swing2 = glm::radians(std::clamp(std::abs(swing2Limit), 0.0f, 180.0f));
    // Indices 3, 4 and 5 are the rotations about the frame's x, y and z.
    joint.setLimit(3, low, high);
    joint.setLimit(4, -swing1, swing1);
    joint.setLimit(5, -swing2, swing2);
}

}  // namespace furrow

FURROW_REGISTER_COMPONENT(furrow::CharacterJoint)
