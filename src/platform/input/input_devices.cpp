/*
 * Translates window-system events into the keys, touches and axes of Input. The mouse plays the
 * part of fingers: the left button is one touch, a right drag or the wheel a two-finger pinch,
 * until the first real finger switches this off for good. Each round runs BeginEvents, then
 * HandleEvent per event, then EndEvents, which feeds the axes; Input::BeginFrame must follow
 * before new touches and key presses can be read. Mouse positions are scaled by the window size,
 * so SetWindowSize must be kept up to date.
 */
#include "platform/input/input_devices.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/input/controller_buttons.h"

namespace furrow {

namespace {

// ControllerButtons looks names up by position, so a different numbering at either end of the
// table stops the build here.
static_assert(SDL_CONTROLLER_BUTTON_A == 0 && SDL_CONTROLLER_BUTTON_DPAD_RIGHT == 14,
              "the controller's button names follow the window system's numbering");

// Finger ids used for the mouse's simulated touches; real fingers start above them.
constexpr int kMouseFinger = 0;
constexpr int kPinchFinger = 1;
constexpr int kRealFingerBase = 10;
constexpr float kStickDeadZone = 0.15f;
constexpr double kWheelPinchRest = 0.25;  // seconds without wheel steps before the fingers lift

float StickValue(Sint16 raw) {
    // The raw range is -32768 to 32767, so the lowest value would fall just below -1 without the
    // clamp.
    const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    if (std::abs(v) < kStickDeadZone) return 0.0f;
    // Rescales what lies beyond the dead zone so the output starts from 0 instead of jumping to
    // 0.15: 0.575 gives 0.5, and 1 still gives 1.
    return (v - std::copysign(kStickDeadZone, v)) / (1.0f - kStickDeadZone);
}

}  // namespace

struct InputDevices::State {
    int width = 1280, height = 720;
    glm::vec2 mouseDelta{0.0f};
    glm::vec2 pointer{0.0f};  // reference pixels
    // Never true together with pinchActive, because the left-button touch and the pinch both use
    // finger 0.
    bool leftDown = false;
    bool pinchActive = false;
    bool pinchFromWheel = false;
    glm::vec2 pinchCentre{0.0f};
    // Distance between the two fingers: a centre at x 960 and a spread of 200 put them at 860 and
    // 1060.
    float pinchSpread = 0.0f;
    double lastWheel = -10.0;
    bool touchScreenSeen = false;
    bool leftBracketHeld = false, rightBracketHeld = false;  // the keys that lean the "device"
    std::map<SDL_JoystickID, SDL_GameController*> controllers;

    // The pinch's two fingers sit either side of its centre.
    glm::vec2 FingerA() const { return pinchCentre - glm::vec2(pinchSpread * 0.5f, 0.0f); }
    glm::vec2 FingerB() const { return pinchCentre + glm::vec2(pinchSpread * 0.5f, 0.0f); }
    void FeedPinch(TouchPhase phase, double now) const {
        Input::FeedTouch(kMouseFinger, phase, FingerA(), now);
        Input::FeedTouch(kPinchFinger, phase, FingerB(), now);
    }
    void StartPinch(bool fromWheel, double now) {
        pinchActive = true;
        pinchFromWheel = fromWheel;
        // The centre stays where the pointer was at the start; later movement changes only the
        // spread.
        pinchCentre = pointer;
        pinchSpread = kPinchStartSpread;
        FeedPinch(TouchPhase::Began, now);
    }
    void MovePinch(float spread, double now) {
        // The floor of 10 pixels keeps the fingers from meeting or changing sides. The limited
        // value is stored, so reversing direction takes effect at once.
        pinchSpread = std::max(10.0f, spread);
        FeedPinch(TouchPhase::Moved, now);
    }
    void EndPinch(double now) {
        // Lets callers end a pinch without first checking that one is running.
        if (!pinchActive) return;
        FeedPinch(TouchPhase::Ended, now);
        pinchActive = false;
    }
};

InputDevices::InputDevices() : s_(std::make_unique<State>()) {}

InputDevices::~InputDevices() {
    // The map owns every controller opened in HandleEvent, so this object must be destroyed before
    // SDL shuts down.
    for (auto& [id, controller] : s_->controllers) SDL_GameControllerClose(controller);
}

void InputDevices::SetWindowSize(int width, int height) {
    // Both sizes are divisors in ToReference, so a window reported as 0 wide or high must not get
    // through.
    s_->width = std::max(1, width);
    s_->height = std::max(1, height);
}

glm::vec2 InputDevices::ToReference(glm::vec2 p) const {
    // Each axis scales on its own: in a 1280 by 720 window, (640, 360) becomes (960, 540).
    return {p.x * static_cast<float>(kReferenceWidth) / static_cast<float>(s_->width),
            p.y * static_cast<float>(kReferenceHeight) / static_cast<float>(s_->height)};
}

// Motion adds up over all events of a round, so it must start from zero or old movement would
// count again.
void InputDevices::BeginEvents() { s_->mouseDelta = glm::vec2(0.0f); }

void InputDevices::OnKey(const std::string& sdlKeyName, bool down) {
    Input::FeedKey(sdlKeyName, down);
    // Q and E are the turn signals, so the "device" leans on the bracket keys.
    if (sdlKeyName == "[") s_->leftBracketHeld = down;
    if (sdlKeyName == "]") s_->rightBracketHeld = down;
}

void InputDevices::OnMouseButton(MouseButton button, bool down, glm::vec2 windowPixels, double now) {
    State& s = *s_;
    if (s.touchScreenSeen) return;
    s.pointer = ToReference(windowPixels);
    // A left press during a pinch is ignored, as finger 0 is taken. If its release comes after the
    // pinch has ended, Input drops it, since that finger is not down.
    if (button == MouseButton::Left && !s.pinchActive) {
        s.leftDown = down;
        Input::FeedTouch(kMouseFinger, down ? TouchPhase::Began : TouchPhase::Ended, s.pointer, now);
    } else if (button == MouseButton::Right && !s.leftDown) {
        if (down) {
            // A wheel pinch may still be waiting out its rest time; it has to lift its fingers
            // before the drag puts them down again.
            s.EndPinch(now);
            s.StartPinch(false, now);
        } else if (!s.pinchFromWheel) {
            s.EndPinch(now);
        }
    }
}

void InputDevices::OnMouseMotion(glm::vec2 windowPixels, glm::vec2 relative, double now) {
    State& s = *s_;
    // Added before the touch-screen check, so the mouse axes keep working after real fingers have
    // been seen.
    s.mouseDelta += glm::vec2(relative.x, -relative.y);  // "Mouse Y" grows upwards
    // Must be read before the pointer is overwritten, since the drag is the difference. With y
    // growing downwards, 30 right and 20 up widens the spread by 50.
    const glm::vec2 previous = s.pointer;
    s.pointer = ToReference(windowPixels);
    if (s.touchScreenSeen) return;
    if (s.leftDown) Input::FeedTouch(kMouseFinger, TouchPhase::Moved, s.pointer, now);
    // Right drag: moving right or up spreads the fingers (zooms in).
    if (s.pinchActive && !s.pinchFromWheel) s.MovePinch(s.pinchSpread + (s.pointer.x - previous.x) - (s.pointer.y - previous.y), now);
}

void InputDevices::OnMouseWheel(float steps, double now) {
    State& s = *s_;
    if (s.touchScreenSeen || s.leftDown) return;
    if (!s.pinchActive) s.StartPinch(true, now);
    // A right-button pinch already has the fingers, so wheel steps are ignored until it ends.
    if (!s.pinchFromWheel) return;
    s.MovePinch(s.pinchSpread + steps * kWheelStep, now);
    // Each step restarts the rest time that EndEvents waits for, so steady scrolling stays one
    // pinch.
    s.lastWheel = now;
}

void InputDevices::OnFinger(long long fingerId, TouchPhase phase, glm::vec2 normalised, double now) {
    State& s = *s_;
    // A real touch screen: its fingers replace the mouse's simulated ones from now on.
    if (!s.touchScreenSeen) {
        s.EndPinch(now);
        // Canceled rather than Ended, so that readers can tell this from a finger the player
        // lifted.
        if (s.leftDown) Input::FeedTouch(kMouseFinger, TouchPhase::Canceled, s.pointer, now);
        s.leftDown = false;
        s.touchScreenSeen = true;
    }
    // SDL reports finger positions as fractions of the window, so its size plays no part here.
    const glm::vec2 p(normalised.x * static_cast<float>(kReferenceWidth), normalised.y * static_cast<float>(kReferenceHeight));
    // Keeps SDL's 64-bit ids within an int: id 1003 becomes finger 13, clear of the mouse's 0 and
    // 1.
    Input::FeedTouch(kRealFingerBase + static_cast<int>(fingerId % 1000), phase, p, now);
}

void InputDevices::HandleEvent(const void* sdlEvent, double now) {
    // The pointer is cast unchecked, so callers must pass an SDL_Event.
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Skips the repeats the system sends while a key stays down.
            if (e.key.repeat == 0) OnKey(SDL_GetKeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEMOTION:
            // SDL also sends mouse events made from touches. They are skipped here and for
            // buttons, or one finger would act twice.
            if (e.motion.which != SDL_TOUCH_MOUSEID) {
                OnMouseMotion({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)},
                              {static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel)}, now);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID) {
                const MouseButton button = e.button.button == SDL_BUTTON_LEFT    ? MouseButton::Left
                                           : e.button.button == SDL_BUTTON_RIGHT ? MouseButton::Right
                                                                                 : MouseButton::Other;
                OnMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)},
                              now);
            }
            break;
        case SDL_MOUSEWHEEL:
            // Smooth wheels send fractions of a step, which the whole-number field can show as 0.
            OnMouseWheel(e.wheel.preciseY != 0.0f ? e.wheel.preciseY : static_cast<float>(e.wheel.y), now);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                     : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
            OnFinger(static_cast<long long>(e.tfinger.fingerId), phase, {e.tfinger.x, e.tfinger.y}, now);
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const char* name = ControllerButtons::Name(e.cbutton.button)) {
                Input::FeedKey(name, e.type == SDL_CONTROLLERBUTTONDOWN);
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
                // Stored by instance id because the removal event carries that id, while the added
                // event carries a device index.
                s_->controllers[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // A device that could not be opened has no entry, so its removal does nothing.
            if (auto it = s_->controllers.find(e.cdevice.which); it != s_->controllers.end()) {
                SDL_GameControllerClose(it->second);
                s_->controllers.erase(it);
            }
            break;
        default:
            break;
    }
}

void InputDevices::EndEvents(double now) {
    State& s = *s_;
    // A wheel pinch ends a moment after the wheel stops, as lifted fingers would.
    if (s.pinchActive && s.pinchFromWheel && now - s.lastWheel > kWheelPinchRest) s.EndPinch(now);
    // Fed even when zero, because an axis keeps its last value until it is fed again.
    Input::FeedAxis("Mouse X", s.mouseDelta.x);
    Input::FeedAxis("Mouse Y", s.mouseDelta.y);

    float steer = 0.0f, throttle = 0.0f, camX = 0.0f, camY = 0.0f, clutch = 0.0f;
    // Values from several controllers add up, which is why the sums are clamped before they are
    // fed.
    for (auto& [id, c] : s.controllers) {
        steer += StickValue(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX));
        // SDL's stick y grows downwards, so subtracting makes pushing up positive.
        throttle -= StickValue(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY));
        camX += StickValue(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTX));
        camY -= StickValue(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTY));
        // SDL triggers run from 0 to 32767, so this needs no sign handling; no dead zone is
        // applied.
        clutch += static_cast<float>(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT)) / 32767.0f;
    }
    // With no controller connected these axes are not written, so values fed from elsewhere stand.
    if (!s.controllers.empty()) {
        Input::FeedAxis("Horizontal", std::clamp(steer, -1.0f, 1.0f));
        Input::FeedAxis("Vertical", std::clamp(throttle, -1.0f, 1.0f));
        Input::FeedAxis("CamX", std::clamp(camX, -1.0f, 1.0f));
        Input::FeedAxis("CamY", std::clamp(camY, -1.0f, 1.0f));
        Input::FeedAxis("Clutch", std::clamp(clutch, 0.0f, 1.0f));  // the left trigger is the left foot
    }
    // No accelerometer on a desktop: [ and ] lean the "device", else the controller's stick.
    const float keyTilt = (s.rightBracketHeld ? 1.0f : 0.0f) - (s.leftBracketHeld ? 1.0f : 0.0f);
    // Holding both brackets cancels to 0, which hands the tilt back to the stick.
    Input::FeedAxis("tilt", keyTilt != 0.0f ? keyTilt : std::clamp(steer, -1.0f, 1.0f));
}

}  // namespace furrow
