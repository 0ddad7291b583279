#include "platform/render/gl_context.h"

#include <GL/glew.h>
#include <SDL.h>

#include <stdexcept>

namespace furrow {

GlContext::GlContext(SDL_Window* window, uint64_t device) : window_(window), device_(device) {
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) throw std::runtime_error(std::string("OpenGL 3.3 core context: ") + SDL_GetError());
    SDL_GL_MakeCurrent(window, context);
    glewExperimental = GL_TRUE;
    const GLenum glewStatus = glewInit();
    // GLEW on a core context may report GLX-only failures; the GL 3.3 entry points are what matter.
    if (glewStatus != GLEW_OK && !glGenVertexArrays) {
        SDL_GL_DeleteContext(context);
        throw std::runtime_error("GLEW could not load OpenGL entry points");
    }
    glGetError();  // glewInit on core profiles leaves an error behind
    context_ = context;
    live_ = device_;
    SDL_GL_SetSwapInterval(1);
    renderer_ = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    version_ = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    software_ = IsSoftwareRenderer(renderer_);
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    shaderLevel_ = major * 10 + minor;
    GLint memoryKb = 0;
    if (GLEW_NVX_gpu_memory_info) glGetIntegerv(0x9048 /* GPU_MEMORY_INFO_TOTAL_AVAILABLE_MEMORY_NVX */, &memoryKb);
    memoryMB_ = memoryKb / 1024;
}

GlContext::~GlContext() {
    if (live_ == device_) live_ = 0;
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
}

bool GlContext::IsSoftwareRenderer(const std::string& rendererName) {
    for (const char* name : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"}) {
        if (rendererName.find(name) != std::string::npos) return true;
    }
    return false;
}

glm::ivec2 GlContext::drawableSize() const {
    glm::ivec2 size(0);
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

void GlContext::SetVSync(bool on) {
    // Adaptive vsync first when asked for; plain vsync when the driver lacks it.
    if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void GlContext::Swap() { SDL_GL_SwapWindow(window_); }

}  // namespace furrow
