/*
 * Writes the map's selling points and the tagged zones of the current world into the state dump,
 * and tells whether a tag is one of those zone tags; both uses read the same tag table.
 */
#include "gameplay/world_points.h"

#include <array>
#include <string_view>

#include "gameplay/map.h"
#include "platform/scene/world.h"

namespace furrow {

namespace {
constexpr std::array<std::string_view, 7> kPointTags{"point_gas",  "point_animals", "point_wood", "point_hay",
                                                     "point_sell", "point_sell_wood", "Water"};
}  // namespace

bool WorldPoints::IsPointTag(const std::string& tag) {
    for (std::string_view t : kPointTags) {
        if (tag == t) return true;
    }
    return false;
}

void WorldPoints::WriteState(DumpValue& game, const Map* map) {
    DumpValue sellpoints = DumpValue::List();
    if (map) {
        for (const Ref<Transform>& point : map->sellpoints) {
            if (const Transform* p = point.get()) sellpoints.Push(p->position());
        }
    }
    // Written even without a map, so a reader of the dump finds an empty list rather than a
    // missing key.
    game["sellpoints"] = std::move(sellpoints);
    DumpValue points = DumpValue::List();
    if (const World* world = World::Current()) {
        // Entries come out grouped by tag in the table's order, so reordering the table reorders
        // the dump.
        for (std::string_view tag : kPointTags) {
            for (const GameObject* zone : world->FindGameObjectsWithTag(std::string(tag))) {
                DumpValue entry = DumpValue::Object();
                entry["tag"] = zone->tag();
                entry["position"] = zone->transform().position();
                points.Push(std::move(entry));
            }
        }
    }
    game["points"] = std::move(points);
}

}  // namespace furrow
