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
    // Moonlight: the direction it travels and its colour times its strength (black by day).
    static inline glm::vec3 moonDirection{0.3f, -0.8f, 0.5f};
    static inline glm::vec3 moonColor{0.0f};
    // 0 clear to 1 a closed cloud cover: the discs of the sun and the moon hide behind it.
    static inline float overcast = 0.0f;
    // The sky at the horizon: clear colour of every camera and the colour fog fades to.
    static inline glm::vec3 skyColor{0.55f, 0.72f, 0.92f};
    // The sky straight up; glossy and wet surfaces reflect a blend of the two.
    static inline glm::vec3 zenithColor{0.3f, 0.5f, 0.85f};
    // 0 none to 1 all: stars in the sky on a clear night.
    static inline float starVisibility = 0.0f;
    static inline bool fogEnabled = true;
    static inline float fogStart = 150.0f;
    static inline float fogEnd = 600.0f;
    // Shadow maps, drawn only when the quality level allows them too: by day the sun's,
    // at night (with the sun down) those of the spot lamp that reaches nearest the camera.
    static inline bool shadows = false;
    static inline float shadowDistance = 60.0f;  // metres of ground in front of the camera that get sun shadows
    static inline float shadowStrength = 0.75f;  // how much of the light a shadow takes away
    // Sky reflections on glossy materials and, when wet, on every upward-facing surface.
    static inline bool reflections = false;
    // 0 dry to 1 soaked: rain darkens the ground and, with reflections, makes it shine.
    static inline float wetness = 0.0f;

    static void ResetToDefaults();
};

}  // namespace furrow
