#pragma once
#include <cstdint>
#include <random>

namespace furrow {

// The game's seedable random source. Integer ranges exclude the maximum, float ranges
// include both ends. The world seeds it from --seed so headless runs repeat exactly.
class Random {
public:
    static void InitState(uint32_t seed);
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float Value();  // 0..1 inclusive
private:
    static std::mt19937& Engine();
};

}  // namespace furrow
