/*
 * Keeps one counted entry per zone, matched by the collider's address, until the count falls to
 * zero or an Enter finds the zone gone.
 */
#include "vehicles/zone_overlaps.h"

#include <algorithm>

#include "platform/physics/collider.h"

namespace furrow {

ZoneOverlaps::Entry* ZoneOverlaps::Find(const Collider& zone) {
    for (Entry& e : entries_) {
        if (e.zone.get() == &zone) return &e;
    }
    return nullptr;
}

bool ZoneOverlaps::Enter(const Collider& zone) {
    // Zones that are gone leave nothing behind.
    std::erase_if(entries_, [](const Entry& e) { return !e.zone; });
    if (Entry* e = Find(zone)) return ++e->count == 1;
    entries_.push_back(Entry{&zone, 1});
    return true;
}

bool ZoneOverlaps::Exit(const Collider& zone) {
    Entry* e = Find(zone);
    // An exit with no recorded entry is ignored, so counts never go negative.
    if (!e) return false;
    // With two colliders inside, the first exit leaves 1 and returns false; the second reaches 0
    // and returns true.
    if (--e->count > 0) return false;
    std::erase_if(entries_, [&](const Entry& x) { return x.zone.get() == &zone; });
    return true;
}

bool ZoneOverlaps::Inside(const Collider& zone) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.zone.get() == &zone; });
}

}  // namespace furrow
