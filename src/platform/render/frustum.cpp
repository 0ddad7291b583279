/*
 * Derives six inward-facing planes from a view-projection matrix and rejects a box lying wholly
 * outside one of them.
 */
#include "platform/render/frustum.h"

namespace furrow {

Frustum::Frustum(const glm::mat4& m) {
    // glm indexes by column first, so each row is gathered across the four columns.
    const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes_[0] = row3 + row0;
    planes_[1] = row3 - row0;
    planes_[2] = row3 + row1;
    planes_[3] = row3 - row1;
    planes_[4] = row3 + row2;
    planes_[5] = row3 - row2;
    for (auto& p : planes_) p /= glm::length(glm::vec3(p));
}

bool Frustum::Intersects(const Bounds& box) const {
    for (const auto& p : planes_) {
        // The box corner farthest along the plane's normal.
        const glm::vec3 positive(p.x >= 0 ? box.max.x : box.min.x, p.y >= 0 ? box.max.y : box.min.y, p.z >= 0 ? box.max.z : box.min.z);
        if (glm::dot(glm::vec3(p), positive) + p.w < 0.0f) return false;
    }
    // A box outside the volume near a corner can still pass; culling errs towards drawing.
    return true;
}

}  // namespace furrow
