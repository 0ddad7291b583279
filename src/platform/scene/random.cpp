#include "platform/scene/random.h"

#include <algorithm>

namespace furrow {

// The mapping from the engine's 32-bit words to ranges is written out here rather than left to
// the standard distributions, whose results differ between standard libraries: a seed must
// give the same game everywhere.

std::mt19937& Random::Engine() {
    static std::mt19937 engine(0u);  // fixed until InitState so unseeded runs repeat too
    return engine;
}

void Random::InitState(uint32_t seed) { Engine().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    const uint64_t words = uint64_t{1} << 32;
    // Drawing below a multiple of the span keeps every result equally likely.
    const uint64_t limit = words - words % span;
    uint64_t draw;
    do {
        draw = Engine()();
    } while (draw >= limit);
    return static_cast<int>(minInclusive + static_cast<int64_t>(draw % span));
}

float Random::Value() {
    return static_cast<float>(static_cast<double>(Engine()()) / static_cast<double>(std::mt19937::max()));
}

float Random::Range(float minInclusive, float maxInclusive) {
    const double value = minInclusive + (static_cast<double>(maxInclusive) - minInclusive) * Random::Value();
    // Rounding to float may step just past an end; the ends are part of the range, nothing beyond.
    const float low = std::min(minInclusive, maxInclusive);
    const float high = std::max(minInclusive, maxInclusive);
    return std::clamp(static_cast<float>(value), low, high);
}

}  // namespace furrow
