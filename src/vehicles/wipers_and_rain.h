#pragma once
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace furrow {

class Animator;

// The weather on a vehicle: its wipers, and the rain effect of its own that is put away when
// the rain stops (on the devices strong enough to show it).
class WipersAndRain {
public:
    // ---- content ----
    Ref<Animator> wipers_anim;
    Ref<GameObject> hd_weather_system;

    // ---- state ----
    bool wipers_on = false;
    bool raining = false, start_rain = false, stop_rain = false;  // the rain's edges

    // Before the first frame: wipers at rest, no rain effect.
    void Park();
    void WiperSwitch();
    // After every frame: the start and the end of the rain seen.
    void RainEdges(bool rains);
};

}  // namespace furrow
