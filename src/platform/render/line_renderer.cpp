/*
 * Registers the line component and its content fields, and supplies the line's points in world
 * space.
 */
#include "platform/render/line_renderer.h"

#include "platform/content/component_registry.h"
#include "platform/scene/transform.h"

namespace furrow {

void LineRenderer::Describe(FieldTable<LineRenderer>& t) {
    t.Field("points", &LineRenderer::points)
        .Field("width", &LineRenderer::width)
        .Field("color", &LineRenderer::color)
        .Field("sortingOrder", &LineRenderer::sortingOrder)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace);
}

std::vector<glm::vec3> LineRenderer::WorldPoints() const {
    // World-space points are returned as they are, so moving the object does not move the line.
    // Either way the caller gets its own copy.
    if (useWorldSpace) return points;
    std::vector<glm::vec3> out;
    out.reserve(points.size());
    for (const auto& p : points) out.push_back(transform().TransformPoint(p));
    return out;
}

}  // namespace furrow

FURROW_REGISTER_COMPONENT(furrow::LineRenderer)
