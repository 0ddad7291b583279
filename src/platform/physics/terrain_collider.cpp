/*
 * Turns a grid of height samples into a Bullet height field. CreateShape copies the samples and
 * stretches the grid to `size`, while shapeOffset moves Bullet's centred box so that the ground
 * starts at the corner. Both fall back to flat ground when the sample count does not fit the
 * resolution.
 */
#include "platform/physics/terrain_collider.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletDynamicsCommon.h>

#include "platform/content/component_registry.h"
#include "platform/scene/log.h"

namespace furrow {

void TerrainCollider::Describe(FieldTable<TerrainCollider>& t) {
    DescribeCommon(t);
    t.Field("resolutionX", &TerrainCollider::resolutionX)
        .Field("resolutionZ", &TerrainCollider::resolutionZ)
        .Field("size", &TerrainCollider::size)
        .Field("heights", &TerrainCollider::heights);
}

void TerrainCollider::SetHeights(std::vector<float> newHeights) {
    heights = std::move(newHeights);
    // The version is part of shapeKey, so new heights of the same count still change the key.
    ++version_;
}

bool TerrainCollider::SamplesValid() const {
    return resolutionX >= 2 && resolutionZ >= 2 && heights.size() == static_cast<size_t>(resolutionX * resolutionZ);
}

// Bullet centres a height field on its box; the game places it from the corner.
glm::vec3 TerrainCollider::shapeOffset() const {
    float lo = 0.0f, hi = 0.0f;
    if (SamplesValid()) {
        const auto [mn, mx] = std::minmax_element(heights.begin(), heights.end());
        lo = *mn;
        hi = *mx;
    }
    // Heights from 2 to 6 over a 10 by 10 size give center + (5, 4, 5).
    return center + glm::vec3(size.x * 0.5f, (lo + hi) * 0.5f, size.y * 0.5f);
}

std::unique_ptr<btCollisionShape> TerrainCollider::CreateShape(const glm::vec3& scale, bool) {
    if (!SamplesValid()) {
        Log::Warning("TerrainCollider on '" + gameObject()->name() + "': heights do not match the resolution; flat ground used");
        builtHeights_.assign(4, 0.0f);
    } else {
        // Bullet keeps a pointer to the samples, not a copy, so this buffer has to outlive the
        // shape.
        builtHeights_ = heights;
    }
    const int nx = SamplesValid() ? resolutionX : 2, nz = SamplesValid() ? resolutionZ : 2;
    const auto [mn, mx] = std::minmax_element(builtHeights_.begin(), builtHeights_.end());
    auto shape = std::make_unique<btHeightfieldTerrainShape>(nx, nz, builtHeights_.data(), *mn, *mx, 1, false);
    // Samples lie one unit apart, so n of them span n - 1 units: 11 samples over 10 m give a
    // factor of 1.
    shape->setLocalScaling(btVector3(std::abs(scale.x) * size.x / float(nx - 1), std::abs(scale.y), std::abs(scale.z) * size.y / float(nz - 1)));
    return shape;
}

Collider::ShapeKey TerrainCollider::shapeKey() const {
    return {static_cast<float>(resolutionX), static_cast<float>(resolutionZ), size.x, size.y, static_cast<float>(heights.size()),
            static_cast<float>(version_)};
}

float TerrainCollider::approximateVolume(const glm::vec3&) const { return 0.0f; }

}  // namespace furrow

FURROW_REGISTER_COMPONENT(furrow::TerrainCollider)
