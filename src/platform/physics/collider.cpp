/*
 * Registers a collider with its scene's physics world while it is enabled, and reports where its
 * shape is. The world fills in the shape and either an own collision object or a place in a body's
 * compound, and bounds() reads whichever exists. The null-tolerant Collision and RaycastHit
 * helpers are here too.
 */
#include "platform/physics/collider.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/bullet_convert.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/raycast_hit.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace furrow {

Collider::Collider() = default;

Collider::~Collider() {
    // A null world_ means the collider is not registered, or the world went first and cleared the
    // pointer.
    if (world_) world_->RemoveCollider(*this, false);
}

void Collider::OnEnable() { PhysicsWorld::Of(gameObject()->scene()->world()).AddCollider(*this); }

void Collider::OnDisable() {
    if (world_) world_->RemoveCollider(*this, true);
}

Rigidbody* Collider::attachedRigidbody() const { return body_; }

void Collider::ShapeWorldPose(glm::vec3& position, glm::quat& rotation) const {
    const Transform& t = transform();
    rotation = t.rotation();
    // The offset is scaled before it is rotated, and by the absolute scale, so mirroring does not
    // flip it. A center of (0, 1, 0) at scale 2 lies 2 m along the object's own up axis.
    position = t.position() + rotation * (shapeOffset() * glm::abs(t.lossyScale()));
}

Bounds Collider::bounds() const {
    btVector3 lo, hi;
    if (object_ && shape_) {
        shape_->getAabb(object_->getWorldTransform(), lo, hi);
    } else if (body_ && body_->compound_ && childIndex_ >= 0 &&
               childIndex_ < body_->compound_->getNumChildShapes()) {
        // A compound child's transform is relative to the body, so the body's pose is applied
        // first.
        const btTransform world = body_->nativeBody()->getWorldTransform() * body_->compound_->getChildTransform(childIndex_);
        body_->compound_->getChildShape(childIndex_)->getAabb(world, lo, hi);
    } else {
        // With no shape placed yet, the box has zero size at the object's position.
        const glm::vec3 p = transform().position();
        return Bounds{p, p};
    }
    return Bounds{bullet::ToGlm(lo), bullet::ToGlm(hi)};
}

// ---- Collision and RaycastHit helpers live here: they only read a collider ----

GameObject* Collision::gameObject() const {
    Collider* c = collider.get();
    return c ? c->gameObject() : nullptr;
}

Rigidbody* RaycastHit::rigidbody() const {
    Collider* c = collider.get();
    return c ? c->attachedRigidbody() : nullptr;
}

}  // namespace furrow
