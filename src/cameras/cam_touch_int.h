#pragma once
#include "platform/content/field_table.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"

namespace furrow {

class GameSession;

// The cockpit view: sits at the vehicle's eye point, lets the player look around (one
// finger) and move the eye a little forward or back (two fingers; kept across games), and
// leans back with speed, forward when braking and into bends. A double tap centres it.
class CamTouchInt : public Component {
public:
    Ref<Transform> target;     // the eye point (the vehicle's interiorCamera)
    Ref<Transform> t_helper;   // beside the eye point; carries the lean and the zoom
    Ref<GameSession> session;  // handed by the camera rig; looked up when left empty
    float x = 0.0f;            // look yaw offset, degrees
    float y = 0.0f;            // look pitch offset, degrees
    float distance = 0.0f;     // base lean-back distance
    float distDamping = 2.0f;
    float dist = 0.0f;         // smoothed lean-back
    float yMinLimit = -25.0f;
    float yMaxLimit = 17.0f;
    float steer_rot = 0.0f;    // smoothed yaw into a bend
    float zoom = 0.0f;         // forward offset of the eye

    static constexpr float kZoomMin = -0.05f;
    static constexpr float kZoomMax = 0.15f;
    static constexpr float kYawLimit = 35.0f;
    static constexpr float kLookDegreesPerPixel = 0.05f;
    static constexpr float kZoomPerPixel = 0.005f * 0.1f;
    static constexpr float kSteerYaw = 5.0f;   // degrees into a full bend
    static constexpr float kTurnRate = 10.0f;  // per second

    static void Describe(FieldTable<CamTouchInt>& t);

    // A fresh helper point beside the eye point (the previous one goes).
    void ResetTHelper();
    // a less one whole turn when it went beyond a turn either way, then held within min..max.
    static float ClampWithinTurn(float a, float min, float max);
    // The lean-back the eye settles at for this speed (km/h) and brake (0..1).
    static float TargetLean(float base, float speedKmh, float brake);

    void Start() override;
    void LateUpdate() override;

private:
    void ReadTouches();
    void SetZoom(float value);
    void Turn(const Transform& t);
    void PlaceEye(const Transform& t);
};

}  // namespace furrow
