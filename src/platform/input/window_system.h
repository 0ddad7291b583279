#pragma once
#include <memory>

#include "platform/scene/world_system.h"

struct SDL_Window;

namespace furrow {

class InputDevices;

// The game's window and what the player does through it. At the frame's input step it
// handles every pending SDL event: closing and resizing the window, the full-screen switch
// (F11, or Alt+Enter, which the game never sees), and the rest through the input devices
// (keyboard, mouse as touches, touch screen, controllers) into Input. The window is made for
// the OpenGL render device, which draws into it. Headless there is none: the script feeds
// Input instead.
class WindowSystem : public WorldSystem {
public:
    // Throws std::runtime_error when SDL video or the window cannot be started.
    WindowSystem(int width, int height, const char* title);
    ~WindowSystem() override;

    // For the render device that draws into the window (it must go before the window does).
    SDL_Window* sdlWindow() const { return window_; }
    // True once the player closed the window.
    bool quitRequested() const { return quit_; }
    bool fullscreen() const { return fullscreen_; }
    void SetFullscreen(bool on);
    // Whether PollInput also advances Input to the new frame (Input::BeginFrame) after
    // feeding the devices' events. On by default; a run with a script runner turns it off,
    // as the runner closes each frame's input after its own events.
    void SetAdvancesInputFrame(bool on) { advancesInputFrame_ = on; }

    void PollInput() override;

private:
    // F11, or Alt+Enter, switches between the window and the whole screen.
    static bool IsFullscreenToggle(const void* sdlEvent);
    void UpdatePointerArea();

    SDL_Window* window_ = nullptr;
    std::unique_ptr<InputDevices> devices_;
    bool quit_ = false;
    bool fullscreen_ = false;
    bool advancesInputFrame_ = true;
};

}  // namespace furrow
