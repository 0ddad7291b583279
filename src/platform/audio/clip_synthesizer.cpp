/*
 * Computes sound clips from arithmetic alone, with nothing read from disk. Make looks a name up in
 * its table, builds a synthesizer seeded from that name, runs the matching recipe and scales the
 * result to a common peak. The recipes add sines, decaying envelopes and noise in a float buffer,
 * so their levels matter only relative to each other within one clip. Looping recipes have to run
 * smoothly from their last sample into their first; the one-shots fade both edges instead.
 */
#include "platform/audio/clip_synthesizer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio/audio_clip.h"

namespace furrow {

namespace {
// Turns cycles into radians for std::sin.
constexpr float kTwoPi = 6.28318530718f;
constexpr float kPeak = 0.8f;

float Seconds(size_t i) { return static_cast<float>(i) / ClipSynthesizer::kSampleRate; }

// A tone with rising or falling frequency: the phase is the integral of the frequency.
struct Sweep {
    // Counted in cycles and kept between 0 and 1, in double so that thousands of tiny steps add up
    // without noticeable drift.
    double phase = 0.0;
    float Next(float hz) {
        // Adding hz / rate for each sample keeps the wave continuous while hz changes. Evaluating
        // sin(2π·hz·t) with a moving hz would shift the whole past phase as well. At 40 Hz a step
        // is 40 / 22050, about 0.0018 of a cycle.
        phase += static_cast<double>(hz) / ClipSynthesizer::kSampleRate;
        phase -= std::floor(phase);
        return static_cast<float>(phase);
    }
};

// An engine's sound at a firing frequency: a few harmonics, the odd ones rougher.
float EngineWave(float phase) {
    // Takes cycles, not radians. Every term is a whole multiple of p, so the wave joins up when
    // the phase wraps from 1 to 0.
    const float p = phase * kTwoPi;
    return std::sin(p) + 0.6f * std::sin(2 * p) + 0.35f * std::sin(3 * p) + 0.2f * std::sin(4 * p) +
           0.1f * std::sin(6 * p);
}

// Twelve semitones double the frequency: 0 gives 440 Hz, 12 gives 880 and -12 gives 220.
float Note(int semitonesFromA4) { return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f); }
}  // namespace

// Kept in step with the table in Make by hand: a name listed only here would get null from Make.
std::vector<std::string> ClipSynthesizer::Names() {
    return {"engine_hum", "engine_start", "engine_stop", "start_fail",   "horn",      "indicator_tick",
            "handbrake",  "refuelling",   "water_splash", "grain_stream", "menu_theme"};
}

std::shared_ptr<const AudioClip> ClipSynthesizer::Make(const std::string& name) {
    using Maker = Samples (ClipSynthesizer::*)();
    struct Entry {
        const char* name;
        Maker make;
        bool loop;
    };
    // A true loop flag relies on a recipe that closes on itself. On one that calls FadeEdges it
    // would give a dip in loudness at every turn.
    static const Entry entries[] = {
        {"engine_hum", &ClipSynthesizer::EngineHum, true},
        {"engine_start", &ClipSynthesizer::EngineStart, false},
        {"engine_stop", &ClipSynthesizer::EngineStop, false},
        {"start_fail", &ClipSynthesizer::StartFail, false},
        {"horn", &ClipSynthesizer::Horn, true},
        {"indicator_tick", &ClipSynthesizer::IndicatorTick, false},
        {"handbrake", &ClipSynthesizer::Handbrake, false},
        {"refuelling", &ClipSynthesizer::Refuelling, true},
        {"water_splash", &ClipSynthesizer::WaterSplash, false},
        {"grain_stream", &ClipSynthesizer::GrainStream, true},
        {"menu_theme", &ClipSynthesizer::MenuTheme, true},
    };
    for (const Entry& e : entries) {
        if (name != e.name) continue;
        // A fresh generator per call makes a clip independent of which clips were made before it.
        // Another standard library may hash the name differently and so give different noise.
        ClipSynthesizer synth(static_cast<uint32_t>(std::hash<std::string>{}(name) & 0xffffffffu));
        Samples s = (synth.*e.make)();
        // Raw recipes may go past 1 (the gains in EngineWave alone add up to 2.25), so the level
        // is settled here, after the whole clip is known.
        Normalize(s, kPeak);
        return std::make_shared<AudioClip>(name, kSampleRate, std::move(s), e.loop);
    }
    return nullptr;
}

void ClipSynthesizer::Normalize(Samples& s, float peak) {
    float max = 0.0f;
    for (float v : s) max = std::max(max, std::abs(v));
    // An empty or silent clip stays as it is; scaling it would divide by zero. Otherwise a loudest
    // sample of 2.0 gives a factor of 0.8 / 2.0 = 0.4.
    if (max <= 0.0f) return;
    for (float& v : s) v *= peak / max;
}

void ClipSynthesizer::FadeEdges(Samples& s, float seconds) {
    // Capping at half the clip keeps the two ramps from overlapping. A fade of 0.05 s covers 1102
    // samples at each end, and the first and last samples become exactly 0, which avoids a click.
    const size_t n = std::min(Count(seconds), s.size() / 2);
    for (size_t i = 0; i < n; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(n);
        s[i] *= g;
        s[s.size() - 1 - i] *= g;
    }
}

ClipSynthesizer::Samples ClipSynthesizer::LoopNoise(float seconds, float lowHz, float highHz, int partials) {
    Samples out(Count(seconds), 0.0f);
    // Integers, because 437 Hz completes exactly 437 cycles in a second while 437.5 would jump at
    // the seam. Both bounds are inclusive, and lowHz must be at least 1 or amp would divide by
    // zero.
    std::uniform_int_distribution<int> freq(static_cast<int>(lowHz), static_cast<int>(highHz));
    std::uniform_real_distribution<float> phase(0.0f, kTwoPi);
    for (int k = 0; k < partials; ++k) {
        const float hz = static_cast<float>(freq(rng_));
        const float ph = phase(rng_);
        const float amp = 1.0f / std::sqrt(hz);  // softer highs
        for (size_t i = 0; i < out.size(); ++i) out[i] += amp * std::sin(kTwoPi * hz * Seconds(i) + ph);
    }
    return out;
}

void ClipSynthesizer::AddCranking(Samples& out, float seconds) {
    // The starter turns the engine over about eight times a second: a whine plus a thump
    // on every compression.
    const size_t n = std::min(out.size(), Count(seconds));
    // Adds to what is already there, so callers pass a buffer filled with zeros and can layer more
    // sound on top, as EngineStart does.
    for (size_t i = 0; i < n; ++i) {
        const float t = Seconds(i);
        // Runs from 0 to 1 within each eighth of a second. At t = 0.1875 it is 0.5, where the
        // thump has decayed to exp(-3), about 0.05.
        const float stroke = std::fmod(t * 8.0f, 1.0f);
        // The 70 Hz sine follows t, not stroke: 70 / 8 = 8.75 cycles pass per stroke, so
        // successive thumps start a quarter cycle apart and don't sound identical.
        const float thump = std::exp(-stroke * 6.0f) * std::sin(kTwoPi * 70.0f * t);
        const float whine = 0.25f * std::sin(kTwoPi * 380.0f * t) * (0.6f + 0.4f * std::sin(kTwoPi * 8.0f * t));
        out[i] += thump + whine;
    }
}

ClipSynthesizer::Samples ClipSynthesizer::EngineHum() {
    // One second, 40 Hz firing with a 5 Hz lilt: whole periods of everything, so it loops.
    Samples out(Count(1.0f));
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(i);
        // The lilt is in loudness only, between 0.85 and 1.15; the pitch stays at 40 Hz.
        const float wobble = 1.0f + 0.15f * std::sin(kTwoPi * 5.0f * t);
        out[i] = EngineWave(std::fmod(40.0f * t, 1.0f)) * wobble;
    }
    return out;
}

ClipSynthesizer::Samples ClipSynthesizer::EngineStart() {
    Samples out(Count(1.6f), 0.0f);
    AddCranking(out, 0.7f);
    Sweep sweep;
    // Starts 0.1 s before the cranking ends at 0.7 s. The gain below needs the same 0.1 s to reach
    // 1, so the two sounds cross over without a gap.
    for (size_t i = Count(0.6f); i < out.size(); ++i) {
        const float t = Seconds(i) - 0.6f;  // catches, revs up and settles at idle
        // A bell curve centred 0.25 s after the catch: about 45 Hz at t = 0, a peak of 70 Hz, then
        // back to the 40 Hz that EngineHum runs at.
        const float hz = 40.0f + 30.0f * std::exp(-std::pow(t - 0.25f, 2.0f) * 30.0f);
        const float gain = std::min(t / 0.1f, 1.0f);
        out[i] += gain * EngineWave(sweep.Next(hz));
    }
    FadeEdges(out, 0.05f);
    return out;
}

ClipSynthesizer::Samples ClipSynthesizer::EngineStop() {
    Samples out(Count(0.9f));
    Sweep sweep;
    for (size_t i = 0; i < out.size(); ++i) {
        // The share of the clip played, not seconds. Halfway, the gain is 0.5 squared = 0.25 and
        // the pitch 25 Hz.
        const float t = Seconds(i) / 0.9f;
        out[i] = (1.0f - t) * (1.0f - t) * EngineWave(sweep.Next(40.0f - 30.0f * t));
    }
    FadeEdges(out, 0.02f);
    return out;
}

ClipSynthesizer::Samples ClipSynthesizer::StartFail() {
    Samples out(Count(1.1f), 0.0f);
    AddCranking(out, 1.1f);
    // Only the loudness sinks, to 0.45 at 1.1 s; the cranking keeps its pace.
    for (size_t i = 0; i < out.size(); ++i) out[i] *= 1.0f - 0.5f * Seconds(i);  // the battery tiring
    FadeEdges(out, 0.08f);
    return out;
}

ClipSynthesizer::Samples ClipSynthesizer::Horn() {
    // Two reedy tones a major third apart; whole periods in half a second, for holding.
    Samples out(Count(0.5f));
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(i);
        float v = 0.0f;
        for (float hz : {400.0f, 500.0f}) {
            // Odd harmonics at 1/h are the start of a square wave, hence the reedy tone. The
            // highest, 7 × 500 = 3500 Hz, stays well under half the sample rate, so nothing folds
            // back as a false pitch.
            for (int h = 1; h <= 7; h += 2) v += std::sin(kTwoPi * hz * static_cast<float>(h) * t) / static_cast<float>(h);
        }
        out[i] = v;
    }
    return out;
}

ClipSynthesizer::Samples ClipSynthesizer::IndicatorTick() {
    Samples out(Count(0.06f));
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(i);
        // By the end of the 0.06 s the decay has reached exp(-7.2), under a thousandth.
        out[i] = std::exp(-t * 120.0f) * (std::sin(kTwoPi * 1800.0f * t) + 0.5f * std::sin(kTwoPi * 3100.0f * t));
    }
    FadeEdges(out, 0.002f);
    return out;
}

ClipSynthesizer::Samples ClipSynthesizer::Handbrake() {
    // A ratchet: quick clicks slowing down, over a short creak.
    Samples out(Count(0.45f), 0.0f);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    float next = 0.0f, gap = 0.03f;
    for (int click = 0; click < 9; ++click) {
        // Starts fall at 0, 0.03, 0.064 s and so on, each gap 12 percent longer. The ninth click
        // starts near 0.37 s and still fits in the clip.
        const size_t start = Count(next);
        for (size_t i = 0; i < Count(0.015f) && start + i < out.size(); ++i) {
            const float t = Seconds(i);
            out[start + i] += std::exp(-t * 300.0f) * (noise(rng_) * 0.5f + std::sin(kTwoPi * 2500.0f * t));
        }
        next += gap;
        gap *= 1.12f;
    }
    // The creak sinks in a straight line to zero at 0.45 s, the clip's length; change both
    // together.
    for (size_t i = 0; i < out.size(); ++i) out[i] += 0.15f * std::sin(kTwoPi * 160.0f * Seconds(i)) * (1.0f - Seconds(i) / 0.45f);
    FadeEdges(out, 0.005f);
    return out;
}

ClipSynthesizer::Samples ClipSynthesizer::Refuelling() {
    // Pump hum plus the rush of fuel, looping every second.
    Samples out = LoopNoise(1.0f, 300.0f, 2500.0f, 80);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(i);
        // 100 and 200 Hz fit whole cycles into the second, so the hum keeps the seam as closed as
        // LoopNoise left it.
        out[i] = 0.6f * out[i] + 0.3f * std::sin(kTwoPi * 100.0f * t) + 0.15f * std::sin(kTwoPi * 200.0f * t);
    }
    return out;
}

ClipSynthesizer::Samples ClipSynthesizer::WaterSplash() {
    Samples out(Count(0.9f));
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    float low = 0.0f;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(i);
        // Moves a quarter of the way to each new random value: from 0 towards a steady 1 it goes
        // 0.25, then 0.4375. The state has to outlive the iteration, so low is declared outside
        // the loop.
        low += 0.25f * (noise(rng_) - low);  // a simple low-pass: water is dull, not hissy
        const float env = std::min(t / 0.01f, 1.0f) * std::exp(-t * 5.0f);
        // The pitch heard is the rate of change of (180 - 100t)·t, which is 180 - 200t: it slides
        // from 180 Hz down to 0 at the end of the 0.9 s.
        out[i] = env * (low + 0.3f * std::sin(kTwoPi * (180.0f - 100.0f * t) * t));
    }
    FadeEdges(out, 0.01f);
    return out;
}

ClipSynthesizer::Samples ClipSynthesizer::GrainStream() {
    // A steady hiss of falling grain with a faint four-times-a-second pulse of the auger.
    Samples out = LoopNoise(1.0f, 800.0f, 6000.0f, 120);
    // Swings the level between 0.7 and 1.0. Four whole pulses fit the second, so the loop still
    // closes.
    for (size_t i = 0; i < out.size(); ++i) out[i] *= 0.85f + 0.15f * std::sin(kTwoPi * 4.0f * Seconds(i));
    return out;
}

ClipSynthesizer::Samples ClipSynthesizer::MenuTheme() {
    // Eight seconds: C – Am – F – G, two seconds each, plucked eighth-note arpeggios over a
    // soft bass. Every note dies away within its slot, so the loop point is silent.
    constexpr float kSlot = 0.25f;
    // Semitones for Note: -9, -5, -2 are C4, E4 and G4. The first of each row is the root, which
    // the bass relies on.
    const int chords[4][3] = {{-9, -5, -2}, {-12, -9, -5}, {-16, -12, -9}, {-14, -10, -7}};  // from A4
    // Indexes into a chord's three notes: up and down twice per bar.
    const int pattern[8] = {0, 1, 2, 1, 0, 1, 2, 1};
    Samples out(Count(8.0f), 0.0f);
    auto pluck = [&](float start, float length, float hz, float gain) {
        const size_t first = Count(start), n = Count(length);
        for (size_t i = 0; i < n && first + i < out.size(); ++i) {
            const float t = Seconds(i);
            // At 0.25 s exp(-5t) is still about 0.29, so the last factor is what brings a note to
            // zero at the end of its length.
            const float env = std::min(t / 0.005f, 1.0f) * std::exp(-t * 5.0f) * (1.0f - t / length);
            out[first + i] += gain * env * (std::sin(kTwoPi * hz * t) + 0.3f * std::sin(kTwoPi * 2.0f * hz * t));
        }
    };
    for (int bar = 0; bar < 4; ++bar) {
        const float barStart = static_cast<float>(bar) * 2.0f;
        // The root an octave down, held for the whole bar of eight slots.
        pluck(barStart, 2.0f, Note(chords[bar][0] - 12), 0.5f);
        for (int k = 0; k < 8; ++k) {
            // The second half of a bar repeats the figure an octave higher: slot 4 of the first
            // bar plays -9 + 12 = 3, about 523 Hz.
            const int octave = k >= 4 ? 12 : 0;
            pluck(barStart + static_cast<float>(k) * kSlot, kSlot, Note(chords[bar][pattern[k]] + octave), 0.35f);
        }
    }
    return out;
}

}  // namespace furrow
