#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/render/render_stats.h"
#include "platform/render/shadow_map.h"
#include "platform/render/visible_set.h"
#include "platform/scene/bounds.h"
#include "platform/scene/world_system.h"

namespace furrow {

class BatchRenderer;
class Camera;
class Component;
class Light;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;
class RenderDevice;

// Draws the world through its render device: every enabled camera (render-texture cameras
// first, then the screen cameras, each group by depth), each with what it sees after layer
// masks, cull distances and the frustum, the shadow map when the weather and the quality both
// ask for one, then the overlays (the HUD) at full screen size. The same frame runs with the
// GL device in a window and the null device headless, where only the pixels are missing.
class RenderSystem : public WorldSystem {
public:
    explicit RenderSystem(std::unique_ptr<RenderDevice> device);
    ~RenderSystem() override;

    RenderDevice& device() { return *device_; }
    int screenWidth() const;
    int screenHeight() const;

    // Called after the 3-D image is on the screen, with the device's screen bound at full size
    // and its pixel size, before the screenshot and the swap. A screenshot draws the overlays
    // once more, so an overlay should draw what it prepared rather than advance its own state.
    void AddOverlay(std::function<void(RenderDevice& device, int width, int height)> draw);

    // What the camera would draw this frame, after layer masks, per-layer cull distances and
    // the view frustum. The device draws exactly this list.
    VisibleSet CollectVisible(const Camera& camera) const;

    // Draws the current state once more (cameras and overlays) and writes it as a PNG; false
    // when the device has no pixels (headless) or the file cannot be written.
    bool SaveScreenshot(const std::string& path);

    // Counts of the last rendered frame (what the device drew; zeros headless).
    const RenderStats& lastFrameStats() const { return stats_; }

    void Render() override;
    void EndFrame() override;

private:
    // A mesh renderer that can be drawn this frame (enabled, with a mesh) and its world box.
    struct DrawableMesh {
        MeshRenderer* renderer;
        Bounds bounds;
    };
    // What a frame draws from, in the world's creation order: its live cameras, lights and
    // drawables, found in one pass over the components (the other filters come later).
    struct Drawables {
        std::vector<Camera*> cameras;
        std::vector<Light*> lights;
        std::vector<MeshRenderer*> meshRenderers;
        std::vector<BatchRenderer*> batches;
        std::vector<LineRenderer*> lines;
        std::vector<ParticleSystem*> particles;
        // The meshes that can be drawn with their world boxes, worked out on first use and
        // then shared by every camera and the shadow map.
        const std::vector<DrawableMesh>& meshes() const;

    private:
        mutable std::vector<DrawableMesh> meshes_;
        mutable bool meshesKnown_ = false;
    };
    enum class Kind { Other, Camera, Light, Mesh, Batch, Line, Particles };

    Drawables Gather() const;
    Kind KindOf(Component& component) const;
    VisibleSet CollectVisible(const Camera& camera, const Drawables& drawables) const;
    std::vector<MeshRenderer*> ShadowCasters(const Camera& focus, const Drawables& drawables) const;
    void DrawFrame();
    static std::vector<Camera*> CamerasInOrder(const Drawables& drawables);
    // A texture camera between two of its redraws: its image from before stays.
    bool KeepsLastImage(const Camera& camera) const;
    static std::vector<Light*> ShiningLights(const Drawables& drawables);
    // Frames the shadow map for the frame and draws its casters, when the weather and the
    // quality level both ask for one; else leaves its view inactive.
    void DrawShadows(const std::vector<Camera*>& cameras, const std::vector<Light*>& lights, const Drawables& drawables);

    std::unique_ptr<RenderDevice> device_;
    ShadowMap shadowMap_;
    std::vector<std::function<void(RenderDevice&, int, int)>> overlays_;
    RenderStats stats_;
    uint64_t frameSerial_ = 0;
    // Each component class's kind, found once: a dynamic cast per component and kind every
    // frame cost more than the headless frame itself.
    mutable std::unordered_map<const std::type_info*, Kind> kinds_;
};

}  // namespace furrow
