#pragma once
#include "platform/scene/component.h"

namespace furrow {

// Where the player hears from (on the main camera). Its static master volume and pause
// apply to every sound: a paused game pauses all playing sounds where they are.
class AudioListener : public Component {
public:
    static void SetVolume(float volume);
    static float volume();
    static void SetPause(bool paused);
    static bool paused();
    // The listener of the current world, or null (then sounds are heard from the origin).
    static AudioListener* main();
};

}  // namespace furrow
