/*
 * Runs Bullet for one world and keeps its objects matched to colliders, bodies and joints.
 * Triggers and colliders without a body get their own collision object; a solid collider under a
 * body becomes part of that body's compound. New colliders wait in a queue until they are placed.
 * PhysicsStep brings pending changes into Bullet, steps it, writes poses back to Transforms, then
 * collects contacts and delivers events. Between steps, LateFrame shows blended poses and
 * PollInput restores the simulated ones. Bullet holds raw pointers, so objects must leave its
 * world before they are freed.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/bullet_convert.h"
#include "platform/physics/collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"

namespace furrow {

using bullet::ToBt;

namespace {
// The user index tells which type the untyped user pointer holds, so it must be checked before the
// pointer is cast.
constexpr int kColliderTag = 1;
constexpr int kBodyTag = 2;

Rigidbody* OwnerBody(const btCollisionObject* o) {
    if (o->getUserIndex() == kBodyTag) return static_cast<Rigidbody*>(o->getUserPointer());
    if (o->getUserIndex() == kColliderTag) return static_cast<Collider*>(o->getUserPointer())->attachedRigidbody();
    return nullptr;
}

const GameObject* LayerObject(const btCollisionObject* o) {
    if (o->getUserIndex() == kBodyTag) return static_cast<Rigidbody*>(o->getUserPointer())->gameObject();
    if (o->getUserIndex() == kColliderTag) return static_cast<Collider*>(o->getUserPointer())->gameObject();
    return nullptr;
}

// Pairs that may meet at all: not two parts of one body, and layers that collide.
bool MayMeet(const PhysicsWorld& world, const btCollisionObject* a, const btCollisionObject* b) {
    const Rigidbody* ownerA = OwnerBody(a);
    // The null test matters: two static colliders both have no owner and must not count as parts
    // of one body.
    if (ownerA && ownerA == OwnerBody(b)) return false;
    const GameObject* la = LayerObject(a);
    const GameObject* lb = LayerObject(b);
    return !la || !lb || world.LayersCollide(la->layer(), lb->layer());
}

// Decides in the broadphase which pairs exist. An installed callback replaces Bullet's own group
// and mask test, so that test is repeated here before the layers are compared.
class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsWorld& world) : world_(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) {
            return false;
        }
        return MayMeet(world_, static_cast<btCollisionObject*>(p0->m_clientObject),
                       static_cast<btCollisionObject*>(p1->m_clientObject));
    }

private:
    const PhysicsWorld& world_;
};

// Checks layers again every step (an object may change layer while a pair exists) and keeps
// trigger pairs alive while nothing moves, so a sleeping body stays inside its trigger.
class Dispatcher : public btCollisionDispatcher {
public:
    Dispatcher(btCollisionConfiguration* configuration, const PhysicsWorld& world)
        : btCollisionDispatcher(configuration), world_(world) {}
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (!MayMeet(world_, a, b)) return false;
        if (!a->checkCollideWith(b) || !b->checkCollideWith(a)) return false;  // jointed pairs
        // Trigger pairs go on even when both sides sleep; solid pairs need at least one active
        // object.
        if (!a->hasContactResponse() || !b->hasContactResponse()) return true;
        return a->isActive() || b->isActive();
    }

private:
    const PhysicsWorld& world_;
};
}  // namespace

PhysicsWorld::PhysicsWorld() {
    // One row per layer and one bit per other layer, all set: every pair of layers collides until
    // told otherwise.
    for (uint32_t& row : collisionMatrix_) row = 0xFFFFFFFFu;
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<Dispatcher>(configuration_.get(), *this);
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    pairFilter_ = std::make_unique<PairFilter>(*this);
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(pairFilter_.get());
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                          configuration_.get());
    dynamics_->setGravity(btVector3(0, -9.81f, 0));
    // Static geometry is placed by hand when it moves; only moving things refresh their boxes.
    dynamics_->setForceUpdateAllAabbs(false);
    dynamics_->getSolverInfo().m_numIterations = 10;
    dynamics_->getSolverInfo().m_splitImpulse = 1;
}

PhysicsWorld::~PhysicsWorld() {
    // Components outlive their world at shutdown: hand every Bullet object back first.
    for (Joint* j : std::vector<Joint*>(joints_)) RemoveJoint(*j);
    // The lists are copied because each removal erases from the original. Colliders go before
    // bodies, or RemoveBody would place every orphan again as a standalone object.
    for (Collider* c : std::vector<Collider*>(colliders_)) RemoveCollider(*c, false);
    for (Rigidbody* b : std::vector<Rigidbody*>(bodies_)) RemoveBody(*b);
}

PhysicsWorld* PhysicsWorld::Find(World* world) { return world ? world->GetSystem<PhysicsWorld>() : nullptr; }

PhysicsWorld& PhysicsWorld::Of(World& world) {
    if (PhysicsWorld* existing = world.GetSystem<PhysicsWorld>()) return *existing;
    return *world.AddSystem(std::make_unique<PhysicsWorld>());
}

// PairFilter wants each side's mask to hold the other's group, so a pair must be allowed in both
// cases here. The static and static-trigger masks name neither static group, which keeps unmoving
// things from pairing with each other. An unknown group gets 0 and meets nothing.
int PhysicsWorld::MaskFor(int group) {
    switch (group) {
        case kGroupDynamic: return kSolidGroups | kTriggerGroups;
        case kGroupStatic: return kGroupDynamic | kGroupBodyTrigger;
        case kGroupKinematic: return kGroupDynamic | kTriggerGroups;
        case kGroupStaticTrigger: return kGroupDynamic | kGroupKinematic | kGroupBodyTrigger;
        case kGroupBodyTrigger: return kSolidGroups | kTriggerGroups;
        default: return 0;
    }
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) {
    if (!object) return nullptr;
    if (object->getUserIndex() == kColliderTag) return static_cast<Collider*>(object->getUserPointer());
    if (object->getUserIndex() != kBodyTag) return nullptr;
    const auto* body = static_cast<const Rigidbody*>(object->getUserPointer());
    const auto& parts = body->parts();
    if (childIndex >= 0 && childIndex < static_cast<int>(parts.size()) && parts[childIndex]) return parts[childIndex];
    // Reached when the child index is out of range or its slot was emptied by Unplace: the first
    // remaining part stands in for the body.
    for (Collider* part : parts) {
        if (part) return part;
    }
    return nullptr;
}

// ---------------------------------------------------------------- settings

glm::vec3 PhysicsWorld::gravity() const { return bullet::ToGlm(dynamics_->getGravity()); }

void PhysicsWorld::SetGravity(const glm::vec3& g) {
    dynamics_->setGravity(ToBt(g));
    // Each Bullet body keeps its own gravity, and Bullet's world setter passes a new value only to
    // those awake. This loop reaches the sleeping ones too.
    for (Rigidbody* b : bodies_) {
        if (b->nativeBody() && b->useGravity && !b->isKinematic) b->nativeBody()->setGravity(ToBt(g));
    }
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    // Keeps the shifts within 32 bits, so layer 32 wraps to 0.
    a &= 31;
    b &= 31;
    if (ignore) {
        // Both rows change so the matrix stays symmetric: ignoring 3 and 5 clears bit 5 of row 3
        // and bit 3 of row 5.
        collisionMatrix_[a] &= ~(1u << b);
        collisionMatrix_[b] &= ~(1u << a);
    } else {
        collisionMatrix_[a] |= 1u << b;
        collisionMatrix_[b] |= 1u << a;
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const { return !LayersCollide(a, b); }

// How far the frame lies between the last two steps: 0.005 s gathered with a step of 0.02 s gives
// 0.25. Without a valid step it is 1, the latest pose.
float PhysicsWorld::interpolationFactor() const {
    const float step = Time::fixedDeltaTime;
    if (step <= 0.0f) return 1.0f;
    const World* world = World::Current();
    const double gathered = world ? world->fixedAccumulator() : 0.0;
    return std::clamp(static_cast<float>(gathered / step), 0.0f, 1.0f);
}

// ---------------------------------------------------------------- registration

Rigidbody* PhysicsWorld::NearestBody(const Collider& c) const {
    // The search starts at the collider's own object and goes up. Bodies not registered with this
    // world are passed over, so a collider can end up on one further up.
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        for (Rigidbody* rb : t->gameObject()->GetComponents<Rigidbody>()) {
            if (rb->world_ == this) return rb;
        }
    }
    return nullptr;
}

void PhysicsWorld::AddCollider(Collider& c) {
    if (c.world_) return;
    c.world_ = this;
    c.id_ = nextColliderId_++;
    colliders_.push_back(&c);
    // Built at the next step or query: the creator usually sets sizes right after adding.
    unplaced_.push_back(&c);
}

void PhysicsWorld::RemoveCollider(Collider& c, bool deliverExits) {
    if (c.world_ != this) return;
    EndPairsOf(c, deliverExits);
    Unplace(c);
    std::erase(colliders_, &c);
    // A collider may be removed while it still waits; left in the queue, it would be placed by the
    // next SyncPending.
    std::erase(unplaced_, &c);
    c.world_ = nullptr;
}

// Undoes the old placement first, so it serves both new colliders and those that change kind or
// owner. Triggers stay out of the compound because Bullet's no-response flag applies to a whole
// collision object, not to one child shape.
void PhysicsWorld::PlaceCollider(Collider& c) {
    Unplace(c);
    Rigidbody* body = NearestBody(c);
    if (c.isTrigger || !body) {
        BuildStandaloneObject(c, body);
        return;
    }
    c.body_ = body;
    c.builtTrigger_ = false;
    c.childIndex_ = -1;
    body->parts_.push_back(&c);
    // Only marks the body, so several colliders placed together can share one rebuild.
    body->shapeDirty_ = true;
}

void PhysicsWorld::Unplace(Collider& c) {
    if (c.object_) {
        ReleaseStandaloneObject(c);
    } else if (Rigidbody* body = c.body_) {
        auto it = std::find(body->parts_.begin(), body->parts_.end(), &c);
        // The slot is emptied rather than erased, so the other parts keep their index.
        if (it != body->parts_.end()) {
            *it = nullptr;
            // The compound still points at this shape: rebuild before the shape goes.
            body->RebuildShape();
        }
    }
    // Freed only now, after the collision object or compound that pointed at it has let go.
    c.shape_.reset();
    c.body_ = nullptr;
    c.childIndex_ = -1;
}

void PhysicsWorld::BuildStandaloneObject(Collider& c, Rigidbody* rider) {
    // A mirrored object has negative scale, but a shape needs positive sizes.
    const glm::vec3 scale = glm::abs(c.transform().lossyScale());
    c.shape_ = c.CreateShape(scale, rider != nullptr);
    c.shape_->setUserPointer(&c);
    // Together these record what the shape was built from; SyncColliders compares them with the
    // current values to find edits.
    c.builtKey_ = c.shapeKey();
    c.builtScale_ = scale;
    c.builtCenter_ = c.center;
    c.builtTrigger_ = c.isTrigger;
    c.body_ = rider;
    c.object_ = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *c.object_;
    o.setCollisionShape(c.shape_.get());
    o.setUserPointer(&c);
    o.setUserIndex(kColliderTag);
    o.setFriction(c.friction);
    o.setRestitution(c.bounciness);
    int flags = c.isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    // A trigger on a body is carried along by SyncColliders, not simulated, so it is kinematic and
    // kept awake. Without a body the object is static and marked asleep, so it does not keep solid
    // pairs active by itself.
    if (rider) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        o.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        o.forceActivationState(ISLAND_SLEEPING);
    }
    o.setCollisionFlags(flags);
    c.ShapeWorldPose(c.placedPosition_, c.placedRotation_);
    o.setWorldTransform(ToBt(c.placedPosition_, c.placedRotation_));
    const int group = c.isTrigger ? (rider ? kGroupBodyTrigger : kGroupStaticTrigger) : kGroupStatic;
    // Comes last because Bullet computes the bounding box on adding, from the shape and transform
    // set above.
    dynamics_->addCollisionObject(&o, group, MaskFor(group));
}

void PhysicsWorld::ReleaseStandaloneObject(Collider& c) {
    dynamics_->removeCollisionObject(c.object_.get());
    c.object_.reset();
}

void PhysicsWorld::AddBody(Rigidbody& b) {
    if (b.world_) return;
    b.world_ = this;
    bodies_.push_back(&b);
    b.CreateNative();
    dynamics_->addRigidBody(b.body_.get(), b.CollisionGroup(), MaskFor(b.CollisionGroup()));
    // Colliders already registered below this body now belong to it.
    for (Collider* c : b.gameObject()->GetComponentsInChildren<Collider>()) {
        // Waiting colliders are skipped, since SyncPending will place them and find this body
        // then. The NearestBody test leaves alone those that belong to another body further down.
        const bool waiting = std::find(unplaced_.begin(), unplaced_.end(), c) != unplaced_.end();
        if (c->world_ == this && !waiting && NearestBody(*c) == &b) PlaceCollider(*c);
    }
    b.shapeDirty_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody& b) {
    if (b.world_ != this) return;
    // Constraints refer to the native body, so they go before it does.
    DetachJointsOf(b);
    if (b.body_ && b.body_->isInWorld()) dynamics_->removeRigidBody(b.body_.get());
    std::erase(bodies_, &b);
    // Must be cleared before the orphans are placed again: NearestBody then passes over this body,
    // and they join one further up or stand alone.
    b.world_ = nullptr;
    std::vector<Collider*> orphans;
    for (Collider* part : b.parts_) {
        if (part) orphans.push_back(part);
    }
    b.parts_.clear();
    // Triggers riding on the body are not among its parts and are found only through body_.
    for (Collider* c : colliders_) {
        if (c->object_ && c->body_ == &b) orphans.push_back(c);
    }
    for (Collider* c : orphans) {
        if (c->object_) ReleaseStandaloneObject(*c);
        c->body_ = nullptr;
        c->childIndex_ = -1;
        // A collider that is going away anyway waits for its own OnDisable.
        if (!c->gameObject()->destroyPending()) PlaceCollider(*c);
    }
    b.body_.reset();
    b.compound_.reset();
    // Orphans that were not placed again still hold their old shape, which can go now that the
    // compound pointing at it is gone.
    for (Collider* c : orphans) {
        if (!c->object_ && !c->body_) c->shape_.reset();
    }
}

void PhysicsWorld::AddJoint(Joint& j) {
    if (std::find(joints_.begin(), joints_.end(), &j) == joints_.end()) joints_.push_back(&j);
}

void PhysicsWorld::RemoveJoint(Joint& j) {
    // Detach needs world_ to take the constraint out of Bullet, so world_ is cleared afterwards.
    j.Detach();
    std::erase(joints_, &j);
    j.world_ = nullptr;
}

// The joints stay registered, so a later Sync can attach them again once both bodies are
// registered.
void PhysicsWorld::DetachJointsOf(const Rigidbody& b) {
    for (Joint* j : joints_) {
        if (j->attachedOwn_.get() == &b || j->attachedOther_.get() == &b) j->Detach();
    }
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::PollInput() {
    // Back to the simulated pose before anything of this frame reads or writes it, except
    // where the last frame moved a Transform: that body starts this frame at its new place,
    // so forces computed before the next step push it from there.
    for (Rigidbody* b : bodies_) {
        if (b->TransformMovedExternally()) {
            b->AdoptMovedTransform();
        } else if (!b->appliedKinematic_ && b->interpolate) {
            // Other bodies need no restoring, as LateFrame writes blended poses only to
            // interpolated, non-kinematic ones.
            b->WriteTransform(b->position_, b->rotation_);
        }
    }
}

void PhysicsWorld::SyncColliders() {
    for (Collider* c : colliders_) {
        const glm::vec3 scale = glm::abs(c->transform().lossyScale());
        const bool reshaped = c->builtKey_ != c->shapeKey() || c->builtScale_ != scale || c->builtCenter_ != c->center;
        // A changed trigger flag moves the collider between standalone object and body part, so it
        // is placed anew whatever its shape.
        if (c->isTrigger != c->builtTrigger_ || (c->object_ && reshaped)) {
            PlaceCollider(*c);
            continue;
        }
        if (!c->object_) {
            // A part's shape sits inside the compound, so the whole body is marked, and
            // PrepareStep rebuilds it right after this pass.
            if (reshaped && c->body_) c->body_->shapeDirty_ = true;
            continue;
        }
        glm::vec3 p;
        glm::quat q;
        c->ShapeWorldPose(p, q);
        if (p == c->placedPosition_ && q == c->placedRotation_) continue;
        c->placedPosition_ = p;
        c->placedRotation_ = q;
        c->object_->setWorldTransform(ToBt(p, q));
        // Forced box updates are off, so without this the broadphase would keep looking for a
        // moved static object at its old place.
        dynamics_->updateSingleAabb(c->object_.get());
    }
}

// The order matters: placing and editing colliders can mark body shapes as dirty, so rebuilding
// follows. Joints sync last because they take their frames from the bodies' final poses and
// centres of mass.
void PhysicsWorld::PrepareStep() {
    SyncPending();
    for (Rigidbody* b : bodies_) {
        if (b->PropertiesChanged()) b->ApplyProperties();
    }
    SyncColliders();
    for (Rigidbody* b : bodies_) {
        if (b->shapeDirty_) b->RebuildShape();
        btRigidBody& body = *b->body_;
        if (b->appliedKinematic_) {
            // The target stays set through the step for kinematic bodies, so that ReadBackBodies
            // knows to write the pose to the Transform.
            if (b->hasMoveTarget_) {
                b->position_ = b->movePosition_;
                b->rotation_ = b->moveRotation_;
                body.setWorldTransform(ToBt(b->position_ + b->rotation_ * b->appliedCom_, b->rotation_));
            } else {
                b->FollowTransform();
            }
        } else if (b->hasMoveTarget_) {
            b->position_ = b->movePosition_;
            b->rotation_ = b->moveRotation_;
            // Bullet's pose is that of the centre of mass. Unrotated at (0,1,0) with an offset of
            // (0,-0.5,0), the body goes to (0,0.5,0).
            body.setCenterOfMassTransform(ToBt(b->position_ + b->rotation_ * b->appliedCom_, b->rotation_));
            body.activate(true);
            b->hasMoveTarget_ = false;
        }
        // The step changes the velocity, so the value from before it is kept here.
        b->velocityBeforeStep_ = bullet::ToGlm(body.getLinearVelocity());
    }
    for (Joint* j : std::vector<Joint*>(joints_)) j->Sync();
}

void PhysicsWorld::SyncPending() {
    // Shapes and placements must not change while Bullet steps or while contacts are being
    // collected.
    if (inStep_) return;
    const std::vector<Collider*> waiting = std::move(unplaced_);
    unplaced_.clear();
    for (Collider* c : waiting) PlaceCollider(*c);
    for (Rigidbody* b : bodies_) {
        b->AdoptMovedTransform();
        if (b->shapeDirty_) b->RebuildShape();
    }
}

void PhysicsWorld::ReadBackBodies() {
    for (Rigidbody* b : bodies_) {
        if (b->appliedKinematic_) {
            if (b->hasMoveTarget_) b->WriteTransform(b->position_, b->rotation_);
            b->hasMoveTarget_ = false;
            // Equal previous and current poses leave nothing to blend for a kinematic body.
            b->previousPosition_ = b->position_;
            b->previousRotation_ = b->rotation_;
            continue;
        }
        b->StoreStepPose();
        b->WriteTransform(b->position_, b->rotation_);
    }
}

void PhysicsWorld::PhysicsStep(float dt) {
    if (dt <= 0.0f) return;
    PrepareStep();
    inStep_ = true;
    // Zero substeps makes Bullet advance by exactly dt in a single step, without its own time
    // accumulator.
    dynamics_->stepSimulation(dt, 0, dt);
    ReadBackBodies();
    ++stepCount_;
    CollectContacts();
    // Cleared before events go out, so that SyncPending works again if a handler leads to it.
    inStep_ = false;
    DeliverEvents();
}

void PhysicsWorld::LateFrame() {
    const float a = interpolationFactor();
    for (Rigidbody* b : bodies_) {
        // A Transform moved since the last write is left alone; blending would overwrite the move
        // before PollInput can adopt it.
        if (b->appliedKinematic_ || !b->interpolate || b->TransformMovedExternally()) continue;
        // With a factor of 0.25, a body that went from 2.0 to 2.4 is shown at 2.1.
        b->WriteTransform(glm::mix(b->previousPosition_, b->position_, a),
                          glm::slerp(b->previousRotation_, b->rotation_, a));
    }
}

}  // namespace furrow
