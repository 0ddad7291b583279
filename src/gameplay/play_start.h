#pragma once
#include "gameplay/map.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace furrow {

class BasicPainting;

// What start-up leaves behind: the world it loaded (its root, record and field painter), the
// moment play began, and whether the opening sequence has run since.
class PlayStart {
public:
    Ref<Map> map;                      // the loaded world's record
    int map_id = 0;                    // number of the world scene; always 0
    Ref<GameObject> tempMap;           // the loaded world's root
    Ref<BasicPainting> basic_painting; // the world's field painter, on the map's root
    bool go = false;                   // start-up complete; the per-frame work idles before
    double initial_last_update = 0.0;  // game time at which start-up completed
    bool doneOnce = false;             // the opening sequence has run

    void Begin(double now);
    // Once, a moment (seconds of game time) after play began.
    bool OpeningDue(double now, float delay) const { return !doneOnce && now - initial_last_update > delay; }
};

}  // namespace furrow
