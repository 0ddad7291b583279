#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/scene/world_system.h"

namespace furrow {

class AudioSource;
class AudioClip;

// Plays the world's audio sources on a device: OpenAL in a windowed run, the null device
// headless (or when no sound device opens). The sources' clocks run here in real time, so
// isPlaying behaves the same with either device.
class AudioSystem : public WorldSystem {
public:
    // headless: the null device, OpenAL is never opened. Otherwise OpenAL (its null driver
    // when the machine has no sound hardware), else the null device. At most one log line.
    static std::unique_ptr<AudioSystem> Create(bool headless);
    explicit AudioSystem(std::unique_ptr<AudioDevice> device);
    ~AudioSystem() override;

    static AudioSystem* Current();
    const char* deviceName() const { return device_->name(); }

    // Called by AudioSource.
    void StartVoice(AudioSource& source);
    void StopVoice(AudioSource& source);
    void ReleaseVoice(AudioSource& source);
    void PlayOneShot(const std::string& clipName, AudioSource& at, float volumeScale);
    int oneShotsPlaying() const { return static_cast<int>(oneShots_.size()); }

    void LateFrame() override;

private:
    struct OneShot {
        int voice = -1;
        float remaining = 0.0f;
    };
    VoiceParams ParamsOf(AudioSource& source) const;
    void UpdateListener();
    void UpdateOneShots(float dt, bool paused);

    std::unique_ptr<AudioDevice> device_;
    std::vector<OneShot> oneShots_;
    bool wasPaused_ = false;
};

}  // namespace furrow
