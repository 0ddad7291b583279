// Ray and overlap queries against the Bullet world.
#include <algorithm>
#include <utility>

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
// Upper bound on a ray's length. Physics::Raycast defaults to a maxDistance of 1e30, and squaring
// an end point that far out would overflow a float, so Raycast clamps to this before computing the
// end.
constexpr float kLongestRay = 100000.0f;

// The filter shared by ray and sphere queries. Layers are bit positions in the mask: with
// kDefaultRaycastLayers (0xFFFFFFFB) a collider on layer 2 gives (mask >> 2) & 1 = 0 and is
// refused. Passing ignoreBody lets FirstPersonWalker cast from inside its own capsule without
// meeting itself.
bool Accepts(const Collider* c, uint32_t layerMask, bool triggers, const Rigidbody* ignoreBody) {
    if (!c) return false;
    if (c->isTrigger && !triggers) return false;
    if (ignoreBody && c->attachedRigidbody() == ignoreBody) return false;
    return (layerMask >> (c->gameObject()->layer() & 31)) & 1u;
}

// A shape part of -1 marks the triangle index as a compound child number, the convention PartRay
// and TestBox also write. Triangle mesh hits carry a real part number, so their index must not be
// taken for a child; they yield -1.
int ChildIndexOf(const btCollisionWorld::LocalShapeInfo* info) {
    return info && info->m_shapePart == -1 ? info->m_triangleIndex : -1;
}

class NearestRay : public btCollisionWorld::ClosestRayResultCallback {
public:
    NearestRay(const btVector3& from, const btVector3& to, uint32_t layerMask, bool triggers, const Rigidbody* ignore)
        : ClosestRayResultCallback(from, to), layerMask_(layerMask), triggers_(triggers), ignore_(ignore) {
        // All group bits are set so that the other object's own mask cannot hide it from a query;
        // the choice is left to the filter mask below and to Accepts.
        m_collisionFilterGroup = -1;
        m_collisionFilterMask = triggers ? -1 : PhysicsWorld::kSolidGroups;
        // Round shapes and hulls: the default convex ray test drifts by centimetres.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Collider* c = PhysicsWorld::ColliderOf(r.m_collisionObject, ChildIndexOf(r.m_localShapeInfo));
        // Returning the unchanged fraction leaves the ray at its present length, so a refused
        // collider neither blocks nor shortens the search for those behind it.
        if (!Accepts(c, layerMask_, triggers_, ignore_)) return m_closestHitFraction;
        collider = c;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    Collider* collider = nullptr;

private:
    uint32_t layerMask_;
    bool triggers_;
    const Rigidbody* ignore_;
};

// Hands a hit on one part of a body on with that part's index, so the nearest collider is the
// part the ray met, not the body's first.
class PartRay : public btCollisionWorld::RayResultCallback {
public:
    PartRay(btCollisionWorld::RayResultCallback& nearest, int part) : nearest_(nearest), part_(part) {
        // Starting from the nearest hit so far lets Bullet discard anything farther in this part,
        // and the copied flags carry the GJK choice into its convex test.
        m_closestHitFraction = nearest.m_closestHitFraction;
        m_flags = nearest.m_flags;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        btCollisionWorld::LocalShapeInfo info{-1, part_};
        // Without a part number, whatever shape info Bullet supplied stays in place.
        if (part_ >= 0) r.m_localShapeInfo = &info;
        m_closestHitFraction = nearest_.addSingleResult(r, normalInWorldSpace);
        return m_closestHitFraction;
    }

private:
    btCollisionWorld::RayResultCallback& nearest_;
    int part_;
};

// Walks what the broadphase finds along the ray. Boxes are met by an exact slab test: Bullet's
// convex ray tests now and then miss a long box outright (the 3 km ground, an 800 m road), which
// drops a wheel onto whatever lies below. Every other shape goes to Bullet's own test.
class ExactRay : public btBroadphaseRayCallback {
public:
    ExactRay(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& nearest)
        : from_(from), to_(to), nearest_(nearest) {
        // The broadphase prunes bounding boxes with these three inherited values: inverse
        // direction, sign per axis and ray length. They must be set before rayTest runs. A zero
        // component gets a huge inverse instead of a division by zero.
        const btVector3 dir = (to - from).normalized();
        for (int axis = 0; axis < 3; ++axis) {
            m_rayDirectionInverse[axis] = dir[axis] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[axis];
            m_signs[axis] = m_rayDirectionInverse[axis] < 0.0;
        }
        m_lambda_max = dir.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        // Nothing can be nearer than a hit at the very start of the ray.
        if (nearest_.m_closestHitFraction == btScalar(0)) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (nearest_.needsCollision(object->getBroadphaseHandle())) {
            TestShape(object, object->getCollisionShape(), object->getWorldTransform(), -1);
        }
        return true;
    }

private:
    // Recurses through compounds, composing each child's pose with its parent's, and passes the
    // child index down so the hit can be traced to its collider. The top call uses -1, meaning the
    // object is a single shape.
    void TestShape(btCollisionObject* object, const btCollisionShape* shape, const btTransform& pose, int part) {
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            TestBox(object, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), pose, part);
        } else if (shape->isCompound()) {
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            for (int i = 0; i < compound->getNumChildShapes(); ++i) {
                TestShape(object, compound->getChildShape(i), pose * compound->getChildTransform(i), i);
            }
        } else {
            btTransform fromPose(btQuaternion::getIdentity(), from_), toPose(btQuaternion::getIdentity(), to_);
            PartRay partRay(nearest_, part);
            btCollisionWorld::rayTestSingle(fromPose, toPose, object, shape, pose, partRay);
        }
    }

    // Where the ray enters the box, as a fraction of its length; a ray that starts inside the box
    // meets none of its faces.
    void TestBox(btCollisionObject* object, const btVector3& half, const btTransform& pose, int part) {
        const btTransform toLocal = pose.inverse();
        // The delta is deliberately not normalised, so the slab values below are fractions of the
        // ray, directly comparable with m_closestHitFraction.
        const btVector3 from = toLocal * from_, delta = toLocal * to_ - from;
        btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
        int enterAxis = -1;
        for (int axis = 0; axis < 3; ++axis) {
            // A ray parallel to this pair of faces misses if it runs outside them; otherwise the
            // axis sets no limit.
            if (btFabs(delta[axis]) < btScalar(1e-12)) {
                if (btFabs(from[axis]) > half[axis]) return;
                continue;
            }
            // Example: from y = 2 with delta y = -4 and half height 0.5, the planes lie at 0.625
            // and 0.375. After the swap the ray enters at 0.375 through the top face, and the
            // normal below becomes +y because delta is negative.
            btScalar near = (-half[axis] - from[axis]) / delta[axis], far = (half[axis] - from[axis]) / delta[axis];
            if (near > far) std::swap(near, far);
            if (near > enter) enter = near, enterAxis = axis;
            leave = std::min(leave, far);
        }
        // Entering after leaving means the slabs never overlap; a negative entry means the start
        // is inside the box or the box is behind it.
        if (enterAxis < 0 || enter > leave || enter < btScalar(0) || enter >= nearest_.m_closestHitFraction) return;
        btVector3 localNormal(0, 0, 0);
        localNormal[enterAxis] = delta[enterAxis] > 0 ? btScalar(-1) : btScalar(1);
        btCollisionWorld::LocalShapeInfo info{-1, part};
        btCollisionWorld::LocalRayResult hit(object, part >= 0 ? &info : nullptr, pose.getBasis() * localNormal, enter);
        nearest_.addSingleResult(hit, true);
    }

    btVector3 from_, to_;
    btCollisionWorld::RayResultCallback& nearest_;
};

// Gathers the distinct colliders touching a probe object. Bullet reports contact points, so one
// collider may arrive several times.
class SphereContacts : public btCollisionWorld::ContactResultCallback {
public:
    SphereContacts(const btCollisionObject& probe, uint32_t layerMask, bool triggers)
        : probe_(probe), layerMask_(layerMask), triggers_(triggers) {
        m_collisionFilterGroup = -1;
        m_collisionFilterMask = triggers ? -1 : PhysicsWorld::kSolidGroups;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Positive distance is a gap: the shapes are close but not touching.
        if (cp.getDistance() > 0.0f) return 0;
        // The probe may come as either object of the pair, so the other side and its child index
        // are picked by address.
        const bool otherIs1 = w0->getCollisionObject() == &probe_;
        Collider* c = PhysicsWorld::ColliderOf(otherIs1 ? w1->getCollisionObject() : w0->getCollisionObject(),
                                               otherIs1 ? index1 : index0);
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

// Finds the nearest accepted collider: the broadphase hands candidates to ExactRay, which tests
// their shapes and reports to NearestRay. On a miss `hit` is left untouched, and it may be null
// when only yes or no matters.
bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                           RaycastHit* hit, QueryTriggers triggers, const Rigidbody* ignoreBody) {
    const float length = glm::length(direction);
    // Written as negated comparisons so that NaN is rejected too.
    if (!(length > 1e-9f) || !(maxDistance > 0.0f)) return false;
    SyncPending();
    const glm::vec3 dir = direction / length;
    const float distance = std::min(maxDistance, kLongestRay);
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * distance);
    NearestRay ray(from, to, layerMask, triggers == QueryTriggers::Collide, ignoreBody);
    ExactRay walk(from, to, ray);
    dynamics_->getBroadphase()->rayTest(from, to, walk);
    if (!ray.hasHit() || !ray.collider) return false;
    if (hit) {
        hit->point = bullet::ToGlm(ray.m_hitPointWorld);
        hit->normal = glm::normalize(bullet::ToGlm(ray.m_hitNormalWorld));
        // The fraction applies to the clamped length: 0.375 of a 4 m ray is 1.5 m, whatever the
        // length of `direction`.
        hit->distance = ray.m_closestHitFraction * distance;
        hit->collider = ray.collider;
    }
    return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& centre, float radius, uint32_t layerMask,
                                                   QueryTriggers triggers) {
    if (!(radius > 0.0f)) return {};
    SyncPending();
    // The probe keeps only a pointer to this shape, so the sphere must outlive the contact test.
    // The probe is never added to the world and needs no removal.
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
    SphereContacts contacts(probe, layerMask, triggers == QueryTriggers::Collide);
    dynamics_->contactTest(&probe, contacts);
    return contacts.found;
}

}  // namespace furrow
