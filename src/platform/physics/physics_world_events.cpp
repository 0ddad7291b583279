// Trigger and collision events: contact pairs are read from Bullet's manifolds after each
// step and compared with the pairs of the step before.
#include <btBulletDynamicsCommon.h>

#include "platform/physics/bullet_convert.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"

namespace furrow {

namespace {
// A new pair starts when shapes overlap (triggers) or touch within a few millimetres
// (solids); it lasts while Bullet keeps any contact point for it, which gives hysteresis.
constexpr float kTriggerEnterDistance = 0.0f;
constexpr float kSolidEnterDistance = 0.01f;
}  // namespace

// Gives a pair one key whichever way round its colliders arrive: the smaller id fills the low 32
// bits, the larger the high 32. Ids 7 and 3 give (7 << 32) | 3 = 30064771075 in both orders. This
// holds only while ids are unique.
uint64_t PhysicsWorld::PairKey(const Collider& a, const Collider& b) {
    const uint64_t lo = static_cast<uint32_t>(std::min(a.id_, b.id_));
    const uint64_t hi = static_cast<uint32_t>(std::max(a.id_, b.id_));
    return (hi << 32) | lo;
}

// Updates pairs_ in three passes: clear the marks, mark or create a pair for each contact point,
// then end the pairs left unmarked. Events are only queued here, so no callback runs while the
// manifolds and the map are being walked.
void PhysicsWorld::CollectContacts() {
    for (auto& [key, pair] : pairs_) pair.seen = false;
    // Holds indices into events_, not pointers, because push_back may move the events.
    std::unordered_map<uint64_t, size_t> newEvents;
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int count = m->getNumContacts();
        // A manifold can outlive its last contact point. Skipping it leaves the pair unmarked, so
        // the last pass ends it.
        if (count == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        const bool trigger = !o0->hasContactResponse() || !o1->hasContactResponse();
        for (int k = 0; k < count; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            // Looked up per point, since one manifold between compound bodies can cover several
            // collider pairs.
            Collider* c0 = ColliderOf(o0, pt.m_index0);
            Collider* c1 = ColliderOf(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const uint64_t key = PairKey(*c0, *c1);
            // Distance isn't tested for a known pair, so any remaining point keeps it alive.
            // Points are added to an event only if the pair began in this same scan.
            if (auto it = pairs_.find(key); it != pairs_.end()) {
                it->second.seen = true;
                if (auto e = newEvents.find(key); e != newEvents.end() && !trigger) {
                    PendingEvent& ev = events_[e->second];
                    // The first point fixed which collider is a. Another manifold may list the two
                    // the other way round, and its normal is then flipped to keep pointing from b
                    // toward a.
                    const bool aIs0 = ev.a.get() == c0;
                    ev.points.push_back(glm::vec4(bullet::ToGlm((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f),
                                                  pt.getDistance()));
                    const glm::vec3 n = bullet::ToGlm(pt.m_normalWorldOnB);
                    ev.normals.push_back(aIs0 ? n : -n);
                }
                continue;
            }
            // Applies to new pairs only: a solid point with a gap of 0.015 starts nothing, yet
            // keeps an existing pair going.
            if (pt.getDistance() > (trigger ? kTriggerEnterDistance : kSolidEnterDistance)) continue;
            pairs_[key] = Pair{c0, c1, trigger, true};
            // Each pair counts once on both colliders. Every erase must take both counts down
            // again, or the early return in EndPairsOf goes wrong.
            ++c0->pairCount_;
            ++c1->pairCount_;
            PendingEvent ev{trigger ? PendingEvent::TriggerEnter : PendingEvent::CollisionEnter, key, c0, c1, {}, {}};
            if (!trigger) {
                ev.points.push_back(glm::vec4(bullet::ToGlm((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f),
                                              pt.getDistance()));
                ev.normals.push_back(bullet::ToGlm(pt.m_normalWorldOnB));
            }
            newEvents[key] = events_.size();
            events_.push_back(std::move(ev));
        }
    }
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        Pair& p = it->second;
        --p.a->pairCount_;
        --p.b->pairCount_;
        // Built before the erase, because p refers into the map entry. Solid pairs end without an
        // event.
        if (p.trigger) events_.push_back(PendingEvent{PendingEvent::TriggerExit, it->first, p.a, p.b, {}, {}});
        it = pairs_.erase(it);
    }
}

// Ends the pairs of one collider outside the normal scan. Exits are collected first and delivered
// after the loop, since a callback may change pairs_ and invalidate the iterator.
void PhysicsWorld::EndPairsOf(Collider& c, bool deliverExits) {
    if (c.pairCount_ <= 0) return;
    std::vector<PendingEvent> exits;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        Pair& p = it->second;
        if (p.a != &c && p.b != &c) {
            ++it;
            continue;
        }
        --p.a->pairCount_;
        --p.b->pairCount_;
        if (p.trigger && deliverExits) exits.push_back(PendingEvent{PendingEvent::TriggerExit, it->first, p.a, p.b, {}, {}});
        it = pairs_.erase(it);
    }
    for (const PendingEvent& e : exits) Deliver(e);
}

void PhysicsWorld::DeliverEvents() {
    // The queue is moved to a local, so events queued by a callback wait for the next delivery and
    // can't disturb this loop.
    std::vector<PendingEvent> events = std::move(events_);
    events_.clear();
    for (const PendingEvent& e : events) Deliver(e);
}

// Exits skip the pair lookup, because their pair is erased before they are delivered.
void PhysicsWorld::Deliver(const PendingEvent& e) {
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    if (!a || !b) return;
    // An enter whose pair already ended (a callback disabled one side) is dropped with it.
    if (e.kind != PendingEvent::TriggerExit && pairs_.find(e.key) == pairs_.end()) return;
    // Tells the collider's own object first, then the object of its body if that is a different
    // one. The comparison keeps a collider on the body's own object from being told twice.
    auto sendBoth = [&](Collider& self, Collider& other, bool selfIsA) {
        GameObject* own = self.gameObject();
        SendTo(*own, e, self, other, selfIsA);
        if (Rigidbody* body = self.attachedRigidbody(); body && body->gameObject() != own) {
            SendTo(*body->gameObject(), e, self, other, selfIsA);
        }
    };
    sendBoth(*a, *b, true);
    // The refs are read again, since callbacks on the first side may have destroyed a collider.
    if (e.b.get() && e.a.get()) sendBoth(*b, *a, false);
}

void PhysicsWorld::SendTo(GameObject& target, const PendingEvent& e, Collider& self, Collider& other, bool selfIsA) {
    // Index loop: a callback may add components to the object.
    const auto& components = target.components();
    if (e.kind == PendingEvent::TriggerEnter) {
        for (size_t i = 0; i < components.size(); ++i) components[i]->OnTriggerEnter(other);
        return;
    }
    if (e.kind == PendingEvent::TriggerExit) {
        for (size_t i = 0; i < components.size(); ++i) components[i]->OnTriggerExit(other);
        return;
    }
    Collision collision;
    collision.collider = &other;
    collision.rigidbody = other.attachedRigidbody();
    const Rigidbody* selfBody = self.attachedRigidbody();
    const Rigidbody* otherBody = other.attachedRigidbody();
    // A side without a body counts as standing still. With self at (3,0,0) against such a side the
    // result is (3,0,0); the other side is told (-3,0,0).
    const glm::vec3 vSelf = selfBody ? selfBody->velocityBeforeStep_ : glm::vec3(0.0f);
    const glm::vec3 vOther = otherBody ? otherBody->velocityBeforeStep_ : glm::vec3(0.0f);
    collision.relativeVelocity = vSelf - vOther;
    for (size_t i = 0; i < e.points.size(); ++i) {
        // Stored normals point toward a, so they are negated for b and each receiver sees normals
        // pointing toward itself.
        collision.contacts.push_back(ContactPoint{glm::vec3(e.points[i]), selfIsA ? e.normals[i] : -e.normals[i], e.points[i].w});
    }
    for (size_t i = 0; i < components.size(); ++i) components[i]->OnCollisionEnter(collision);
}

}  // namespace furrow
