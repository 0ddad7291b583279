#pragma once
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace furrow {

class AudioClip;

// Builds the game's sounds from sines, harmonics and band-limited noise. It has its own
// fixed-seed generator, so making sounds never changes the game's random sequence.
class ClipSynthesizer {
public:
    static constexpr int kSampleRate = 22050;

    static std::shared_ptr<const AudioClip> Make(const std::string& name);
    static std::vector<std::string> Names();

private:
    using Samples = std::vector<float>;
    explicit ClipSynthesizer(uint32_t seed) : rng_(seed) {}

    Samples EngineHum();
    Samples EngineStart();
    Samples EngineStop();
    Samples StartFail();
    Samples Horn();
    Samples IndicatorTick();
    Samples Handbrake();
    Samples Refuelling();
    Samples WaterSplash();
    Samples GrainStream();
    Samples MenuTheme();

    // Noise made of many whole-hertz sines with random phases: it repeats every second,
    // so a loop of whole seconds has no seam.
    Samples LoopNoise(float seconds, float lowHz, float highHz, int partials);
    // Cranking: a starter motor's pulses.
    void AddCranking(Samples& out, float seconds);
    static size_t Count(float seconds) { return static_cast<size_t>(seconds * kSampleRate); }
    static void Normalize(Samples& s, float peak);
    static void FadeEdges(Samples& s, float seconds);

    std::mt19937 rng_;
};

}  // namespace furrow
