/*
 * Static access to the current world's physics. Reads look it up without creating it and fall back
 * to a plain answer, while setters create it if a world is current, so settings made before the
 * first collider or body are kept.
 */
#include "platform/physics/physics.h"

#include "platform/scene/world.h"

namespace furrow {

namespace {
// Null both when no world is current and when the current one has no physics yet.
PhysicsWorld* Existing() { return PhysicsWorld::Find(World::Current()); }
// Settings are kept by the world's physics, which they create if need be.
PhysicsWorld* Settings() {
    World* world = World::Current();
    return world ? &PhysicsWorld::Of(*world) : nullptr;
}
}  // namespace

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                      RaycastHit* hit, QueryTriggers triggers) {
    PhysicsWorld* world = Existing();
    return world && world->Raycast(origin, direction, maxDistance, layerMask, hit, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& centre, float radius, uint32_t layerMask,
                                              QueryTriggers triggers) {
    PhysicsWorld* world = Existing();
    return world ? world->OverlapSphere(centre, radius, layerMask, triggers) : std::vector<Collider*>{};
}

glm::vec3 Physics::gravity() {
    PhysicsWorld* world = Existing();
    // Same value the PhysicsWorld constructor sets, so the answer does not change once one is
    // created.
    return world ? world->gravity() : glm::vec3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(const glm::vec3& g) {
    if (PhysicsWorld* world = Settings()) world->SetGravity(g);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (PhysicsWorld* world = Settings()) world->IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    PhysicsWorld* world = Existing();
    return world && world->GetIgnoreLayerCollision(a, b);
}

}  // namespace furrow
