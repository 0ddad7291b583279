#pragma once
#include "platform/audio/audio_device.h"

namespace furrow {

// The silent twin: accepts everything, plays nothing. The sources keep their state anyway
// (the AudioSystem runs their clocks), so headless runs see the same isPlaying as a real one.
class NullAudioDevice : public AudioDevice {
public:
    const char* name() const override { return "null"; }
    int CreateVoice(std::shared_ptr<const AudioClip> clip) override { return clip ? next_++ : -1; }
    void DestroyVoice(int) override {}
    void SetParams(int, const VoiceParams&) override {}
    void Play(int, float) override {}
    void Stop(int) override {}
    void SetPaused(int, bool) override {}
    void SetListener(const glm::vec3&, const glm::vec3&, const glm::vec3&, float) override {}

private:
    int next_ = 1;
};

}  // namespace furrow
