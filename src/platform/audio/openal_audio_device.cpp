/*
 * Plays clips through an OpenAL context, handing out integer voices that each stand for one OpenAL
 * source. Open makes its context current, and the later calls act on whichever context is current.
 * CreateVoice attaches the buffer that BufferFor converts once per clip; the calls that take a
 * voice look it up in sources_ and do nothing when it is unknown. The destructor takes things down
 * in order: sources, buffers, context, device.
 */
#include "platform/audio/openal_audio_device.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace furrow {

namespace {
bool Exists(const std::string& path) {
    std::error_code ec;
    // With an error_code, a path that can't be examined counts as absent instead of throwing.
    return !path.empty() && std::filesystem::exists(path, ec);
}
}  // namespace

bool OpenAlAudioDevice::PreferNullDriverIfNoSoundHardware() {
    if (std::getenv("ALSOFT_DRIVERS")) return false;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string dir = runtime ? runtime : "";
    const bool soundServer = std::getenv("PULSE_SERVER") || Exists(dir + "/pulse/native") || Exists(dir + "/pipewire-0");
    const bool alsaDevice = Exists("/dev/snd/controlC0");
    if (soundServer || alsaDevice) return false;
    // Must happen before Open, since OpenAL Soft reads the variable when it starts up. The final 0
    // means a value already set is not replaced.
    setenv("ALSOFT_DRIVERS", "null", 0);
    return true;
}

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::Open() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    // make_unique can't reach the private constructor. The object is made only once device and
    // context both work, so the destructor never meets a half-open pair.
    std::unique_ptr<OpenAlAudioDevice> result(new OpenAlAudioDevice());
    result->device_ = device;
    result->context_ = context;
    // Loudness falls as minDistance / distance: with a minimum of 2, a source 8 away plays at
    // 0.25. Beyond maxDistance it stops falling rather than going silent.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    return result;
}

OpenAlAudioDevice::~OpenAlAudioDevice() {
    // Sources go first because OpenAL refuses to delete a buffer that is still attached to one.
    for (auto& [voice, source] : sources_) {
        alSourceStop(source);
        alDeleteSources(1, &source);
    }
    for (auto& [clip, entry] : buffers_) alDeleteBuffers(1, &entry.second);
    // A context has to be released as current before it is destroyed.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

unsigned OpenAlAudioDevice::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    // The key is the clip's address. The shared_ptr stored beside the buffer keeps the clip alive,
    // so a later clip can't turn up at the same address and get the wrong sound.
    if (auto it = buffers_.find(clip.get()); it != buffers_.end()) return it->second.second;
    std::vector<int16_t> pcm(clip->samples().size());
    // Clamping comes first because converting an out-of-range float to int16_t is undefined. 1.0
    // becomes 32767 and 0.8 becomes 26213.
    std::transform(clip->samples().begin(), clip->samples().end(), pcm.begin(),
                   [](float v) { return static_cast<int16_t>(std::clamp(v, -1.0f, 1.0f) * 32767.0f); });
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    // Mono matters: OpenAL places only mono buffers in space. The data is copied, so pcm can go
    // when the function returns.
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                 clip->sampleRate());
    buffers_[clip.get()] = {clip, buffer};
    return buffer;
}

int OpenAlAudioDevice::CreateVoice(std::shared_ptr<const AudioClip> clip) {
    if (!clip || clip->samples().empty()) return -1;
    // Clears any older error, so the check below reports on alGenSources alone.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return -1;  // out of hardware voices
    alSourcei(source, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
    // Numbers count up and are not handed out again, so one kept after DestroyVoice finds nothing
    // instead of hitting a newer source.
    const int voice = nextVoice_++;
    sources_[voice] = source;
    return voice;
}

void OpenAlAudioDevice::DestroyVoice(int voice) {
    auto it = sources_.find(voice);
    if (it == sources_.end()) return;
    alSourceStop(it->second);
    alDeleteSources(1, &it->second);
    sources_.erase(it);
}

void OpenAlAudioDevice::SetParams(int voice, const VoiceParams& p) {
    auto it = sources_.find(voice);
    if (it == sources_.end()) return;
    const ALuint s = it->second;
    alSourcef(s, AL_GAIN, std::max(p.gain, 0.0f));
    // Keeps the rate above zero: a pitch of 0 plays at 0.05 instead.
    alSourcef(s, AL_PITCH, std::clamp(p.pitch, 0.05f, 8.0f));
    alSourcei(s, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
    // A non-spatial voice sits at the origin relative to the listener, so it moves along with it
    // and distance never softens it.
    alSourcei(s, AL_SOURCE_RELATIVE, p.spatial ? AL_FALSE : AL_TRUE);
    const glm::vec3 pos = p.spatial ? p.position : glm::vec3(0.0f);
    // The game's frame is left-handed (z forward); OpenAL's is right-handed (-z forward).
    alSource3f(s, AL_POSITION, pos.x, pos.y, -pos.z);
    alSourcef(s, AL_REFERENCE_DISTANCE, std::max(p.minDistance, 0.01f));
    alSourcef(s, AL_MAX_DISTANCE, std::max(p.maxDistance, p.minDistance));
}

void OpenAlAudioDevice::Play(int voice, float offsetSeconds) {
    auto it = sources_.find(voice);
    if (it == sources_.end()) return;
    // Stopping first lets the offset take hold at the next play. On a source still playing,
    // alSourcePlay would start again from the beginning and lose the offset.
    alSourceStop(it->second);
    alSourcef(it->second, AL_SEC_OFFSET, std::max(offsetSeconds, 0.0f));
    alSourcePlay(it->second);
}

void OpenAlAudioDevice::Stop(int voice) {
    if (auto it = sources_.find(voice); it != sources_.end()) alSourceStop(it->second);
}

void OpenAlAudioDevice::SetPaused(int voice, bool paused) {
    auto it = sources_.find(voice);
    if (it == sources_.end()) return;
    ALint state = 0;
    // Only a real change of state may act: alSourcePlay would restart a voice that is already
    // playing and revive one that has finished.
    alGetSourcei(it->second, AL_SOURCE_STATE, &state);
    if (paused && state == AL_PLAYING) alSourcePause(it->second);
    if (!paused && state == AL_PAUSED) alSourcePlay(it->second);
}

void OpenAlAudioDevice::SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up,
                                    float gain) {
    alListener3f(AL_POSITION, position.x, position.y, -position.z);
    // OpenAL expects forward, then up. Both get the same z flip as the positions, otherwise front
    // and back would swap.
    const ALfloat orientation[6] = {forward.x, forward.y, -forward.z, up.x, up.y, -up.z};
    alListenerfv(AL_ORIENTATION, orientation);
    alListenerf(AL_GAIN, std::max(gain, 0.0f));
}

}  // namespace furrow
