#pragma once
#include <cstdint>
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
        // What the frame's light and air hold, so a program leaves out what adds nothing:
        // a software rasteriser runs both sides of every branch, and a sum with a black
        // light costs as much as one with a bright one.
        kFog = 1u << 13,
        kSunlit = 1u << 14,
        kMoonlit = 1u << 15,
        // Thins out over "fadeRange" (metres from the eye) by an ordered dither, so a layer
        // that ends at a distance does not pop out of sight.
        kFade = 1u << 20,
    };
    static constexpr int kMaxLights = 8;
    // The number of point/spot/extra lights is built into the program (bits 8..11 of the
    // features): a loop over a uniform count costs a software rasteriser dearly even when it
    // runs no turns, while a fixed count unrolls and a draw without lights has no loop at all.
    static constexpr unsigned kLightCountShift = 8;
    static constexpr unsigned LightCount(int count) { return static_cast<unsigned>(count) << kLightCountShift; }
    // With kGround: which of the four layers the draw's "_Control" holds anywhere (a bit per
    // channel, bits 16..19). A field is mostly one layer, and one layer needs no blend.
    static constexpr unsigned kGroundLayerShift = 16;
    static constexpr unsigned GroundLayers(unsigned channels) { return (channels & 15u) << kGroundLayerShift; }
    // The kind of each of the draw's lights (two bits a slot, above bit 32 of a program's
    // key): each light's program then holds only its own kind's falloff.
    enum LightKind : unsigned { kDirectional = 0, kPoint = 1, kSpot = 2, kBeam = 3 };
    static constexpr int kLightKindShift = 32;
    static constexpr uint64_t LightKindAt(int slot, LightKind kind) {
        return static_cast<uint64_t>(kind) << (kLightKindShift + 2 * slot);
    }

    // key: the features with the light count, ground layers and light kinds.
    static std::string SurfaceVertex(uint64_t key);
    static std::string SurfaceFragment(uint64_t key);
    // Depth only, for the shadow map's casters.
    static const char* CasterVertex();
    static const char* CasterFragment();
    // The sky behind everything: horizon to zenith, with the sun's disc and glow, the moon's,
    // and stars; each only in the variants whose sky shows it (by day the stars and the moon
    // would only cost, and so would the sun at night).
    static const char* SkyVertex();
    static std::string SkyFragment(bool stars, bool sun, bool moon);
    static const char* SpriteVertex();
    static const char* SpriteFragment();
};

}  // namespace furrow
