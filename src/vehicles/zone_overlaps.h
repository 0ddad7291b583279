#pragma once
#include <vector>

#include "platform/scene/ref.h"

namespace furrow {

class Collider;

// A machine is made of several colliders, and each of them reports its own entry into a
// zone and its own exit from it. This counts them per zone, so the machine acts once when
// its first collider enters and once when its last one leaves.
class ZoneOverlaps {
public:
    // True when this is the machine's first collider in the zone.
    bool Enter(const Collider& zone);
    // True when this was its last one.
    bool Exit(const Collider& zone);
    // Any of the machine's colliders is in the zone.
    bool Inside(const Collider& zone) const;

private:
    struct Entry {
        Ref<const Collider> zone;
        int count = 0;
    };
    Entry* Find(const Collider& zone);
    std::vector<Entry> entries_;
};

}  // namespace furrow
