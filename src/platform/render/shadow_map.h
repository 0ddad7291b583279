#pragma once
#include <vector>

#include <glm/glm.hpp>

namespace furrow {

class Light;

// The depth image one light casts each frame, and how it is framed. By day the sun's parallel
// light covers a square of ground around and ahead of the camera; at night, with the sun
// down, the spot lamp that reaches nearest the camera (a headlight, a yard lamp) casts
// through its cone. Renderer internal; the GL part needs a current context.
class ShadowMap {
public:
    // Texels along each side: 2048 on a graphics card; 1024 on a software rasteriser, where
    // the larger map costs several milliseconds a frame.
    static int MapSize();

    struct View {
        bool active = false;
        glm::mat4 viewProjection{1.0f};  // world to clip space of the map
        const Light* lamp = nullptr;     // null: the sun
        float normalOffset = 0.0f;       // metres the receivers lift their lookup
    };
    // Which light casts for a camera at eye looking along forward, from RenderSettings' sun
    // and the scene's lights. Inactive when the sun is down and no spot lamp is near.
    static View Choose(const glm::vec3& eye, const glm::vec3& forward, const std::vector<Light*>& lights);
    // From clip space to the 0..1 texture and depth range the shaders compare in.
    static glm::mat4 TextureMatrix(const View& view);

    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Binds the map's framebuffer with its depth cleared, ready for the casters.
    void BeginCasters();
    unsigned texture() const { return texture_; }

private:
    static View SunView(const glm::vec3& eye, const glm::vec3& forward);
    static View LampView(const Light& lamp);
    void Release();

    unsigned framebuffer_ = 0, texture_ = 0;
    int size_ = 0;
    unsigned generation_ = 0;
};

}  // namespace furrow
