#include "gameplay/exit_spot.h"

#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/world.h"
#include "vehicles/vehicle.h"
#include "vehicles/vehicle_cameras.h"

namespace furrow {

namespace {
constexpr float kStep = 0.25f;            // m between the spots tried along a line
constexpr int kSideSteps = 24;            // 6 m out from the door
constexpr int kBehindSteps = 48;          // 12 m back: past the longest machine
constexpr float kGroundSearchUp = 2.5f;   // the ground is looked for from this far above the vehicle's feet...
constexpr float kGroundSearchDown = 6.0f; // ...down to this far
const glm::vec3 kUp(0.0f, 1.0f, 0.0f);

// The vehicle's heading and right on the level, so a vehicle on a slope still puts the
// driver beside it rather than into the hill.
glm::vec3 Level(const glm::vec3& v) {
    const glm::vec3 flat(v.x, 0.0f, v.z);
    return glm::dot(flat, flat) > 1e-8f ? glm::normalize(flat) : glm::vec3(0.0f, 0.0f, 1.0f);
}

// How far forward of the vehicle's origin the cab door is: level with the cockpit eye point.
float DoorAhead(const Vehicle& v) {
    const VehicleCameras* cameras = v.GetComponent<VehicleCameras>();
    const Transform* eye = cameras ? cameras->interiorCamera.get() : nullptr;
    return eye ? v.transform().InverseTransformPoint(eye->position()).z : 0.0f;
}
}  // namespace

std::optional<glm::vec3> ExitSpot::Find(const Vehicle& v) {
    const float door = DoorAhead(v);
    if (auto left = FirstFree(v, {-kStep, door}, {-kStep, 0.0f})) return left;
    if (auto behind = FirstFree(v, {0.0f, -kStep}, {0.0f, -kStep})) return behind;
    return FirstFree(v, {kStep, door}, {kStep, 0.0f});
}

std::optional<glm::vec3> ExitSpot::FirstFree(const Vehicle& v, glm::vec2 from, glm::vec2 step) {
    const glm::vec3 origin = v.transform().position();
    const glm::vec3 right = Level(v.transform().right());
    const glm::vec3 ahead = Level(v.transform().forward());
    const int steps = step.y != 0.0f ? kBehindSteps : kSideSteps;
    for (int i = 0; i < steps; ++i) {
        const glm::vec2 local = from + step * static_cast<float>(i);
        const auto feet = Ground(v, origin + right * local.x + ahead * local.y);
        if (!feet) return std::nullopt;  // no ground to stand on this way
        switch (RoomAt(v, *feet)) {
            case Room::Free: return feet;
            case Room::Blocked: return std::nullopt;  // never past a wall or another machine
            case Room::Vehicle: break;                 // still within the vehicle: further out
        }
    }
    return std::nullopt;
}

// The ground under a spot, the vehicle itself not counted (a spot under its body is still
// inside it, which the room check tells).
std::optional<glm::vec3> ExitSpot::Ground(const Vehicle& v, const glm::vec3& spot) {
    PhysicsWorld* physics = PhysicsWorld::Find(World::Current());
    if (!physics) return spot;
    RaycastHit hit;
    if (!physics->Raycast(spot + kUp * kGroundSearchUp, -kUp, kGroundSearchUp + kGroundSearchDown,
                          Physics::kDefaultRaycastLayers, &hit, QueryTriggers::Ignore, v.body())) {
        return std::nullopt;
    }
    if (hit.rigidbody()) return std::nullopt;  // on top of another machine is no place to stand
    return hit.point;
}

// A person's room, as three spheres up the capsule; the lowest clears level ground (and a
// gentle slope) by a hand's breadth, so only what stands in the way is met.
ExitSpot::Room ExitSpot::RoomAt(const Vehicle& v, const glm::vec3& feet) {
    const Rigidbody* own = v.body();
    bool inVehicle = false;
    bool blocked = false;
    for (const float height : {0.45f, 0.9f, 1.35f}) {
        const glm::vec3 centre = feet + kUp * height;
        for (Collider* c : Physics::OverlapSphere(centre, kPersonRadius, Physics::kAllLayers, QueryTriggers::Ignore)) {
            const Rigidbody* body = c->attachedRigidbody();
            (own && body == own ? inVehicle : blocked) = true;
        }
    }
    if (inVehicle) return Room::Vehicle;
    return blocked ? Room::Blocked : Room::Free;
}

}  // namespace furrow
