#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/render_stats.h"

namespace furrow {

class Camera;
class Light;
class MeshRenderer;
class RenderTexture;
class ShadowMap;
class Texture2D;
struct VisibleSet;

// What a device tells about the machine it draws on.
struct RenderDeviceInfo {
    std::string description;  // for the log: API, version and renderer
    int shaderLevel = 0;      // 33 for OpenGL 3.3 core, 45 for 4.5...; 0 when nothing is drawn
    int memoryMB = 0;         // graphics memory; 0 when unknown
    bool software = false;    // drawn on the processor (Mesa's llvmpipe and the like): every pixel costs
};

// Where the picture is made: OpenGL in a window, nothing headless. The render system decides
// what a frame draws (the cameras in order, what each sees, the lights, the shadow map) and
// hands it here; what a camera sees and what casts into the shadow map are worked out when
// the device asks for them, so a device that draws nothing does not pay for the culling.
// Meshes, textures, render textures and shadow maps hold only their own state; a device
// keeps its copy of each in the resource's DeviceSlot, made or refreshed when it first needs
// it, so every component behaves the same with either device and only the pixels are
// missing headless.
class RenderDevice {
public:
    RenderDevice();
    virtual ~RenderDevice() = default;
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    // Tags this device's copies in the resources' slots; never 0, never reused.
    uint64_t serial() const { return serial_; }

    virtual const char* name() const = 0;
    virtual RenderDeviceInfo info() const = 0;
    // Pixels of the picture: the window's drawable area, or the headless size.
    virtual glm::ivec2 screenSize() const = 0;
    // Texels along each side of the shadow map this device draws well.
    virtual int shadowMapSize() const = 0;
    virtual void SetVSync(bool on) = 0;
    // Frames per second Present holds the loop to by sleeping; 0 = unlimited.
    virtual void SetTargetFrameRate(int fps) = 0;

    // ---- one frame, in this order ----
    // A new picture: nothing is on the screen yet.
    virtual void BeginFrame() = 0;
    // The meshes that cast into the shadow map, and what a camera sees, on demand.
    using Casters = std::function<std::vector<MeshRenderer*>()>;
    using Visible = std::function<VisibleSet()>;
    // Draws the casters into the map from the light of its view.
    virtual void DrawShadowMap(ShadowMap& map, const Casters& casters, RenderStats& stats) = 0;
    // Draws what one camera sees into its target texture, or else into the 3-D image of the
    // screen (at the quality's render scale), with the map's shadows when its view is active.
    virtual void DrawCamera(const Camera& camera, const Visible& visible, const std::vector<Light*>& lights,
                            const ShadowMap& shadows, RenderStats& stats) = 0;
    // Puts the 3-D image on the screen (black when no camera drew there) and leaves the
    // screen bound at full size for the overlays.
    virtual void EndScene() = 0;
    // Shows the finished picture.
    virtual void Present() = 0;

    // ---- images ----
    // Draws the image over the whole of the destination (null: the screen).
    virtual bool Blit(Texture2D& source, RenderTexture* destination) = 0;
    virtual bool Blit(RenderTexture& source, RenderTexture* destination) = 0;
    // The RGBA8 pixels of a rectangle (x, y, width, height) of source (null: the screen), rows
    // from the bottom; false when there are none to read.
    virtual bool ReadPixels(RenderTexture* source, glm::ivec4 rect, std::vector<uint8_t>& rgba) = 0;
    // The API's own name for the image, uploading it first when it changed (the HUD's
    // drawing library takes these); 0 when the device has none.
    virtual uintptr_t NativeTexture(Texture2D& texture) = 0;
    virtual uintptr_t NativeTexture(RenderTexture& texture) = 0;

private:
    uint64_t serial_;
};

}  // namespace furrow
