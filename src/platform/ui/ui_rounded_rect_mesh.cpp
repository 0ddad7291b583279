#include "platform/ui/ui_rounded_rect_mesh.h"

#include <algorithm>
#include <cmath>

namespace furrow {

namespace {
constexpr float kRim = 0.5f;  // the antialiased rim reaches this far either side of the edge
constexpr float kQuarterTurn = 1.57079632679f;
}  // namespace

float UiRoundedRectMesh::FitRadius(glm::vec2 min, glm::vec2 max, float radius) {
    const glm::vec2 size = glm::abs(max - min);
    return std::min({radius, size.x * 0.5f - 1.0f, size.y * 0.5f - 1.0f});
}

void UiRoundedRectMesh::Build(glm::vec2 a, glm::vec2 b, float r, int cornerSegments) {
    vertices_.clear();
    indices_.clear();
    const float h = kRim;
    // The inside: a tall middle and the two sides between the corners.
    AddRect({a.x + r, a.y + h}, {b.x - r, b.y - h}, 1.0f, 1.0f, true);
    AddRect({a.x + h, a.y + r}, {a.x + r, b.y - r}, 1.0f, 1.0f, true);
    AddRect({b.x - r, a.y + r}, {b.x - h, b.y - r}, 1.0f, 1.0f, true);
    // The rim along the four straight edges.
    AddRect({a.x + r, a.y - h}, {b.x - r, a.y + h}, 0.0f, 1.0f, false);
    AddRect({a.x + r, b.y - h}, {b.x - r, b.y + h}, 1.0f, 0.0f, false);
    AddRect({a.x - h, a.y + r}, {a.x + h, b.y - r}, 0.0f, 1.0f, true);
    AddRect({b.x - h, a.y + r}, {b.x + h, b.y - r}, 1.0f, 0.0f, true);
    // y runs down: the top left corner's arc goes from pointing left to pointing up.
    const int segments = std::max(1, cornerSegments);
    AddCorner({a.x + r, a.y + r}, r, 2.0f * kQuarterTurn, segments);
    AddCorner({b.x - r, a.y + r}, r, 3.0f * kQuarterTurn, segments);
    AddCorner({b.x - r, b.y - r}, r, 0.0f, segments);
    AddCorner({a.x + r, b.y - r}, r, kQuarterTurn, segments);
}

void UiRoundedRectMesh::AddRect(glm::vec2 min, glm::vec2 max, float alphaMin, float alphaMax, bool alongX) {
    const uint16_t topLeft = AddVertex(min, alphaMin);
    const uint16_t topRight = AddVertex({max.x, min.y}, alongX ? alphaMax : alphaMin);
    const uint16_t bottomRight = AddVertex(max, alphaMax);
    const uint16_t bottomLeft = AddVertex({min.x, max.y}, alongX ? alphaMin : alphaMax);
    AddTriangle(topLeft, topRight, bottomRight);
    AddTriangle(topLeft, bottomRight, bottomLeft);
}

void UiRoundedRectMesh::AddCorner(glm::vec2 centre, float radius, float startAngle, int segments) {
    const uint16_t middle = AddVertex(centre, 1.0f);
    uint16_t inner = 0, outer = 0;
    for (int i = 0; i <= segments; ++i) {
        const float angle = startAngle + kQuarterTurn * static_cast<float>(i) / static_cast<float>(segments);
        glm::vec2 direction(std::cos(angle), std::sin(angle));
        // The ends meet the straight parts exactly: no hairline gap or overlap between them.
        if (i == 0 || i == segments) direction = glm::round(direction);
        const uint16_t nextInner = AddVertex(centre + direction * (radius - kRim), 1.0f);
        const uint16_t nextOuter = AddVertex(centre + direction * (radius + kRim), 0.0f);
        if (i > 0) {
            AddTriangle(middle, inner, nextInner);
            AddTriangle(inner, outer, nextOuter);
            AddTriangle(inner, nextOuter, nextInner);
        }
        inner = nextInner;
        outer = nextOuter;
    }
}

uint16_t UiRoundedRectMesh::AddVertex(glm::vec2 position, float alpha) {
    vertices_.push_back({position, alpha});
    return static_cast<uint16_t>(vertices_.size() - 1);
}

void UiRoundedRectMesh::AddTriangle(uint16_t a, uint16_t b, uint16_t c) { indices_.insert(indices_.end(), {a, b, c}); }

}  // namespace furrow
