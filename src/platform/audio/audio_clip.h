#pragma once
#include <memory>
#include <string>
#include <vector>

namespace furrow {

// A sound as mono samples (-1..1). The game's sounds are synthesised at start-up, so no
// sound files are needed: Synth("engine_hum"). Clips meant to loop are built from whole
// periods of their frequencies, so the end runs into the start without a click.
class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, std::vector<float> samples, bool loopable);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    const std::vector<float>& samples() const { return samples_; }
    // Made to be played looped (engine hum, pumps, the menu theme).
    bool loopable() const { return loopable_; }
    float length() const;  // seconds

    // The synthesised clip of that name (made once, then shared); null for an unknown name.
    // Names: engine_hum, engine_start, engine_stop, start_fail, horn, indicator_tick,
    // handbrake, refuelling, water_splash, grain_stream, menu_theme.
    static std::shared_ptr<const AudioClip> Synth(const std::string& name);
    static std::vector<std::string> SynthNames();

private:
    std::string name_;
    int sampleRate_;
    std::vector<float> samples_;
    bool loopable_;
};

}  // namespace furrow
