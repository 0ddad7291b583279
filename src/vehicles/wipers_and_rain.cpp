/*
 * Works the wiper animator and the vehicle's own rain effect, using the weather passed to it to
 * find the moment the rain stops.
 */
#include "vehicles/wipers_and_rain.h"

#include "core/level.h"
#include "platform/render/animator.h"

namespace furrow {

void WipersAndRain::Park() {
    if (Animator* w = wipers_anim.get()) w->SetBool("ExitIdle", false);
    if (GameObject* rain = hd_weather_system.get()) rain->SetActive(false);
}

void WipersAndRain::WiperSwitch() {
    wipers_on = !wipers_on;
    if (Animator* a = wipers_anim.get()) {
        a->SetBool("ExitIdle", true);
        a->SetBool("Move_Stop", !wipers_on);
    }
}

// `raining` keeps the weather of the last call, so a branch is taken just when it changes: for
// false, true, true, false, the second call starts the rain and the fourth ends it.
void WipersAndRain::RainEdges(bool rains) {
    if (rains && !start_rain && !raining) {
        start_rain = true;
        raining = true;
    } else if (!rains && !stop_rain && raining) {
        raining = false;
        stop_rain = true;
    }
    if (start_rain) start_rain = false;
    if (stop_rain) {
        GameObject* rain = hd_weather_system.get();
        if (Level::GetDeviceRange() > 1 && rain && rain->activeSelf()) rain->SetActive(false);
        stop_rain = false;
    }
}

}  // namespace furrow
