/*
 * Holds finished samples with their rate, and keeps synthesised clips in a cache by name, so that
 * sources asking for the same sound share one read-only clip.
 */
#include "platform/audio/audio_clip.h"

#include <map>
#include <mutex>

#include "platform/audio/clip_synthesizer.h"

namespace furrow {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples, bool loopable)
    : name_(std::move(name)), sampleRate_(sampleRate), samples_(std::move(samples)), loopable_(loopable) {}

// 22050 samples at 44100 per second last 0.5 s; a rate of 0 or less gives 0 instead of a division
// by zero.
float AudioClip::length() const {
    return sampleRate_ > 0 ? static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_) : 0.0f;
}

std::shared_ptr<const AudioClip> AudioClip::Synth(const std::string& name) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const AudioClip>> cache;
    // Held during synthesis too, so two threads cannot make the same clip twice.
    std::lock_guard<std::mutex> lock(mutex);
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    auto clip = ClipSynthesizer::Make(name);
    // A failed name is not cached, so it is looked up afresh each time.
    if (clip) cache[name] = clip;
    return clip;
}

std::vector<std::string> AudioClip::SynthNames() { return ClipSynthesizer::Names(); }

}  // namespace furrow
