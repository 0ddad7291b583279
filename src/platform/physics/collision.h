#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/ref.h"

namespace furrow {

class Collider;
class Rigidbody;
class GameObject;

// One point where two colliders touch. The normal points from the other object toward the
// object that receives the event; separation is negative while they overlap.
struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float separation = 0.0f;
};

// What a component learns when its object starts touching another one.
struct Collision {
    Ref<Collider> collider;    // the other object's collider
    Ref<Rigidbody> rigidbody;  // the other object's body (null for static geometry)
    // Velocity of this object relative to the other one just before they met (m/s).
    glm::vec3 relativeVelocity{0.0f};
    std::vector<ContactPoint> contacts;

    GameObject* gameObject() const;
};

}  // namespace furrow
