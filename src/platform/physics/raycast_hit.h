#pragma once
#include <glm/glm.hpp>

#include "platform/scene/ref.h"

namespace furrow {

class Collider;
class Rigidbody;

// The nearest thing a ray met.
struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;
    Ref<Collider> collider;

    Rigidbody* rigidbody() const;
};

}  // namespace furrow
