#pragma once
#include <optional>
#include <vector>

#include <glm/glm.hpp>

namespace furrow {

// What one graphics tier ("devicerange", -1 weakest to 3 strongest) asks of the renderer,
// the weather and the physics. The controller applies it once when a game starts.
struct GraphicsTier {
    int tier = 0;
    // Distances in metres: the main camera's far clip and the cull distance of each kind
    // of scenery.
    float farClip = 4000.0f;
    float buildings = 0.0f;
    float traffic = 0.0f;
    float vegetation = 0.0f;
    float streetObjects = 0.0f;
    float roads = 0.0f;
    bool fog = false;
    std::optional<float> weatherFogEnd;  // empty: the weather keeps its own
    bool shadowsFromSettings = false;     // tiers 2 and 3 follow "shadowshigh" and "antialiasing"
    bool weakDevice = false;              // tiers -1 and 0: no custom reflection either
    int qualityLevel = 0;
    float physicsStep = 0.03f;  // seconds

    static constexpr float kFogStart = 80.0f;

    // The tier's settings, or nothing for a stored value outside -1..3.
    static std::optional<GraphicsTier> For(int tier);

    // The 32 per-layer cull distances of the main camera (0 = its far clip).
    std::vector<float> LayerCullDistances() const;
    // The 32 per-layer fade distances (metres before the cull distance a layer thins out over).
    std::vector<float> LayerFadeDistances() const;
    // Far clip of the rear-view mirror cameras.
    float MirrorFarClip() const { return tier <= 0 ? 30.0f : 50.0f; }
    // Frames between two minimap images: the weaker tiers redraw the map every third frame.
    int MinimapDrawEvery() const { return tier >= 3 ? 1 : tier == 2 ? 2 : 3; }
    // Seconds between two mirror images.
    static float MirrorInterval(int tier) { return tier > 1 ? 0.1f : 0.25f; }

    // The render size for the "gameplayresolution" choice (0: 65 %, 1: 75 %, 2: full) of the
    // stored device size, each side cut to whole pixels.
    static glm::ivec2 ScaledResolution(int choice, glm::ivec2 device);
    static int ResolutionPercent(int choice);
};

}  // namespace furrow
