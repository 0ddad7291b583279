#pragma once
#include <string>

namespace furrow {

// GLSL sources of the renderer, assembled from feature switches. Renderer internal.
class GlShaders {
public:
    enum Feature : unsigned {
        kLit = 1u,          // sun, ambient and point/spot lights
        kGround = 2u,       // four procedural layers blended by "_Control"
        kInstanced = 4u,    // per-instance model matrix in attributes 4..7
        kTextured = 8u,     // "_MainTex"
        kAlphaTest = 16u,
        kDoubleSided = 32u,
        kShadowed = 64u,    // receives this frame's shadow map
        kReflective = 128u, // sky reflection and sun glint (glossy or wet)
        // With kShadowed: four filtered lookups instead of one, for a graphics card; a
        // software rasteriser pays too dearly for them.
        kSoftShadows = 1u << 12,
    };
    static constexpr int kMaxLights = 8;
    // The number of point/spot/extra lights is built into the program (bits 8..11 of the
    // features): a loop over a uniform count costs a software rasteriser dearly even when it
    // runs no turns, while a fixed count unrolls and a draw without lights has no loop at all.
    static constexpr unsigned kLightCountShift = 8;
    static constexpr unsigned LightCount(int count) { return static_cast<unsigned>(count) << kLightCountShift; }

    static std::string SurfaceVertex(unsigned features);
    static std::string SurfaceFragment(unsigned features);
    // Depth only, for the shadow map's casters.
    static const char* CasterVertex();
    static const char* CasterFragment();
    // The sky behind everything: horizon to zenith, with the sun's disc and glow, and stars
    // in the night's variant (by day they would only cost).
    static const char* SkyVertex();
    static std::string SkyFragment(bool stars);
    static const char* SpriteVertex();
    static const char* SpriteFragment();
};

}  // namespace furrow
