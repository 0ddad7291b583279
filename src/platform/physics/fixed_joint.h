#pragma once
#include "platform/physics/joint.h"

namespace furrow {

// Holds two bodies in the relative pose they had when the joint attached.
class FixedJoint : public Joint {
public:
    static void Describe(FieldTable<FixedJoint>& t);

protected:
    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                       const btTransform& frameB) override;
};

}  // namespace furrow
