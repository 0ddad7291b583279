#pragma once
#include <glm/glm.hpp>

#include "platform/content/field_table.h"
#include "platform/physics/raycast_hit.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"

namespace furrow {

class Rigidbody;
class CapsuleCollider;

// A person on foot: an upright capsule that walks where `vertical` (ahead, -1..1) and
// `horizontal` (to the right, -1..1) point, relative to the way its object faces. The
// physics world does the colliding: the object carries a dynamic Rigidbody (rotation is
// frozen here) and a CapsuleCollider along y whose bottom is the object's origin (the feet).
// On walkable ground the walker follows the ground plane and holds still without sliding;
// it climbs steps up to `stepHeight`; ground steeper than `maxSlope` and empty air let it
// fall. The game turns the object about its up axis and tilts `target` (the head) to look;
// while `running` is set the walker goes at `runSpeed` instead of `walkSpeed`.
//   { "type": "FirstPersonWalker", "walkSpeed": 1.4, "runSpeed": 4, "stepHeight": 0.35,
//     "maxSlope": 45, "target": "@Head" }
class FirstPersonWalker : public Component {
public:
    float vertical = 0.0f;
    float horizontal = 0.0f;
    bool running = false;
    Ref<Transform> target;     // the head; the fixed camera follows it
    float walkSpeed = 1.4f;    // m/s at full deflection
    float runSpeed = 4.0f;     // m/s at full deflection while running
    float stepHeight = 0.35f;  // m
    float maxSlope = 45.0f;    // degrees
    float fallLimit = -100.0f; // below this height the walker goes back to where it last stood

    static void Describe(FieldTable<FirstPersonWalker>& t);

    bool isGrounded() const { return grounded_; }
    // Where the feet stood on walkable ground last.
    glm::vec3 lastGroundedPosition() const { return lastGrounded_; }

    void Awake() override;
    void FixedUpdate() override;

private:
    struct Capsule {
        glm::vec3 centre{0.0f};
        float halfHeight = 0.9f;
        float radius = 0.35f;
    };
    Capsule Shape() const;
    glm::vec3 WishVelocity() const;
    bool ProbeGround(const Capsule& c, RaycastHit& hit) const;
    void Walk(Rigidbody& body, const Capsule& c, const RaycastHit& ground, const glm::vec3& wish);
    void Fall(Rigidbody& body, const glm::vec3& wish);
    void StepUp(const Capsule& c, const glm::vec3& wish);
    bool Cast(const glm::vec3& from, const glm::vec3& direction, float distance, RaycastHit* hit) const;
    bool Walkable(const glm::vec3& normal) const;

    bool grounded_ = false;
    glm::vec3 lastGrounded_{0.0f};
};

}  // namespace furrow
