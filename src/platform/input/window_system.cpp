#include "platform/input/window_system.h"

#include <SDL.h>

#include <chrono>
#include <stdexcept>
#include <string>

#include "platform/input/input.h"
#include "platform/input/input_devices.h"

namespace furrow {

namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;

std::runtime_error SdlError(const std::string& what) { return std::runtime_error(what + ": " + SDL_GetError()); }

double NowSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// What the OpenGL render device asks of the window's pixel format; set before the window
// is made, because the format is chosen with it. No depth or stencil: the 3-D scene has its
// own image with its own depth, and a window with colour alone lets a software rasteriser
// draw the scaled scene and the HUD on its fast path.
void RequestOpenGlFormat() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

}  // namespace

WindowSystem::WindowSystem(int width, int height, const char* title) {
    if (SDL_InitSubSystem(kSubsystems) != 0) throw SdlError("SDL video");
    RequestOpenGlFormat();
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        SDL_QuitSubSystem(kSubsystems);
        throw SdlError("SDL_CreateWindow");
    }
    SDL_DisableScreenSaver();  // no screen sleep while playing
    devices_ = std::make_unique<InputDevices>();
    UpdatePointerArea();
}

WindowSystem::~WindowSystem() {
    devices_.reset();  // closes the controllers while SDL still runs
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(kSubsystems);
}

// The pointer's events come in the window's own units, which on a high-density screen are
// fewer than its pixels.
void WindowSystem::UpdatePointerArea() {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    devices_->SetWindowSize(width, height);
}

void WindowSystem::SetFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
    UpdatePointerArea();
}

void WindowSystem::PollInput() {
    const double now = NowSeconds();
    devices_->BeginEvents();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) quit_ = true;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdatePointerArea();
        if (IsFullscreenToggle(&event)) {
            SetFullscreen(!fullscreen_);
            continue;  // the toggle is the window's; the game never sees the key
        }
        devices_->HandleEvent(&event, now);
    }
    devices_->EndEvents(now);
    if (advancesInputFrame_) Input::BeginFrame();
}

bool WindowSystem::IsFullscreenToggle(const void* sdlEvent) {
    const auto* event = static_cast<const SDL_Event*>(sdlEvent);
    if (event->type != SDL_KEYDOWN || event->key.repeat) return false;
    const SDL_Keycode key = event->key.keysym.sym;
    return key == SDLK_F11 || ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event->key.keysym.mod & KMOD_ALT));
}

}  // namespace furrow
