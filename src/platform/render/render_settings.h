#pragma once
#include <glm/glm.hpp>

namespace furrow {

// The scene-wide lighting the renderer reads every frame. The weather and time-of-day code
// writes it each frame; the renderer never changes it.
struct RenderSettings {
    // Direction the sunlight travels (from the sun towards the ground), world axes.
    static inline glm::vec3 sunDirection{-0.3f, -0.8f, 0.5f};
    static inline glm::vec3 sunColor{1.0f, 0.96f, 0.88f};
    static inline float sunIntensity = 1.0f;
    static inline glm::vec3 ambientColor{0.35f, 0.38f, 0.42f};
    // Clear colour of every camera and the colour fog fades to.
    static inline glm::vec3 skyColor{0.55f, 0.72f, 0.92f};
    static inline bool fogEnabled = true;
    static inline float fogStart = 150.0f;
    static inline float fogEnd = 600.0f;
    // Asked for by weather and quality; the renderer has no shadow maps yet and ignores it.
    static inline bool shadows = false;

    static void ResetToDefaults();
};

}  // namespace furrow
