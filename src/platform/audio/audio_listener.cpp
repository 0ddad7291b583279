/*
 * Keeps one master volume and one pause flag for the whole process; the setters only store them,
 * and the audio system picks them up in its frame update.
 */
#include "platform/audio/audio_listener.h"

#include <algorithm>
#include <cmath>

#include "platform/content/component_registry.h"
#include "platform/scene/world.h"

namespace furrow {

namespace {
float g_volume = 1.0f;
bool g_paused = false;
}  // namespace

// NaN is turned into silence first, because clamp would let it through.
void AudioListener::SetVolume(float volume) { g_volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }
float AudioListener::volume() { return g_volume; }
void AudioListener::SetPause(bool paused) { g_paused = paused; }
bool AudioListener::paused() { return g_paused; }

AudioListener* AudioListener::main() {
    World* world = World::Current();
    return world ? world->FindObjectOfType<AudioListener>() : nullptr;
}

FURROW_REGISTER_COMPONENT(AudioListener)

}  // namespace furrow
