/*
 * Opens the SDL window with its OpenGL context and runs its event loop. Construction goes in a
 * fixed order, SDL, window, context, then GLEW, and only then is GraphicsDevice told that a
 * context exists. PumpEvents drains the SDL queue, passing events through the listeners, the
 * window's own handling and finally the input devices, and Swap presents the finished image. The
 * stored width and height are the drawable size in pixels, read again wherever the window's size
 * may have changed.
 */
#include "platform/render/window.h"

#include <GL/glew.h>
#include <SDL.h>

#include <stdexcept>
#include <string>

#include "platform/input/input_devices.h"
#include "platform/render/graphics_device.h"
#include "platform/scene/log.h"

namespace furrow {

namespace {
std::runtime_error SdlError(const std::string& what) { return std::runtime_error(what + ": " + SDL_GetError()); }
}  // namespace

Window::Window(int width, int height, const char* title) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) throw SdlError("SDL video");
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    auto* window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                    SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
        throw SdlError("SDL_CreateWindow");
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    // No destructor runs for a constructor that throws, so what exists so far is released here.
    if (!context) {
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
        throw SdlError("OpenGL 3.3 core context");
    }
    window_ = window;
    context_ = context;
    // GLEW and the GL calls below work on the current context, so this has to come first.
    SDL_GL_MakeCurrent(window, context);
    // Makes GLEW look up entry points even when the driver does not list their extensions in the
    // old way, as on core profiles.
    glewExperimental = GL_TRUE;
    const GLenum glewStatus = glewInit();
    // GLEW on a core context may report GLX-only failures; the GL 3.3 entry points are what matter.
    if (glewStatus != GLEW_OK && !glGenVertexArrays) {
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        throw std::runtime_error("GLEW could not load OpenGL entry points");
    }
    glGetError();  // glewInit on core profiles leaves an error behind
    // Drawable pixels, not window units: at a display scale of 2, a 1280×720 window can give
    // 2560×1440.
    SDL_GL_GetDrawableSize(window, &width_, &height_);
    SDL_DisableScreenSaver();  // no screen sleep while playing
    SDL_GL_SetSwapInterval(1);
    const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    GraphicsDevice::ContextCreated(GraphicsDevice::IsSoftwareRenderer(renderer));
    Log::Info(std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " + renderer);
}

Window::~Window() {
    // The device hears of it first, while the context still exists.
    GraphicsDevice::ContextDestroyed();
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

void Window::SetFullscreen(bool on) {
    // SDL returns 0 on success, so a refused switch leaves fullscreen_ as it was. The desktop
    // variant keeps the desktop's resolution.
    if (SDL_SetWindowFullscreen(static_cast<SDL_Window*>(window_), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
        fullscreen_ = on;
    }
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &width_, &height_);
}

void Window::SetVSync(bool on) {
    // Adaptive vsync first when asked for; plain vsync when the driver lacks it.
    if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void Window::PumpEvents(InputDevices& devices, double now) {
    devices.BeginEvents();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        bool consumed = false;
        // The listener call stands left of || so that every listener sees the event, even after an
        // earlier one consumed it.
        for (auto& listener : listeners_) consumed = listener(&event) || consumed;
        if (event.type == SDL_QUIT) quit_ = true;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
        // This event also follows size changes made by the program, not just those made by the
        // user.
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &width_, &height_);
        }
        if (IsFullscreenToggle(&event)) {
            SetFullscreen(!fullscreen_);
            continue;  // the toggle is the window's; the game never sees the key
        }
        if (!consumed) devices.HandleEvent(&event, now);
    }
    // Sent after the loop, so the devices get the final size when several resizes arrive in one
    // call.
    devices.SetWindowSize(width_, height_);
    devices.EndEvents(now);
}

bool Window::IsFullscreenToggle(const void* sdlEvent) {
    const auto* event = static_cast<const SDL_Event*>(sdlEvent);
    // Key repeats are ignored, or holding the key would flip the mode over and over.
    if (event->type != SDL_KEYDOWN || event->key.repeat) return false;
    const SDL_Keycode key = event->key.keysym.sym;
    return key == SDLK_F11 || ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event->key.keysym.mod & KMOD_ALT));
}

void Window::Swap() { SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_)); }

}  // namespace furrow
