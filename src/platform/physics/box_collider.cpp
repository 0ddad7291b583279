/*
 * Turns the box's size and the object's world scale into a Bullet box shape, a key of the sizes it
 * depends on, and a volume.
 */
#include "platform/physics/box_collider.h"

#include <btBulletDynamicsCommon.h>

#include "platform/content/component_registry.h"
#include "platform/physics/bullet_convert.h"

namespace furrow {

void BoxCollider::Describe(FieldTable<BoxCollider>& t) {
    DescribeCommon(t);
    t.Field("size", &BoxCollider::size);
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const glm::vec3& scale, bool) {
    // Bullet takes half extents. The absolute value handles mirrored scales and the floor keeps
    // flat boxes solid: size (2, 0, 1) at scale 1 gives (1, 0.005, 0.5), hence a margin of 0.0025.
    const glm::vec3 half = glm::max(glm::abs(size * scale) * 0.5f, glm::vec3(0.005f));
    auto shape = std::make_unique<btBoxShape>(bullet::ToBt(half));
    // Keep the margin inside thin boxes so their faces stay where the content puts them.
    shape->setMargin(std::min(0.04f, std::min(half.x, std::min(half.y, half.z)) * 0.5f));
    return shape;
}

Collider::ShapeKey BoxCollider::shapeKey() const { return {size.x, size.y, size.z}; }

float BoxCollider::approximateVolume(const glm::vec3& scale) const {
    const glm::vec3 s = glm::abs(size * scale);
    return s.x * s.y * s.z;
}

}  // namespace furrow

FURROW_REGISTER_COMPONENT(furrow::BoxCollider)
