#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/physics_world.h"
#include "platform/physics/raycast_hit.h"

namespace furrow {

class Collider;

// Queries and settings of the current world's physics. Without a physics world (nothing
// physical exists yet) queries find nothing.
class Physics {
public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr uint32_t kDefaultRaycastLayers = 0xFFFFFFFBu;  // all but layer 2 ("Ignore Raycast")

    // Nearest solid hit along a ray; triggers are skipped unless asked for.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = 1e30f,
                        uint32_t layerMask = kDefaultRaycastLayers, RaycastHit* hit = nullptr,
                        QueryTriggers triggers = QueryTriggers::Ignore);
    // Every collider touching the sphere, triggers included unless told otherwise.
    static std::vector<Collider*> OverlapSphere(const glm::vec3& centre, float radius,
                                                uint32_t layerMask = kAllLayers,
                                                QueryTriggers triggers = QueryTriggers::Collide);

    static glm::vec3 gravity();
    static void SetGravity(const glm::vec3& g);
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
};

}  // namespace furrow
