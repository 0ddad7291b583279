#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace furrow {

class InputDevices;

// The game's SDL window with its OpenGL 3.3 core context. Renderer internal: the rest of
// the game reaches it through RenderSystem.
class Window {
public:
    // Throws std::runtime_error when SDL video or the GL context cannot be started.
    Window(int width, int height, const char* title);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void* sdlWindow() const { return window_; }
    void* glContext() const { return context_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool quitRequested() const { return quit_; }
    bool fullscreen() const { return fullscreen_; }
    void SetFullscreen(bool on);
    void SetVSync(bool on);

    void AddEventListener(std::function<bool(const void*)> listener) { listeners_.push_back(std::move(listener)); }
    // Handles every pending event: listeners first, then window events, then the devices.
    void PumpEvents(InputDevices& devices, double now);
    void Swap();

private:
    // F11, or Alt+Enter, switches between the window and the whole screen.
    static bool IsFullscreenToggle(const void* sdlEvent);

    void* window_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool quit_ = false;
    bool fullscreen_ = false;
    std::vector<std::function<bool(const void*)>> listeners_;
};

}  // namespace furrow
