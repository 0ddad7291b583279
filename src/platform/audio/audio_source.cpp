/*
 * Keeps a sound's play state and clock apart from the device voice that makes it heard. Play
 * resolves the clip name, sets the clock to 0 and asks the AudioSystem for a voice; with no system
 * yet, the request stays pending until its frame update. From then on the system calls Advance,
 * and this clock, not the device, decides when the sound ends.
 */
#include "platform/audio/audio_source.h"

#include <cmath>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/content/component_registry.h"
#include "platform/scene/game_object.h"
#include "platform/scene/log.h"

namespace furrow {

void AudioSource::Describe(FieldTable<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("spatial", &AudioSource::spatial)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance);
}

// The clip name is a public field that can change at any time, so it is compared with the name
// resolved last.
bool AudioSource::ResolveClip() {
    if (clip_ && resolvedName_ == clip) return true;
    if (clip.empty()) return false;
    auto found = AudioClip::Synth(clip);
    if (!found) {
        // Remembering the bad name keeps a repeated Play from logging the same warning again.
        if (resolvedName_ != clip) Log::Warning("audio source '" + gameObject()->name() + "': no clip named '" + clip + "'");
        resolvedName_ = clip;
        clip_.reset();
        return false;
    }
    // The voice was created for the old clip, so it has to go before the new clip takes its place.
    if (clip_ && playback_.voice >= 0) {
        if (AudioSystem* system = AudioSystem::Current()) system->ReleaseVoice(*this);
    }
    clip_ = std::move(found);
    resolvedName_ = clip;
    return true;
}

void AudioSource::Play() {
    if (!ResolveClip()) return;
    playing_ = true;
    time_ = 0.0f;
    playback_.startPending = true;  // the system starts it now, or once it exists
    if (AudioSystem* system = AudioSystem::Current()) system->StartVoice(*this);
}

// Keeps the voice for the next Play; only ReleaseVoice gives it back.
void AudioSource::Stop() {
    if (!playing_) return;
    playing_ = false;
    time_ = 0.0f;
    playback_.startPending = false;
    if (AudioSystem* system = AudioSystem::Current()) system->StopVoice(*this);
}

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
    if (AudioSystem* system = AudioSystem::Current()) system->PlayOneShot(clipName, *this, volumeScale);
}

bool AudioSource::Advance(float seconds) {
    if (!playing_ || !clip_) return false;
    const float length = clip_->length();
    // A negative pitch counts as 0, so the clock never runs backwards.
    time_ += seconds * std::max(pitch, 0.0f);
    if (time_ < length) return true;
    // Carries the overshoot into the next round: 2.5 s into a 2 s clip becomes 0.5 s. An empty
    // clip ends even when looped, as fmod by zero gives NaN.
    if (loop && length > 0.0f) {
        time_ = std::fmod(time_, length);
        return true;
    }
    playing_ = false;
    time_ = 0.0f;
    return false;
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

// Ends the sound rather than pausing it: the clock goes back to 0.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    if (AudioSystem* system = AudioSystem::Current()) system->ReleaseVoice(*this);
}

FURROW_REGISTER_COMPONENT(AudioSource)

}  // namespace furrow
