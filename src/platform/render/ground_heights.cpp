/*
 * Sorts a mesh's triangles into a coarse grid over x and z, keeping the lowest and highest y per
 * cell, so a later query reads a few cells instead of the triangles. The constructor fills the
 * grid once, and Over merges the cells under a plan, ignoring the plan's own y. Both find cells
 * through CellOf, so they agree on the borders.
 */
#include "platform/render/ground_heights.h"

#include <algorithm>
#include <cmath>

#include "platform/render/mesh.h"

namespace furrow {

GroundHeights::GroundHeights(const Mesh& mesh) : heights_(kCells * kCells, glm::vec2(1e30f, -1e30f)) {
    if (mesh.vertices.empty()) return;
    bounds_ = {mesh.vertices.front(), mesh.vertices.front()};
    for (const glm::vec3& v : mesh.vertices) bounds_.Encapsulate(v);
    // The floor keeps CellOf from dividing by zero when the mesh has no extent along x or z.
    cellSize_ = glm::max(glm::vec2(bounds_.size().x, bounds_.size().z) / static_cast<float>(kCells), glm::vec2(1e-6f));
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::vec3& a = mesh.vertices[mesh.indices[i]];
        const glm::vec3& b = mesh.vertices[mesh.indices[i + 1]];
        const glm::vec3& c = mesh.vertices[mesh.indices[i + 2]];
        const glm::vec3 lo = glm::min(a, glm::min(b, c)), hi = glm::max(a, glm::max(b, c));
        // A triangle's full height range goes into every cell its plan box touches, so a cell's
        // range may be too wide but not too narrow.
        const glm::ivec2 first = CellOf(lo.x, lo.z), last = CellOf(hi.x, hi.z);
        for (int z = first.y; z <= last.y; ++z) {
            for (int x = first.x; x <= last.x; ++x) {
                glm::vec2& h = heights_[static_cast<size_t>(z * kCells + x)];
                h = {std::min(h.x, lo.y), std::max(h.y, hi.y)};
            }
        }
    }
}

glm::ivec2 GroundHeights::CellOf(float x, float z) const {
    const glm::vec2 at = (glm::vec2(x, z) - glm::vec2(bounds_.min.x, bounds_.min.z)) / cellSize_;
    // A mesh 640 wide has cells of 10; its far edge gives 64, clamped to 63.
    return glm::clamp(glm::ivec2(glm::floor(at)), glm::ivec2(0), glm::ivec2(kCells - 1));
}

std::optional<Bounds> GroundHeights::Over(const Bounds& plan) const {
    // Must come before CellOf, whose clamp would turn an outside plan into edge cells.
    if (plan.max.x < bounds_.min.x || plan.min.x > bounds_.max.x || plan.max.z < bounds_.min.z || plan.min.z > bounds_.max.z) {
        return std::nullopt;
    }
    const glm::ivec2 first = CellOf(plan.min.x, plan.min.z), last = CellOf(plan.max.x, plan.max.z);
    glm::vec2 range(1e30f, -1e30f);
    for (int z = first.y; z <= last.y; ++z) {
        for (int x = first.x; x <= last.x; ++x) {
            const glm::vec2 h = heights_[static_cast<size_t>(z * kCells + x)];
            range = {std::min(range.x, h.x), std::max(range.y, h.y)};
        }
    }
    if (range.x > range.y) return std::nullopt;
    return Bounds{{std::max(plan.min.x, bounds_.min.x), range.x, std::max(plan.min.z, bounds_.min.z)},
                  {std::min(plan.max.x, bounds_.max.x), range.y, std::min(plan.max.z, bounds_.max.z)}};
}

}  // namespace furrow
