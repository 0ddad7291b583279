/*
 * Connects audio sources to the voices of one device. A source's voice is created at its first
 * start, reused from then on and destroyed by ReleaseVoice, while a one-shot has a voice of its
 * own in a list until its time is up. LateFrame passes the listener, the sources' current settings
 * and any pause change to the device, then moves the clocks on in real time.
 */
#include "platform/audio/audio_system.h"

#include <cstdlib>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/null_audio_device.h"
#include "platform/audio/openal_audio_device.h"
#include "platform/scene/log.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"

namespace furrow {

// Always returns a working system: if no real device opens, the null device takes its place, so
// callers need no special case for silence.
std::unique_ptr<AudioSystem> AudioSystem::Create(bool headless) {
    if (headless) {
        // The last argument 0 keeps a value the user has already set.
        setenv("ALSOFT_DRIVERS", "null", 0);  // anything else that opens OpenAL stays quiet too
        Log::Info("audio: headless, using the null sound device");
        return std::make_unique<AudioSystem>(std::make_unique<NullAudioDevice>());
    }
    const bool nullDriver = OpenAlAudioDevice::PreferNullDriverIfNoSoundHardware();
    if (auto device = OpenAlAudioDevice::Open()) {
        if (nullDriver) Log::Info("audio: no sound hardware found, sound is off (OpenAL null driver)");
        return std::make_unique<AudioSystem>(std::move(device));
    }
    Log::Warning("audio: no sound device could be opened; sound is off");
    return std::make_unique<AudioSystem>(std::make_unique<NullAudioDevice>());
}

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {}

AudioSystem::~AudioSystem() {
    for (const OneShot& s : oneShots_) device_->DestroyVoice(s.voice);
    if (World* world = World::Current()) {
        // The voice numbers belong to this device; left in place, a later system would take them
        // for its own.
        for (AudioSource* source : world->FindObjectsOfType<AudioSource>()) source->playback().voice = -1;
    }
}

AudioSystem* AudioSystem::Current() {
    World* world = World::Current();
    return world ? world->GetSystem<AudioSystem>() : nullptr;
}

// Leaves out the master volume, which reaches the device through SetListener instead.
VoiceParams AudioSystem::ParamsOf(AudioSource& source) const {
    VoiceParams p;
    p.gain = source.volume;
    p.pitch = source.pitch;
    p.loop = source.loop;
    p.spatial = source.spatial;
    p.position = source.transform().position();
    p.minDistance = source.minDistance;
    p.maxDistance = source.maxDistance;
    return p;
}

void AudioSystem::StartVoice(AudioSource& source) {
    AudioSource::Playback& pb = source.playback();
    // Cleared before anything can fail, so a source that gets no voice is not tried again every
    // frame.
    pb.startPending = false;
    if (!source.currentClip()) return;
    if (pb.voice < 0) pb.voice = device_->CreateVoice(source.currentClip());
    if (pb.voice < 0) return;
    device_->SetParams(pb.voice, ParamsOf(source));
    device_->Play(pb.voice, source.time());
    // LateFrame reports a pause only when it changes, so a voice started during a pause has to be
    // paused here.
    if (AudioListener::paused()) device_->SetPaused(pb.voice, true);
}

void AudioSystem::StopVoice(AudioSource& source) {
    if (source.playback().voice >= 0) device_->Stop(source.playback().voice);
}

void AudioSystem::ReleaseVoice(AudioSource& source) {
    AudioSource::Playback& pb = source.playback();
    if (pb.voice >= 0) device_->DestroyVoice(pb.voice);
    pb.voice = -1;
}

void AudioSystem::PlayOneShot(const std::string& clipName, AudioSource& at, float volumeScale) {
    auto clip = AudioClip::Synth(clipName);
    if (!clip) {
        Log::Warning("no clip named '" + clipName + "' for a one-shot sound");
        return;
    }
    const int voice = device_->CreateVoice(clip);
    if (voice < 0) return;
    // Taken once, at the start: the sound keeps this position and volume even if the source moves
    // on.
    VoiceParams p = ParamsOf(at);
    p.gain *= volumeScale;
    // At pitch 1 and without a loop the sound lasts exactly its clip length, which is what the
    // countdown relies on: a 0.5 s clip loses its voice after 0.5 s of unpaused time.
    p.pitch = 1.0f;
    p.loop = false;
    device_->SetParams(voice, p);
    device_->Play(voice, 0.0f);
    oneShots_.push_back({voice, clip->length()});
}

void AudioSystem::UpdateListener() {
    AudioListener* listener = AudioListener::main();
    if (listener) {
        const Transform& t = listener->transform();
        device_->SetListener(t.position(), t.forward(), t.up(), AudioListener::volume());
    } else {
        // With no listener, hears from the origin, looking along +z with +y up.
        device_->SetListener(glm::vec3(0.0f), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0), AudioListener::volume());
    }
}

void AudioSystem::UpdateOneShots(float dt, bool paused) {
    for (auto it = oneShots_.begin(); it != oneShots_.end();) {
        // Sent only in the frame where the pause state flips. The countdown stands still during a
        // pause, so the rest of the sound is not cut off.
        if (paused != wasPaused_) device_->SetPaused(it->voice, paused);
        if (!paused) it->remaining -= dt;
        if (it->remaining <= 0.0f) {
            device_->DestroyVoice(it->voice);
            it = oneShots_.erase(it);
        } else {
            ++it;
        }
    }
}

void AudioSystem::LateFrame() {
    World* world = World::Current();
    if (!world) return;
    // Unscaled time, because the device plays at real speed even when game time is slowed or
    // stopped.
    const float dt = Time::unscaledDeltaTime;
    const bool paused = AudioListener::paused();
    UpdateListener();
    for (AudioSource* source : world->FindObjectsOfType<AudioSource>()) {
        AudioSource::Playback& pb = source->playback();
        // Takes up sources whose Play came before there was a system to start them.
        if (pb.startPending && source->isPlaying()) StartVoice(*source);
        if (!source->isPlaying()) continue;
        if (pb.voice >= 0) {
            if (paused != wasPaused_) device_->SetPaused(pb.voice, paused);
            // Sent every frame, so a change of pitch, volume or position is heard while the sound
            // plays.
            device_->SetParams(pb.voice, ParamsOf(*source));
        }
        // The clock runs even without a voice (the device ran out), so the sound still ends.
        if (!paused && !source->Advance(dt) && pb.voice >= 0) device_->Stop(pb.voice);
    }
    UpdateOneShots(dt, paused);
    // Set last, since the loop above and UpdateOneShots both compare against the previous frame's
    // state.
    wasPaused_ = paused;
}

}  // namespace furrow
