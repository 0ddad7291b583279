#pragma once
#include "platform/physics/joint.h"

namespace furrow {

// A ball joint with limits: twist about `axis` between lowTwistLimit and highTwistLimit,
// swing about `swingAxis` up to swing1Limit and about the third axis up to swing2Limit
// (degrees). Limits may be edited while attached; they change in place.
class CharacterJoint : public Joint {
public:
    static void Describe(FieldTable<CharacterJoint>& t);

    glm::vec3 axis{1.0f, 0.0f, 0.0f};
    glm::vec3 swingAxis{0.0f, 1.0f, 0.0f};
    float lowTwistLimit = -20.0f;
    float highTwistLimit = 70.0f;
    float swing1Limit = 40.0f;
    float swing2Limit = 40.0f;

protected:
    glm::quat JointBasis() const override;
    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                       const btTransform& frameB) override;
    void UpdateConstraint(btTypedConstraint& constraint) override;

private:
    void ApplyLimits(btTypedConstraint& constraint);
    float appliedLow_ = 0, appliedHigh_ = 0, appliedSwing1_ = 0, appliedSwing2_ = 0;
};

}  // namespace furrow
