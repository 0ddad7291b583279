#pragma once
#include "platform/content/field_table.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace furrow {

class Camera;
class GameSession;

// The map camera of the pause menu: one finger pans (the map keeps scrolling while the
// finger rests after a drag, until it lifts), two fingers zoom. Works only while paused.
class CamPinchZoom : public Component {
public:
    Ref<Camera> cam;
    Ref<GameSession> session;  // looked up when left empty
    float perspectiveZoomSpeed = 0.5f;
    float orthoZoomSpeed = 0.5f;
    float xSpeed = 5.0f;   // pan scale, recomputed every frame from the zoom
    float ySpeed = 2.5f;
    float x = 0.0f;        // pan rates
    float y = 0.0f;

    static constexpr float kHeight = 1050.0f;
    static constexpr float kMinX = -13000.0f, kMaxX = 12000.0f;
    static constexpr float kMinZ = -11500.0f, kMaxZ = 10000.0f;
    static constexpr float kMinOrthoSize = 500.0f, kMaxOrthoSize = 11000.0f;
    static constexpr float kCloseUpSize = 2000.0f;     // below it the map pans slowly
    static constexpr float kSlowPan = 0.5f, kFastPan = 35.25f;

    static void Describe(FieldTable<CamPinchZoom>& t);
    void LateUpdate() override;

private:
    void Pan(Camera& c);
    void Zoom(Camera& c);
};

}  // namespace furrow
