#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/raycast_hit.h"
#include "platform/scene/ref.h"
#include "platform/scene/world_system.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btOverlapFilterCallback;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionObject;

namespace furrow {

class World;
class Collider;
class Rigidbody;
class Joint;
class GameObject;

// Whether a query reports trigger colliders.
enum class QueryTriggers { Ignore, Collide };

// The Bullet world of one World: bodies, colliders and joints register here while they are
// enabled. One PhysicsStep is exactly one Bullet step of the fixed length; trigger and
// collision events are delivered right after it.
class PhysicsWorld : public WorldSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The world's physics, created on first use.
    static PhysicsWorld& Of(World& world);
    static PhysicsWorld* Find(World* world);

    void PollInput() override;
    void PhysicsStep(float dt) override;
    void LateFrame() override;

    glm::vec3 gravity() const;
    void SetGravity(const glm::vec3& g);
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;
    bool LayersCollide(int a, int b) const { return (collisionMatrix_[a & 31] >> (b & 31)) & 1u; }

    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                 RaycastHit* hit, QueryTriggers triggers = QueryTriggers::Ignore, const Rigidbody* ignoreBody = nullptr);
    std::vector<Collider*> OverlapSphere(const glm::vec3& centre, float radius, uint32_t layerMask,
                                         QueryTriggers triggers = QueryTriggers::Collide);

    // Share of the current fixed step that rendering is ahead of the last physics pose (0..1).
    float interpolationFactor() const;
    int stepCount() const { return stepCount_; }

    // ---- for the physics and vehicle backends ----
    btDiscreteDynamicsWorld& dynamics() { return *dynamics_; }
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c, bool deliverExits);
    void AddBody(Rigidbody& b);
    void RemoveBody(Rigidbody& b);
    void AddJoint(Joint& j);
    void RemoveJoint(Joint& j);
    // Releases the joints that hold a body (before its Bullet body is rebuilt).
    void DetachJointsOf(const Rigidbody& b);
    // Brings shapes and poses up to date (queries call it so they see new colliders).
    void SyncPending();

    // Collision groups: which kinds of objects meet which.
    static constexpr int kGroupDynamic = 1 << 0;
    static constexpr int kGroupStatic = 1 << 1;
    static constexpr int kGroupKinematic = 1 << 2;
    static constexpr int kGroupStaticTrigger = 1 << 3;
    static constexpr int kGroupBodyTrigger = 1 << 4;
    static constexpr int kSolidGroups = kGroupDynamic | kGroupStatic | kGroupKinematic;
    static constexpr int kTriggerGroups = kGroupStaticTrigger | kGroupBodyTrigger;
    static int MaskFor(int group);

    // The collider a Bullet object (and compound child index) stands for.
    static Collider* ColliderOf(const btCollisionObject* object, int childIndex);

private:
    struct Pair {
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool trigger = false;
        bool seen = false;
    };
    struct PendingEvent {
        enum Kind { TriggerEnter, TriggerExit, CollisionEnter } kind;
        uint64_t key = 0;
        Ref<Collider> a, b;
        std::vector<glm::vec4> points;  // xyz point + separation
        std::vector<glm::vec3> normals;  // normal on b pointing toward a
    };

    void PlaceCollider(Collider& c);
    void Unplace(Collider& c);
    Rigidbody* NearestBody(const Collider& c) const;
    void BuildStandaloneObject(Collider& c, Rigidbody* rider);
    void ReleaseStandaloneObject(Collider& c);
    void PrepareStep();
    void SyncColliders();
    void ReadBackBodies();
    void CollectContacts();
    void DeliverEvents();
    void Deliver(const PendingEvent& e);
    void EndPairsOf(Collider& c, bool deliverExits);
    static uint64_t PairKey(const Collider& a, const Collider& b);
    static void SendTo(GameObject& target, const PendingEvent& e, Collider& self, Collider& other, bool selfIsA);

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btOverlapFilterCallback> pairFilter_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;

    std::vector<Collider*> colliders_;
    std::vector<Collider*> unplaced_;  // registered, shape not built yet (fields may still change)
    std::vector<Rigidbody*> bodies_;
    std::vector<Joint*> joints_;
    std::unordered_map<uint64_t, Pair> pairs_;
    std::vector<PendingEvent> events_;
    uint32_t collisionMatrix_[32];
    int nextColliderId_ = 1;
    int stepCount_ = 0;
    bool collidersChanged_ = true;
    bool inStep_ = false;
};

}  // namespace furrow
