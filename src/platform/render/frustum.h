#pragma once
#include <glm/glm.hpp>

#include "platform/render/mesh.h"

namespace furrow {

// The six planes of a view volume, from a view-projection matrix, for culling boxes.
class Frustum {
public:
    explicit Frustum(const glm::mat4& viewProjection);
    bool Intersects(const Bounds& box) const;

private:
    glm::vec4 planes_[6];
};

}  // namespace furrow
