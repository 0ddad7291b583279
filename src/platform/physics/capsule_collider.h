#pragma once
#include "platform/physics/collider.h"

namespace furrow {

// A capsule along one of the object's axes.
class CapsuleCollider : public Collider {
public:
    static void Describe(FieldTable<CapsuleCollider>& t);
    float radius = 0.5f;
    float height = 2.0f;  // end to end, caps included
    int direction = 1;    // axis of the capsule: 0 x, 1 y, 2 z

    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale, bool moving) override;
    ShapeKey shapeKey() const override;
    float approximateVolume(const glm::vec3& scale) const override;
};

}  // namespace furrow
