/*
 * Boxes a transformed box from its centre and half-sizes, without visiting the eight corners.
 */
#include "platform/scene/bounds.h"

namespace furrow {

Bounds Bounds::Transformed(const glm::mat4& m) const {
    const glm::vec3 c = glm::vec3(m * glm::vec4(center(), 1.0f));
    const glm::vec3 e = extents();
    glm::vec3 r(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        // Absolute values stop opposite signs from cancelling: half-sizes 1 and 1 turned by 45°
        // give about 1.41.
        r += glm::abs(glm::vec3(m[axis])) * e[axis];
    }
    return Bounds{c - r, c + r};
}

}  // namespace furrow
