#pragma once
#include <map>
#include <memory>

#include "platform/audio/audio_device.h"

namespace furrow {

// Sound through OpenAL Soft. Open() returns null when no device can be opened (the caller
// falls back to the null device).
class OpenAlAudioDevice : public AudioDevice {
public:
    static std::unique_ptr<OpenAlAudioDevice> Open();
    ~OpenAlAudioDevice() override;

    const char* name() const override { return "OpenAL"; }
    int CreateVoice(std::shared_ptr<const AudioClip> clip) override;
    void DestroyVoice(int voice) override;
    void SetParams(int voice, const VoiceParams& params) override;
    void Play(int voice, float offsetSeconds) override;
    void Stop(int voice) override;
    void SetPaused(int voice, bool paused) override;
    void SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up, float gain) override;

    // When nothing that could play sound is there (no ALSA device, no sound server), OpenAL
    // Soft would print errors on every open: ask for its null driver instead, unless the
    // user chose a driver. True when it did so.
    static bool PreferNullDriverIfNoSoundHardware();

private:
    OpenAlAudioDevice() = default;
    unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);

    void* device_ = nullptr;   // ALCdevice*
    void* context_ = nullptr;  // ALCcontext*
    std::map<const AudioClip*, std::pair<std::shared_ptr<const AudioClip>, unsigned>> buffers_;
    std::map<int, unsigned> sources_;
    int nextVoice_ = 1;
};

}  // namespace furrow
