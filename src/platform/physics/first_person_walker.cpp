#include "platform/physics/first_person_walker.h"

#include <algorithm>
#include <cmath>

#include "platform/content/component_registry.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"

namespace furrow {

namespace {
const glm::vec3 kUp(0.0f, 1.0f, 0.0f);
constexpr float kGroundSnap = 0.3f;      // how far below the feet ground still holds the walker (m)
constexpr float kMaxSnapSpeed = 6.0f;    // m/s toward the ground while keeping to it
constexpr float kSkin = 0.05f;           // clearance of the step probes (m)
constexpr float kAirControl = 0.5f;      // share of the walking speed that steers a fall

glm::vec3 Flat(const glm::vec3& v) { return glm::vec3(v.x, 0.0f, v.z); }
}  // namespace

void FirstPersonWalker::Describe(FieldTable<FirstPersonWalker>& t) {
    t.Field("vertical", &FirstPersonWalker::vertical)
        .Field("horizontal", &FirstPersonWalker::horizontal)
        .Field("target", &FirstPersonWalker::target)
        .Field("running", &FirstPersonWalker::running)
        .Field("walkSpeed", &FirstPersonWalker::walkSpeed)
        .Field("runSpeed", &FirstPersonWalker::runSpeed)
        .Field("stepHeight", &FirstPersonWalker::stepHeight)
        .Field("maxSlope", &FirstPersonWalker::maxSlope)
        .Field("fallLimit", &FirstPersonWalker::fallLimit);
}

void FirstPersonWalker::Awake() {
    // A person stays upright whatever bumps into it; turning is the game's to do.
    if (Rigidbody* body = GetComponent<Rigidbody>()) body->SetFreezeRotation(true);
    lastGrounded_ = transform().position();
}

FirstPersonWalker::Capsule FirstPersonWalker::Shape() const {
    Capsule c;
    const glm::vec3 feet = transform().position();
    if (const CapsuleCollider* collider = GetComponent<CapsuleCollider>()) {
        c.halfHeight = collider->height * 0.5f;
        c.radius = std::min(collider->radius, c.halfHeight);
        c.centre = transform().TransformPoint(collider->center);
    } else {
        c.centre = feet + kUp * c.halfHeight;
    }
    return c;
}

glm::vec3 FirstPersonWalker::WishVelocity() const {
    const glm::vec3 ahead = Flat(transform().forward());
    const glm::vec3 right = Flat(transform().right());
    glm::vec3 wish(0.0f);
    if (glm::dot(ahead, ahead) > 1e-6f) wish += glm::normalize(ahead) * vertical;
    if (glm::dot(right, right) > 1e-6f) wish += glm::normalize(right) * horizontal;
    // Diagonals are no faster than straight ahead.
    const float length = glm::length(wish);
    if (length > 1.0f) wish /= length;
    return wish * (running ? runSpeed : walkSpeed);
}

bool FirstPersonWalker::Cast(const glm::vec3& from, const glm::vec3& direction, float distance,
                             RaycastHit* hit) const {
    PhysicsWorld* physics = PhysicsWorld::Find(World::Current());
    return physics && physics->Raycast(from, direction, distance, Physics::kDefaultRaycastLayers, hit,
                                       QueryTriggers::Ignore, GetComponent<Rigidbody>());
}

bool FirstPersonWalker::Walkable(const glm::vec3& normal) const {
    return normal.y >= std::cos(glm::radians(maxSlope)) - 1e-4f;
}

bool FirstPersonWalker::ProbeGround(const Capsule& c, RaycastHit& hit) const {
    return Cast(c.centre, -kUp, c.halfHeight + kGroundSnap, &hit) && Walkable(hit.normal);
}

void FirstPersonWalker::FixedUpdate() {
    Rigidbody* body = GetComponent<Rigidbody>();
    if (!body || body->isKinematic) return;
    if (transform().position().y < fallLimit) {
        // Fell through a gap in the world: back to solid ground rather than falling for ever.
        transform().SetPosition(lastGrounded_);
        body->SetVelocity(glm::vec3(0.0f));
        return;
    }
    const Capsule c = Shape();
    const glm::vec3 wish = WishVelocity();
    RaycastHit ground;
    grounded_ = ProbeGround(c, ground);
    if (grounded_) {
        lastGrounded_ = transform().position();
        Walk(*body, c, ground, wish);
        StepUp(c, wish);
    } else {
        Fall(*body, wish);
    }
}

void FirstPersonWalker::Walk(Rigidbody& body, const Capsule& c, const RaycastHit& ground, const glm::vec3& wish) {
    // Gravity off while standing, so a walker at rest on a slope stays where it is.
    body.useGravity = false;
    const glm::vec3 n = ground.normal;
    glm::vec3 v = wish - n * glm::dot(wish, n);  // along the ground, up or down the slope
    if (glm::dot(v, v) > 1e-8f) v = glm::normalize(v) * glm::length(wish);
    // Where the capsule's round bottom rests on ground of this slope.
    const float restDistance = (c.halfHeight - c.radius) + c.radius / std::max(n.y, 0.1f);
    const float gap = ground.distance - restDistance;
    const float dt = std::max(Time::fixedDeltaTime, 1e-4f);
    v.y += std::clamp(-gap / dt, -kMaxSnapSpeed, 0.0f);
    body.SetVelocity(v);
}

void FirstPersonWalker::Fall(Rigidbody& body, const glm::vec3& wish) {
    body.useGravity = true;
    const glm::vec3 now = body.velocity();
    const glm::vec3 steer = wish * kAirControl;
    body.SetVelocity(glm::vec3(steer.x, now.y, steer.z));
}

// A kerb, a doorstep or a low ledge in the way: lift the walker onto it when it is low
// enough, walkable on top and there is room above it.
void FirstPersonWalker::StepUp(const Capsule& c, const glm::vec3& wish) {
    if (glm::dot(wish, wish) < 1e-6f || stepHeight <= 0.0f) return;
    const glm::vec3 dir = glm::normalize(Flat(wish));
    const glm::vec3 feet = c.centre - kUp * c.halfHeight;
    const float reach = c.radius + 0.1f + glm::length(wish) * Time::fixedDeltaTime;
    RaycastHit blocked;
    if (!Cast(feet + kUp * kSkin, dir, reach, &blocked) || Walkable(blocked.normal)) return;
    if (Cast(feet + kUp * (stepHeight + kSkin), dir, reach, nullptr)) return;  // a wall, not a step
    RaycastHit top;
    const glm::vec3 above = feet + dir * reach + kUp * (stepHeight + kSkin);
    if (!Cast(above, -kUp, stepHeight + kSkin, &top) || !Walkable(top.normal)) return;
    const float rise = top.point.y - feet.y;
    if (rise <= 0.0f || rise > stepHeight) return;
    if (Cast(c.centre, kUp, c.halfHeight + rise, nullptr)) return;  // no headroom
    transform().SetPosition(transform().position() + kUp * (rise + 0.01f));
}

FURROW_REGISTER_COMPONENT(FirstPersonWalker)

}  // namespace furrow
