#pragma once
#include "platform/physics/collider.h"

namespace furrow {

// A sphere; a non-uniform scale uses its largest axis.
class SphereCollider : public Collider {
public:
    static void Describe(FieldTable<SphereCollider>& t);
    float radius = 0.5f;

    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale, bool moving) override;
    ShapeKey shapeKey() const override;
    float approximateVolume(const glm::vec3& scale) const override;
};

}  // namespace furrow
