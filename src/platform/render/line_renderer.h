#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/content/field_table.h"
#include "platform/scene/component.h"

namespace furrow {

// A polyline drawn as a flat ribbon facing the camera (routes, tow ropes, guide lines).
// Content: { "type": "LineRenderer", "points": [[0,0,0],[0,0,10]], "width": 0.2,
//            "color": [1,1,0,1], "sortingOrder": 0, "useWorldSpace": true }
// Lines are drawn after the opaque world, lower sortingOrder first.
class LineRenderer : public Component {
public:
    std::vector<glm::vec3> points;
    float width = 0.1f;
    glm::vec4 color{1.0f};
    int sortingOrder = 0;
    bool useWorldSpace = true;  // false: points are in the object's local space

    static void Describe(FieldTable<LineRenderer>& t);

    void SetPositions(std::vector<glm::vec3> p) { points = std::move(p); }
    int positionCount() const { return static_cast<int>(points.size()); }
    std::vector<glm::vec3> WorldPoints() const;
};

}  // namespace furrow
