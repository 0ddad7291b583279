#pragma once
#include <algorithm>
#include <cmath>

namespace furrow {

// The small interpolations the view behaviours share. Every factor is clamped to 0..1, so a
// follow rate times a long frame never overshoots its target.
class CameraMath {
public:
    static float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
    static float Lerp(float from, float to, float t) { return from + (to - from) * Clamp01(t); }
    // a wrapped into 0..360.
    static float Wrap360(float a) {
        const float wrapped = std::fmod(a, 360.0f);
        return wrapped < 0.0f ? wrapped + 360.0f : wrapped;
    }
    // The shortest signed turn from one angle to another, in -180..180.
    static float DeltaAngle(float from, float to) {
        float d = Wrap360(to - from);
        if (d > 180.0f) d -= 360.0f;
        return d;
    }
    // Lerp between angles along the shorter way round.
    static float LerpAngle(float from, float to, float t) { return from + DeltaAngle(from, to) * Clamp01(t); }
};

}  // namespace furrow
