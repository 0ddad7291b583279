#pragma once
#include "platform/scene/component.h"

namespace furrow {

// Someone on foot a vehicle can run into: a walker of the town's pavements (on the struck
// object itself, tagged "TrafficHuman") or the walker of a pedestrian crossing (on the
// crossing, the parent of the struck object, tagged "HumanTrecere"). Struck, the walker falls.
class StrikeTarget : public Component {
public:
    virtual void Hit() = 0;
};

}  // namespace furrow
