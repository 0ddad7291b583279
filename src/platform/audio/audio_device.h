#pragma once
#include <memory>

#include <glm/glm.hpp>

namespace furrow {

class AudioClip;

// How one playing voice should sound now.
struct VoiceParams {
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool spatial = false;
    glm::vec3 position{0.0f};
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
};

// Where sound goes: OpenAL in a real run, nothing headless. Voices are small integers.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual const char* name() const = 0;
    // A voice for this clip (the device keeps the clip alive while it needs it); -1 on failure.
    virtual int CreateVoice(std::shared_ptr<const AudioClip> clip) = 0;
    virtual void DestroyVoice(int voice) = 0;
    virtual void SetParams(int voice, const VoiceParams& params) = 0;
    // Plays from the given offset (seconds).
    virtual void Play(int voice, float offsetSeconds) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetPaused(int voice, bool paused) = 0;
    virtual void SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up, float gain) = 0;
};

}  // namespace furrow
