#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/gl_shaders.h"
#include "platform/render/render_stats.h"

namespace furrow {

class BatchRenderer;
class Camera;
class GlProgram;
class LampReach;
class Light;
struct Material;
class Mesh;
class RenderTexture;
class Texture2D;
class ShadowMap;
struct Bounds;
struct VisibleSet;

// The OpenGL 3.3 core drawing of the GL render device: surfaces with the sun, ambient and up
// to eight point/spot lights, fog, batched plants, particles and lines. Renderer internal; needs the device's context, and
// finds its copies of the resources by the device's serial.
class GlRenderer {
public:
    // software: the context draws on the processor, so the lighter shadow lookups are used.
    GlRenderer(uint64_t device, bool software);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Draws the casters into the shadow map from its view's light, for the cameras drawn after it.
    void DrawShadowMap(ShadowMap& map, const std::vector<class MeshRenderer*>& casters, RenderStats& stats);
    // Draws one camera's visible set into the bound framebuffer of the given size, with the
    // shadow map when its view is active.
    void DrawCamera(const Camera& camera, const VisibleSet& visible, const std::vector<Light*>& lights,
                    const ShadowMap& shadows, int width, int height, RenderStats& stats);

private:
    // What one camera's draw needs in every program.
    struct FrameState {
        glm::mat4 viewProjection{1.0f};
        glm::vec3 cameraPosition{0.0f};
        glm::vec3 cameraRight{1, 0, 0}, cameraUp{0, 1, 0};
        glm::ivec2 viewport{1, 1};
        // Pixels one metre spans: at one metre's distance in a perspective view, anywhere
        // in an orthographic one.
        float pixelsPerMetre = 1.0f;
        // Per layer: where its objects start and end fading out (metres from the eye; an end
        // of 0: no fade).
        glm::vec2 layerFade[32];
        bool orthographic = false;
        bool fog = true;
        bool daylight = false;
        // What the surfaces' programs need this frame: fog, the sun, the moon.
        bool fogged = false, sunlit = true, moonlit = false;
        int lightCount = 0;
        glm::vec4 lightPosition[GlShaders::kMaxLights];
        glm::vec4 lightColour[GlShaders::kMaxLights];
        glm::vec4 lightDirection[GlShaders::kMaxLights];
        unsigned serial = 0;
        // The shadow map this camera receives: which frame light casts (-1 the sun, -2 a lamp
        // that got no slot) and the receivers' lookup.
        bool shadowed = false;
        int shadowLight = -1;
        glm::mat4 shadowMatrix{1.0f};
        float shadowNormalOffset = 0.0f;
        float shadowTexel = 0.0f;
        // Per program id: the serial its frame uniforms were set for and which of the frame's
        // lights (a bit per slot) its light uniforms hold.
        struct ProgramState {
            unsigned serial = 0;
            unsigned lights = ~0u;
        };
        std::map<unsigned, ProgramState> programs;
    };
    GlProgram& Program(uint64_t key);
    void SetFrameUniforms(GlProgram& program);
    static void SetSunUniforms(GlProgram& program);
    static void SetDaylightUniforms(GlProgram& program);
    void SetShadowUniforms(GlProgram& program);
    void UseShadows(const ShadowMap& map, const std::vector<Light*>& lights);
    // The frame's lights that can reach into the box: a light is cut off at its range, so
    // one that misses the box adds nothing to any of its pixels and need not be looped over.
    unsigned LightsReaching(const Bounds& worldBox) const;
    // The reach of the frame's light in that slot.
    LampReach Lamp(int slot) const;
    // The view cut into window rectangles, each with those of `lights` that can reach the box
    // there, ordered so parts with the same lights follow each other. The lights most of the
    // view has come last, unscissored: drawn with a depth test that passes only what is
    // nearer, it leaves the pixels the parts before it drew. One part when cutting gains nothing.
    struct DrawPart {
        int x = 0, y = 0, width = 0, height = 0;
        unsigned lights = 0;
        bool scissored = false;
    };
    std::vector<DrawPart> PartsByLight(const MeshRenderer& renderer, const Bounds& worldBox, unsigned lights) const;
    void SetDrawLights(GlProgram& program, unsigned lights);
    // The kinds of those of the frame's lights, in the slots SetDrawLights packs them into.
    uint64_t LightKinds(unsigned lights) const;
    // The surface program for the features and that many of the frame's lights (a bit per
    // slot), in use with its frame and light uniforms set; null if it does not build.
    GlProgram* UseSurfaceProgram(unsigned features, unsigned lights);
    unsigned LightsReachingChunks(BatchRenderer& batch, const std::vector<int>& chunks, const glm::mat4& toWorld) const;
    void BindMaterial(GlProgram& program, const Material& material, unsigned features);
    // byLight: a surface that spreads under several lamps (the ground) is drawn part by part
    // of the screen, each with only the lamps that reach there.
    void DrawMeshes(const std::vector<class MeshRenderer*>& meshes, bool transparent, RenderStats& stats, bool byLight = false);
    // One batch's visible chunks, nearest first, and how near its nearest one is.
    struct ChunkGroup {
        BatchRenderer* batch = nullptr;
        std::vector<int> chunks;
        float nearest = 0.0f;
    };
    void DrawChunks(const VisibleSet& visible, RenderStats& stats);
    std::vector<ChunkGroup> NearestFirst(const VisibleSet& visible) const;
    void DrawInstancedBatch(BatchRenderer& batch, const std::vector<int>& chunks, RenderStats& stats);
    void DrawBakedBatch(BatchRenderer& batch, const std::vector<int>& chunks, RenderStats& stats);
    void DrawSprites(const VisibleSet& visible, const Camera& camera, RenderStats& stats);
    void DrawSky(const Camera& camera, float aspect);
    // Binds the mesh's vertex array (sent first when it changed); its index count.
    int BindMesh(const Mesh& mesh);
    // The level of detail a mesh is drawn with, by how near its box comes to the camera.
    int DetailLevel(const MeshRenderer& renderer, const Mesh& mesh, const Bounds& worldBox) const;
    unsigned TextureName(const Texture2D& texture);
    unsigned MaterialFeatures(const Material& material) const;
    // A batch's features: with the lamps lit at the vertices where the tier chooses that.
    unsigned PlantFeatures(const Material& material) const;

    uint64_t device_;
    bool software_;
    std::map<uint64_t, std::unique_ptr<GlProgram>> programs_;
    std::unique_ptr<GlProgram> spriteProgram_;
    std::unique_ptr<GlProgram> casterProgram_;
    std::unique_ptr<GlProgram> skyPrograms_[8];  // by stars (1), sun (2) and moon (4) shown
    unsigned skyVao_ = 0;
    std::unique_ptr<FrameState> frame_;
    unsigned spriteVao_ = 0, spriteVbo_ = 0, spriteIbo_ = 0;
    size_t spriteIndexCapacity_ = 0;
};

}  // namespace furrow
