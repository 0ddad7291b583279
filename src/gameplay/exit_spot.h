#pragma once
#include <optional>

#include <glm/glm.hpp>

namespace furrow {

class Vehicle;

// Where the driver stands after getting out: on the ground beside the driver's door (the
// vehicle's left, level with the cab), just clear of the vehicle's body; when something stands
// there (a wall, another machine), behind the vehicle, then beside the other door. The spot is
// worked out in the vehicle's own frame, so it is the same whichever way the vehicle faces,
// and checked with an overlap query for a person's room. None when the vehicle is hemmed in.
class ExitSpot {
public:
    static std::optional<glm::vec3> Find(const Vehicle& v);

    static constexpr float kPersonRadius = 0.3f;  // m, the walker's capsule

private:
    enum class Room { Vehicle, Blocked, Free };
    // Walks outward from the vehicle along a line of its own frame until the person has room.
    static std::optional<glm::vec3> FirstFree(const Vehicle& v, glm::vec2 from, glm::vec2 step);
    static std::optional<glm::vec3> Ground(const Vehicle& v, const glm::vec3& above);
    static Room RoomAt(const Vehicle& v, const glm::vec3& feet);
};

}  // namespace furrow
