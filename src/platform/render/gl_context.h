#pragma once
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

struct SDL_Window;

namespace furrow {

// The OpenGL 3.3 core context of the GL render device, made on the game's SDL window, which
// must outlive it. GL names die with their context, so the GL copies of resources ask
// Live() whether the context they were made in is still there before deleting theirs.
// There is one context at a time. Renderer internal.
class GlContext {
public:
    // Throws std::runtime_error when the context or its entry points cannot be had.
    GlContext(SDL_Window* window, uint64_t device);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    // Whether the context of the device with this serial is the one in use.
    static bool Live(uint64_t device) { return device != 0 && device == live_; }

    glm::ivec2 drawableSize() const;
    void SetVSync(bool on);
    void Swap();

    // The renderer's own name ("llvmpipe (LLVM 15.0.6, 256 bits)"), the GL version as a
    // shader level (45 for 4.5) and graphics memory in MB when the driver tells.
    const std::string& renderer() const { return renderer_; }
    const std::string& version() const { return version_; }
    int shaderLevel() const { return shaderLevel_; }
    int memoryMB() const { return memoryMB_; }
    // Drawn on the processor, where every pixel costs; the renderer picks lighter settings.
    bool software() const { return software_; }
    static bool IsSoftwareRenderer(const std::string& rendererName);

private:
    static inline uint64_t live_ = 0;
    SDL_Window* window_;
    void* context_ = nullptr;
    uint64_t device_;
    std::string renderer_;
    std::string version_;
    int shaderLevel_ = 0;
    int memoryMB_ = 0;
    bool software_ = false;
};

}  // namespace furrow
