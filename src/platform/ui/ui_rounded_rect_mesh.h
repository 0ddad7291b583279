#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace furrow {

// One corner of the mesh: where it is, and how much of the fill colour's alpha it carries.
struct UiMeshVertex {
    glm::vec2 position{0.0f};
    float alpha = 1.0f;
};

// A filled rectangle with rounded corners as triangles, in screen pixels, with a one-pixel
// antialiased rim (full colour half a pixel inside the edge, clear half a pixel outside).
// Everything but the four corners is made of axis-aligned rectangles, each two triangles in a
// group of six indices: a software rasteriser fills those tile by tile on its fast path,
// where one fan across the whole shape makes long slivers over many tiles. Only the corners
// are fans, each a quarter circle round its own centre.
class UiRoundedRectMesh {
public:
    // The corner radius that fits the rectangle (no more than half of either side, less a pixel).
    static float FitRadius(glm::vec2 min, glm::vec2 max, float radius);

    // Replaces the mesh with the rectangle min…max; radius at least half a pixel, as
    // FitRadius gives it; cornerSegments straight pieces per quarter circle (at least one).
    void Build(glm::vec2 min, glm::vec2 max, float radius, int cornerSegments);

    const std::vector<UiMeshVertex>& vertices() const { return vertices_; }
    // Triangles, three indices each.
    const std::vector<uint16_t>& indices() const { return indices_; }

private:
    // An axis-aligned rectangle whose alpha runs from alphaMin at `min` to alphaMax at `max`
    // along one axis (x when alongX) and stays the same along the other.
    void AddRect(glm::vec2 min, glm::vec2 max, float alphaMin, float alphaMax, bool alongX);
    void AddCorner(glm::vec2 centre, float radius, float startAngle, int segments);
    uint16_t AddVertex(glm::vec2 position, float alpha);
    void AddTriangle(uint16_t a, uint16_t b, uint16_t c);

    std::vector<UiMeshVertex> vertices_;
    std::vector<uint16_t> indices_;
};

}  // namespace furrow
