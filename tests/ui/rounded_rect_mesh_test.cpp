#include <algorithm>
#include <cmath>

#include "platform/ui/ui_rounded_rect_mesh.h"

namespace furrow {
namespace {

// What the mesh puts at a point: the sum, over the triangles that hold it, of their
// interpolated alpha. Two triangles over the same pixel would blend it twice.
float CoverageAt(const UiRoundedRectMesh& mesh, glm::vec2 p) {
    const auto& v = mesh.vertices();
    const auto& idx = mesh.indices();
    float sum = 0.0f;
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const UiMeshVertex &a = v[idx[i]], &b = v[idx[i + 1]], &c = v[idx[i + 2]];
        auto cross = [](glm::vec2 u, glm::vec2 w) { return u.x * w.y - u.y * w.x; };
        const float area = cross(b.position - a.position, c.position - a.position);
        if (std::abs(area) < 1e-9f) continue;
        const float wa = cross(b.position - p, c.position - p) / area;
        const float wb = cross(c.position - p, a.position - p) / area;
        const float wc = 1.0f - wa - wb;
        if (wa < 0.0f || wb < 0.0f || wc < 0.0f) continue;
        sum += wa * a.alpha + wb * b.alpha + wc * c.alpha;
    }
    return sum;
}

// How far outside the rounded rectangle's edge the point is (negative inside).
float EdgeDistance(glm::vec2 min, glm::vec2 max, float radius, glm::vec2 p) {
    const glm::vec2 centre = (min + max) * 0.5f;
    const glm::vec2 q = glm::abs(p - centre) - ((max - min) * 0.5f - radius);
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Twice the area of the index groups of six whose two triangles make one axis-aligned rectangle.
float RectanglePairArea(const UiRoundedRectMesh& mesh) {
    const auto& v = mesh.vertices();
    const auto& idx = mesh.indices();
    float area = 0.0f;
    for (size_t i = 0; i + 5 < idx.size(); i += 6) {
        glm::vec2 lo(1e9f), hi(-1e9f);
        bool aligned = true;
        for (size_t k = i; k < i + 6; ++k) {
            lo = glm::min(lo, v[idx[k]].position);
            hi = glm::max(hi, v[idx[k]].position);
        }
        for (size_t k = i; k < i + 6; ++k) {
            const glm::vec2 p = v[idx[k]].position;
            aligned &= (p.x == lo.x || p.x == hi.x) && (p.y == lo.y || p.y == hi.y);
        }
        if (aligned) area += (hi.x - lo.x) * (hi.y - lo.y);
    }
    return area;
}

TEST(UiRoundedRectMesh, CoversTheRoundedRectangleOnceWithAOnePixelRimAndMostlyInRectangles) {
    struct Case {
        const char* name;
        glm::vec2 min, max;
        float radius;
        int segments;
    };
    const Case cases[] = {
        {"panel at a scaled canvas", {426.67f, 537.33f}, {526.0f, 597.67f}, 12.0f, 8},
        {"pill whose radius had to fit", {1053.3f, 458.7f}, {1123.3f, 509.3f}, UiRoundedRectMesh::FitRadius({1053.3f, 458.7f}, {1123.3f, 509.3f}, 40.0f), 12},
        {"bar with small corners", {520.0f, 634.67f}, {606.67f, 654.67f}, 5.33f, 4},
        {"barely rounded", {10.25f, 10.75f}, {60.5f, 40.0f}, 0.6f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiRoundedRectMesh mesh;
        mesh.Build(c.min, c.max, c.radius, c.segments);
        ASSERT_EQ(mesh.indices().size() % 6, 0u) << "rectangles pair up only in whole groups of six";
        // How far the straight pieces of a corner's outer rim stray from its circle.
        const float sagitta = (c.radius + 0.5f) * (1.0f - std::cos(0.7853982f / static_cast<float>(c.segments)));
        float worstRim = 0.0f;
        for (float y = c.min.y - 2.0f; y <= c.max.y + 2.0f; y += 0.25f) {
            for (float x = c.min.x - 2.0f; x <= c.max.x + 2.0f; x += 0.25f) {
                const glm::vec2 p(x + 0.0731f, y + 0.0417f);  // off the mesh's own edges
                const float coverage = CoverageAt(mesh, p);
                const float distance = EdgeDistance(c.min, c.max, c.radius, p);
                ASSERT_LE(coverage, 1.0001f) << "drawn twice at " << p.x << "," << p.y;
                if (distance < -0.5f - sagitta) {
                    ASSERT_NEAR(coverage, 1.0f, 1e-4f) << "a gap at " << p.x << "," << p.y;
                }
                if (distance > 0.5f + 1e-3f) {
                    ASSERT_EQ(coverage, 0.0f) << "spills at " << p.x << "," << p.y;
                }
                worstRim = std::max(worstRim, std::abs(coverage - std::clamp(0.5f - distance, 0.0f, 1.0f)));
            }
        }
        EXPECT_LE(worstRim, sagitta + 0.1f) << "the rim ramps from full inside to clear outside over a pixel";
        const glm::vec2 size = c.max - c.min + 1.0f;  // the rim reaches half a pixel out
        const float corners = 4.0f * (c.radius + 0.5f) * (c.radius + 0.5f);
        EXPECT_GE(RectanglePairArea(mesh), size.x * size.y - corners - 1e-2f) << "all but the corners in rectangles";
    }
}

}  // namespace
}  // namespace furrow
