#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/device_slot.h"

namespace furrow {

class Light;

// The depth image one light casts each frame, and how it is framed. By day the sun's parallel
// light covers a square of ground around and ahead of the camera; at night, with the sun
// down, the spot lamp that reaches nearest the camera (a headlight, a yard lamp) casts
// through its cone. The render system frames it; the render device draws the casters into
// its copy and lets the cameras' surfaces look it up.
class ShadowMap {
public:
    struct View {
        bool active = false;
        glm::mat4 viewProjection{1.0f};  // world to clip space of the map
        const Light* lamp = nullptr;     // null: the sun
        float normalOffset = 0.0f;       // metres the receivers lift their lookup
    };
    // Which light casts for a camera at eye looking along forward, from RenderSettings' sun
    // and the scene's lights, for a map of that many texels a side. Inactive when the sun is
    // down and no spot lamp is near.
    static View Choose(const glm::vec3& eye, const glm::vec3& forward, const std::vector<Light*>& lights, int mapSize);
    // From clip space to the 0..1 texture and depth range the shaders compare in.
    static glm::mat4 TextureMatrix(const View& view);

    // Texels along each side: 2048 on a graphics card, 1024 on a software rasteriser, where
    // the larger map costs several milliseconds a frame (the device says which it draws well).
    explicit ShadowMap(int size);
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    int size() const { return size_; }
    // This frame's light; inactive when no shadows are drawn this frame.
    const View& view() const { return view_; }
    void SetView(const View& view) { view_ = view; }

    // For render devices: where the device keeps its copy.
    DeviceSlot& deviceSlot() const { return deviceSlot_; }

private:
    static View SunView(const glm::vec3& eye, const glm::vec3& forward, int mapSize);
    static View LampView(const Light& lamp, int mapSize);

    int size_;
    View view_;
    mutable DeviceSlot deviceSlot_;
};

}  // namespace furrow
