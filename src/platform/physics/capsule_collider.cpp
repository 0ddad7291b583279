/*
 * Builds a Bullet capsule along the chosen axis and estimates its volume. Both go through
 * ScaledCapsule, so the shape and the volume agree on how scale and the lower limits apply.
 */
#include "platform/physics/capsule_collider.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "platform/content/component_registry.h"

namespace furrow {

void CapsuleCollider::Describe(FieldTable<CapsuleCollider>& t) {
    DescribeCommon(t);
    t.Field("radius", &CapsuleCollider::radius).Field("height", &CapsuleCollider::height).Field("direction", &CapsuleCollider::direction);
}

namespace {
// Radius and end-to-end length after scaling: the axis scales the length, the others the radius.
void ScaledCapsule(const CapsuleCollider& c, const glm::vec3& scale, float& r, float& length) {
    // A direction outside 0 to 2 is pulled to the nearest axis, because it indexes the scale
    // vector below.
    const int axis = std::clamp(c.direction, 0, 2);
    const glm::vec3 s = glm::abs(scale);
    // The modulo picks the two axes across the capsule, and the larger scale wins to keep it
    // round. Radius 0.5, height 2, direction 1 and scale (1, 2, 3) give r 1.5 and length 4.
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    r = std::max(0.001f, c.radius * across);
    length = std::max(2.0f * r, c.height * s[axis]);
}
}  // namespace

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const glm::vec3& scale, bool) {
    float r = 0.0f, length = 0.0f;
    ScaledCapsule(*this, scale, r, length);
    // Bullet wants the length without the caps; it is never negative, as length is at least 2r,
    // and at 0 the capsule is a sphere.
    const float cylinder = length - 2.0f * r;
    switch (std::clamp(direction, 0, 2)) {
        case 0: return std::make_unique<btCapsuleShapeX>(r, cylinder);
        case 2: return std::make_unique<btCapsuleShapeZ>(r, cylinder);
        default: return std::make_unique<btCapsuleShape>(r, cylinder);
    }
}

Collider::ShapeKey CapsuleCollider::shapeKey() const { return {radius, height, static_cast<float>(direction)}; }

float CapsuleCollider::approximateVolume(const glm::vec3& scale) const {
    float r = 0.0f, length = 0.0f;
    ScaledCapsule(*this, scale, r, length);
    // Cylinder plus the two caps as one sphere, 4.18879 being four thirds of pi.
    return 3.14159f * r * r * (length - 2.0f * r) + 4.18879f * r * r * r;
}

}  // namespace furrow

FURROW_REGISTER_COMPONENT(furrow::CapsuleCollider)
