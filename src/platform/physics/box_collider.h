#pragma once
#include "platform/physics/collider.h"

namespace furrow {

// A box of the given size centred on `center`.
class BoxCollider : public Collider {
public:
    static void Describe(FieldTable<BoxCollider>& t);
    glm::vec3 size{1.0f};  // metres, in the object's frame

    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale, bool moving) override;
    ShapeKey shapeKey() const override;
    float approximateVolume(const glm::vec3& scale) const override;
};

}  // namespace furrow
