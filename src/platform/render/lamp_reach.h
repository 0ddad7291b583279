#pragma once
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/bounds.h"

namespace furrow {

// Where a lamp's light can fall, as the surface shader lights it: a point lamp within its
// range all round, a spot or a beam only inside its cone up to its range (the cone's edge
// fades to nothing). Outside, the lamp adds exactly nothing, so what lies there can be drawn
// without it. Renderer internal.
class LampReach {
public:
    // As the renderer packs a light: position (w: 0 directional, 1 point, 2 spot, 3 beam),
    // range in metres, direction (w: cosine of half the cone).
    LampReach(const glm::vec4& position, float range, const glm::vec4& direction);

    bool directional() const { return kind_ == 0; }
    // The box around all it can light: its range all round, or for a spot or beam the
    // sector of a sphere its cone cuts out.
    Bounds box() const { return box_; }
    // Whether it can light anything in the box.
    bool MayReach(const Bounds& box) const;
    // Points whose convex hull holds all it can light between the two heights (world y).
    std::vector<glm::vec3> HullBetween(float low, float high) const;

private:
    bool Coned() const { return kind_ >= 2 && cosHalfAngle_ > 0.0f; }
    // A convex solid round all it can light, by its corners and edges.
    struct Solid {
        std::vector<glm::vec3> corners;
        std::vector<std::pair<int, int>> edges;
    };
    Solid Around() const;

    int kind_ = 1;
    glm::vec3 apex_{0.0f};
    glm::vec3 axis_{0, 0, 1};
    float range_ = 0.0f;
    float cosHalfAngle_ = -1.0f;
    Bounds box_;
};

}  // namespace furrow
