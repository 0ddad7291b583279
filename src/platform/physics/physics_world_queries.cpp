// Ray and overlap queries against the Bullet world.
#include <algorithm>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include "platform/physics/bullet_convert.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"

namespace furrow {

using bullet::ToBt;

namespace {
// Caps the ray so that an infinite maxDistance still gives a finite end point.
constexpr float kLongestRay = 100000.0f;

// The filter shared by ray and sphere queries. Bit n of the mask stands for layer n: layer 5
// passes with mask 0x20 and fails with 0x10.
bool Accepts(const Collider* c, uint32_t layerMask, bool triggers, const Rigidbody* ignoreBody) {
    if (!c) return false;
    if (c->isTrigger && !triggers) return false;
    if (ignoreBody && c->attachedRigidbody() == ignoreBody) return false;
    return (layerMask >> (c->gameObject()->layer() & 31)) & 1u;
}

// For a compound, Bullet reports shape part -1 and puts the child index in the triangle field.
// Everything else, including a missing info, yields -1, meaning no child.
int ChildIndexOf(const btCollisionWorld::LocalShapeInfo* info) {
    return info && info->m_shapePart == -1 ? info->m_triangleIndex : -1;
}

// Keeps the nearest hit that passes Accepts, so a rejected collider doesn't hide what lies behind
// it.
class NearestRay : public btCollisionWorld::ClosestRayResultCallback {
public:
    NearestRay(const btVector3& from, const btVector3& to, uint32_t layerMask, bool triggers, const Rigidbody* ignore)
        : ClosestRayResultCallback(from, to), layerMask_(layerMask), triggers_(triggers), ignore_(ignore) {
        // Group -1 sets every bit, so the ray matches any object with a non-empty mask. Narrowing
        // the mask to solid groups drops trigger objects before their shapes are tested.
        m_collisionFilterGroup = -1;
        m_collisionFilterMask = triggers ? -1 : PhysicsWorld::kSolidGroups;
        // The default convex ray test drifts by centimetres on large boxes (the ground).
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Collider* c = PhysicsWorld::ColliderOf(r.m_collisionObject, ChildIndexOf(r.m_localShapeInfo));
        // Returning the unchanged fraction tells Bullet to go on as if this hit had not happened.
        if (!Accepts(c, layerMask_, triggers_, ignore_)) return m_closestHitFraction;
        // Overwriting is right because Bullet reports only hits at or before the closest fraction
        // so far.
        collider = c;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    Collider* collider = nullptr;

private:
    uint32_t layerMask_;
    bool triggers_;
    const Rigidbody* ignore_;
};

class SphereContacts : public btCollisionWorld::ContactResultCallback {
public:
    SphereContacts(const btCollisionObject& probe, uint32_t layerMask, bool triggers)
        : probe_(probe), layerMask_(layerMask), triggers_(triggers) {
        m_collisionFilterGroup = -1;
        m_collisionFilterMask = triggers ? -1 : PhysicsWorld::kSolidGroups;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet can report points that are still apart. Only touching or overlapping ones count.
        if (cp.getDistance() > 0.0f) return 0;
        // The probe can arrive on either side, so the other side and its matching child index are
        // picked together.
        const bool otherIs1 = w0->getCollisionObject() == &probe_;
        Collider* c = PhysicsWorld::ColliderOf(otherIs1 ? w1->getCollisionObject() : w0->getCollisionObject(),
                                               otherIs1 ? index1 : index0);
        // One collider may produce several contact points; the search keeps it in the list once.
        if (Accepts(c, layerMask_, triggers_, nullptr) && std::find(found.begin(), found.end(), c) == found.end()) {
            found.push_back(c);
        }
        return 0;
    }
    std::vector<Collider*> found;

private:
    const btCollisionObject& probe_;
    uint32_t layerMask_;
    bool triggers_;
};
}  // namespace

// Returns true on an accepted hit and leaves hit untouched otherwise. A null hit is allowed when
// only the answer matters.
bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                           RaycastHit* hit, QueryTriggers triggers, const Rigidbody* ignoreBody) {
    const float length = glm::length(direction);
    // The comparisons are written negated so that NaN is turned away along with zero and negative
    // values.
    if (!(length > 1e-9f) || !(maxDistance > 0.0f)) return false;
    SyncPending();
    const glm::vec3 dir = direction / length;
    const float distance = std::min(maxDistance, kLongestRay);
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * distance);
    NearestRay ray(from, to, layerMask, triggers == QueryTriggers::Collide, ignoreBody);
    dynamics_->rayTest(from, to, ray);
    if (!ray.hasHit() || !ray.collider) return false;
    if (hit) {
        hit->point = bullet::ToGlm(ray.m_hitPointWorld);
        hit->normal = glm::normalize(bullet::ToGlm(ray.m_hitNormalWorld));
        // The fraction refers to the capped length, not to maxDistance: 0.25 of a 40 unit ray is a
        // distance of 10.
        hit->distance = ray.m_closestHitFraction * distance;
        hit->collider = ray.collider;
    }
    return true;
}

// Returns each overlapping collider once, in no promised order, and an empty list when the radius
// is zero, negative or NaN.
std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& centre, float radius, uint32_t layerMask,
                                                   QueryTriggers triggers) {
    if (!(radius > 0.0f)) return {};
    SyncPending();
    btSphereShape sphere(radius);
    // The probe is never added to the world. It and its shape need to live only until contactTest
    // returns.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
    SphereContacts contacts(probe, layerMask, triggers == QueryTriggers::Collide);
    dynamics_->contactTest(&probe, contacts);
    return contacts.found;
}

}  // namespace furrow
