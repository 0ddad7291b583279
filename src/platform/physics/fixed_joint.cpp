/*
 * Locks two bodies together by supplying Bullet's fixed constraint, which leaves no axis free; the
 * base class works out the frames, owns the result and decides when to build it.
 */
#include "platform/physics/fixed_joint.h"

#include <btBulletDynamicsCommon.h>

#include "platform/content/component_registry.h"

namespace furrow {

void FixedJoint::Describe(FieldTable<FixedJoint>& t) { DescribeCommon(t); }

std::unique_ptr<btTypedConstraint> FixedJoint::CreateConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                               const btTransform& frameB) {
    return std::make_unique<btFixedConstraint>(a, b, frameA, frameB);
}

}  // namespace furrow

FURROW_REGISTER_COMPONENT(furrow::FixedJoint)
