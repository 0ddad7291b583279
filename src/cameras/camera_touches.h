#pragma once
#include <vector>

#include "platform/input/input.h"

namespace furrow {

// Which touches belong to the camera. A touch is the camera's when it began in the 3-D view
// (on no HUD widget) or on the camera's own touch area widget; a finger that began on a HUD
// button stays the button's for its whole life, so holding the throttle pedal while
// dragging the view, or double-tapping the horn, never turns the camera. On the desktop the
// mouse arrives as a touch, so a drag that starts in the 3-D view holds the camera.
//
// The answer is worked out once per frame, on first use, from Input's touches.
class CameraTouches {
public:
    // The object name of the camera's touch area widget (it also calls RestrictPressed).
    static constexpr const char* kTouchAreaName = "BtnrRestrictPressedCamera";

    // This frame's touches that belong to the camera, in finger order.
    static const std::vector<Touch>& Current();
    // The player holds the camera: a camera touch is down, or the touch area says so
    // (CameraController::restrict_pressed).
    static bool Held();
    // How many camera touches moved this frame.
    static int MovingCount();
    // A camera touch began this frame as the second tap of a double tap.
    static bool DoubleTapped();
    // Forget every finger (a new world starts).
    static void Reset();
};

}  // namespace furrow
