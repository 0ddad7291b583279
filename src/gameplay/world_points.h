#pragma once
#include <string>

#include "platform/app/dump_value.h"

namespace furrow {

class Map;

// The places of the world a machine drives to, as a state dump lists them: the map's sale
// points in order, and every zone with a rule of its own (fuel, animals, wood, hay, sale,
// wood sale, water) by tag and position.
class WorldPoints {
public:
    // The tags of those zones.
    static bool IsPointTag(const std::string& tag);
    // Writes `sellpoints` and `points` into the dump's game object.
    static void WriteState(DumpValue& game, const Map* map);
};

}  // namespace furrow
