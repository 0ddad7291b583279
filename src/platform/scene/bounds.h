#pragma once
#include <glm/glm.hpp>

namespace furrow {

// An axis-aligned box (a collider's extent in the world, a mesh's extent in its own space).
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    static Bounds FromCenterSize(const glm::vec3& center, const glm::vec3& size) {
        return Bounds{center - size * 0.5f, center + size * 0.5f};
    }
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
    glm::vec3 extents() const { return (max - min) * 0.5f; }

    bool Contains(const glm::vec3& p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
    bool Intersects(const Bounds& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
               max.z >= o.min.z;
    }
    void Encapsulate(const glm::vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    // The box around this one after a transform.
    Bounds Transformed(const glm::mat4& m) const;
};

}  // namespace furrow
