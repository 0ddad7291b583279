#pragma once
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/bounds.h"

namespace furrow {

class Mesh;

// How high and low a wide mesh (the terrain) lies over each cell of a coarse grid across
// it, in the mesh's own space: the box of the part of it over a patch of land is far
// smaller than the whole mesh's box when the land rises elsewhere. Renderer internal.
class GroundHeights {
public:
    explicit GroundHeights(const Mesh& mesh);

    // The box round the mesh's triangles over the box's ground plan; none when no triangle
    // lies there.
    std::optional<Bounds> Over(const Bounds& plan) const;

private:
    static constexpr int kCells = 64;
    glm::ivec2 CellOf(float x, float z) const;

    Bounds bounds_;
    glm::vec2 cellSize_{1.0f};
    std::vector<glm::vec2> heights_;  // per cell, lowest and highest; lowest > highest: empty
};

}  // namespace furrow
