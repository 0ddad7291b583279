#pragma once
#include <array>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/content/field_table.h"
#include "platform/scene/bounds.h"
#include "platform/scene/component.h"

class btCollisionShape;
class btCollisionObject;

namespace furrow {

class PhysicsWorld;
class Rigidbody;

// The solid or trigger shape of an object. Solid colliders on an object with a Rigidbody,
// or on its children, join that body's compound shape; without a body they are static
// geometry. Triggers detect overlaps (OnTriggerEnter/Exit) and never push anything.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger = false;
    glm::vec3 center{0.0f};  // shape offset in the object's own frame (metres)
    float friction = 0.6f;
    float bounciness = 0.0f;

    // World-space box around the collider as the physics world last placed it.
    Bounds bounds() const;
    // The body this collider belongs to (its own or a parent's), or null for static ones.
    Rigidbody* attachedRigidbody() const;

    // ---- for the physics backend ----
    using ShapeKey = std::array<float, 8>;
    // A new Bullet shape for the collider at the given world scale; `moving` when it will be
    // part of a body (triangle meshes then become their convex hull).
    virtual std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale, bool moving) = 0;
    // Sizes the shape is built from; a change rebuilds it.
    virtual ShapeKey shapeKey() const = 0;
    // Rough volume, used to place an automatic centre of mass.
    virtual float approximateVolume(const glm::vec3& scale) const = 0;
    // Where the Bullet shape's origin sits in the object's frame (unscaled).
    virtual glm::vec3 shapeOffset() const { return center; }
    // Pose of the shape in the world: the object's pose moved by shapeOffset().
    void ShapeWorldPose(glm::vec3& position, glm::quat& rotation) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

    template <class T> static void DescribeCommon(FieldTable<T>& t) {
        t.template Field<bool>("isTrigger", &T::isTrigger)
            .template Field<glm::vec3>("center", &T::center)
            .template Field<float>("friction", &T::friction)
            .template Field<float>("bounciness", &T::bounciness);
    }

private:
    friend class PhysicsWorld;
    friend class Rigidbody;

    PhysicsWorld* world_ = nullptr;  // set while registered; the world clears it when it goes
    int id_ = 0;
    Rigidbody* body_ = nullptr;  // owning body while registered (compound part or riding trigger)
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // own object: static solid or any trigger
    int childIndex_ = -1;                        // index in the body's compound
    int pairCount_ = 0;                          // contact pairs that name this collider
    bool builtTrigger_ = false;
    ShapeKey builtKey_{};
    glm::vec3 builtScale_{1.0f};
    glm::vec3 builtCenter_{0.0f};
    glm::vec3 placedPosition_{0.0f};
    glm::quat placedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace furrow
