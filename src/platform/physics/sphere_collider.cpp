/*
 * Gives Collider a Bullet sphere built from one radius and the object's scale. Shape and volume
 * both take the largest absolute axis, so uneven or negative scales affect them alike.
 */
#include "platform/physics/sphere_collider.h"

#include <btBulletDynamicsCommon.h>

#include "platform/content/component_registry.h"

namespace furrow {

void SphereCollider::Describe(FieldTable<SphereCollider>& t) {
    DescribeCommon(t);
    t.Field("radius", &SphereCollider::radius);
}

static float LargestAxis(const glm::vec3& s) { return std::max(std::abs(s.x), std::max(std::abs(s.y), std::abs(s.z))); }

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const glm::vec3& scale, bool) {
    // The floor keeps a zero radius or scale from giving Bullet an empty sphere.
    return std::make_unique<btSphereShape>(std::max(0.001f, radius * LargestAxis(scale)));
}

Collider::ShapeKey SphereCollider::shapeKey() const { return {radius}; }

float SphereCollider::approximateVolume(const glm::vec3& scale) const {
    const float r = radius * LargestAxis(scale);
    return 4.18879f * r * r * r;
}

}  // namespace furrow

FURROW_REGISTER_COMPONENT(furrow::SphereCollider)
