#pragma once
#include <optional>

#include <glm/glm.hpp>

#include "platform/scene/component.h"

namespace furrow {

// Something the tutorial points the minimap at. Machines are found by catalogue id, never by
// their place in the fleet's lists: a restored fleet comes back in catalogue order, and a
// smaller one would have no such place.
struct TutorialTarget {
    enum class Kind { None, Machine, Field, Combine, SellPoint };
    Kind kind = Kind::None;
    int id = 0;  // Machine: catalogue id; Field: farm id; SellPoint: its place in the world's list
};

// Where the tutorial's targets are in the running game: the towed machines, the fields, the
// combine and the sale points belong to the game's own parts, which provide this.
class TutorialTargets : public Component {
public:
    // The target's position now, or nothing when the game has no such thing (a machine sold
    // or never bought, a world without that field).
    virtual std::optional<glm::vec3> Locate(const TutorialTarget& target) const = 0;
};

}  // namespace furrow
