#pragma once
#include <map>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/input/input.h"

namespace furrow {

// The window's input devices fed into Input: the keyboard (by SDL key name), the mouse as
// touches (left drag = one finger; right drag and the wheel = a two-finger pinch about the
// pointer; a quick second click has tap count 2) unless a touch screen sends finger
// events, game controllers ("Horizontal", "Vertical", "CamX", "CamY"), the per-frame pointer
// delta ("Mouse X", "Mouse Y") and a tilt value ("tilt": Q/E keys or the controller's
// triggers when there is no accelerometer). Touch positions are reference pixels.
class InputDevices {
public:
    InputDevices();
    ~InputDevices();
    InputDevices(const InputDevices&) = delete;
    InputDevices& operator=(const InputDevices&) = delete;

    // Window size in pixels, to map the pointer to reference pixels.
    void SetWindowSize(int width, int height);
    glm::vec2 ToReference(glm::vec2 windowPixels) const;

    // Start of a frame, before the events: clears the per-frame deltas.
    void BeginEvents();
    // One SDL event (const SDL_Event*): translated into the calls below.
    void HandleEvent(const void* sdlEvent, double now);

    // The devices' events without SDL types (window pixels, y down).
    enum class MouseButton { Left, Right, Other };
    void OnKey(const std::string& sdlKeyName, bool down);
    void OnMouseButton(MouseButton button, bool down, glm::vec2 windowPixels, double now);
    void OnMouseMotion(glm::vec2 windowPixels, glm::vec2 relative, double now);
    void OnMouseWheel(float steps, double now);
    // A real touch screen finger; position 0..1 of the window.
    void OnFinger(long long fingerId, TouchPhase phase, glm::vec2 normalised, double now);
    // After the events: feeds the axes for this frame.
    void EndEvents(double now);

    // Pinch simulation parameters: second finger's distance from the first at rest.
    static constexpr float kPinchStartSpread = 200.0f;
    static constexpr float kWheelStep = 40.0f;

private:
    struct State;
    std::unique_ptr<State> s_;
};

}  // namespace furrow
