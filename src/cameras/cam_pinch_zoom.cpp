/*
 * Moves a map camera by touch in the late update of a paused session. Drags build up pan rates
 * that Pan applies on each paused frame, and Zoom then changes the orthographic size or the field
 * of view. Pan stores its scale for the next frame before Zoom runs, so a zoom reaches the pan
 * speed on the second frame after it.
 */
#include "cameras/cam_pinch_zoom.h"

#include <algorithm>

#include "core/game_session.h"
#include "platform/content/component_registry.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"

namespace furrow {

void CamPinchZoom::Describe(FieldTable<CamPinchZoom>& t) {
    t.Field("cam", &CamPinchZoom::cam)
        .Field("perspectiveZoomSpeed", &CamPinchZoom::perspectiveZoomSpeed)
        .Field("orthoZoomSpeed", &CamPinchZoom::orthoZoomSpeed);
}

FURROW_REGISTER_COMPONENT(CamPinchZoom)

void CamPinchZoom::LateUpdate() {
    Camera* c = cam.get();
    if (!c || !GameSession::IsPaused(SessionOf(session))) return;
    Pan(*c);
    Zoom(*c);
}

void CamPinchZoom::Pan(Camera& c) {
    if (Input::touchCount() == 1) {
        const Touch touch = Input::GetTouch(0);
        if (touch.phase == TouchPhase::Moved) {
            // The minus sign makes the map follow the finger. Dragging 10 pixels right takes 5 off
            // x, which at kSlowPan moves the camera 2.5 units left per frame.
            x -= touch.deltaPosition.x * 0.5f;
            y -= touch.deltaPosition.y * 0.5f;
        } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            x = y = 0.0f;
        }
    }
    Transform& t = c.transform();
    const glm::vec3 p = t.position();
    t.SetPosition({std::clamp(p.x + x * xSpeed, kMinX, kMaxX), kHeight, std::clamp(p.z + y * ySpeed, kMinZ, kMaxZ)});
    xSpeed = ySpeed = c.orthographicSize < kCloseUpSize ? kSlowPan : kFastPan;
}

void CamPinchZoom::Zoom(Camera& c) {
    if (Input::touchCount() != 2) return;
    const Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
    const float before = glm::distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    // Positive when the fingers close, which enlarges the view: 300 to 280 pixels gives 20, or 10
    // more orthographic size at speed 0.5.
    const float change = before - glm::distance(a.position, b.position);
    if (c.orthographic) {
        c.orthographicSize = std::max(std::clamp(c.orthographicSize + change * orthoZoomSpeed, kMinOrthoSize, kMaxOrthoSize), 0.1f);
    } else {
        c.fieldOfView = std::clamp(c.fieldOfView + change * perspectiveZoomSpeed, 0.1f, 179.9f);
    }
}

}  // namespace furrow
