/*
 * Holds a camera at an eye point inside a vehicle. LateUpdate applies input to the look offsets
 * and the zoom, limits the offsets, eases the lean, and then turns and places the camera. The
 * position comes from a helper object, so ResetTHelper has to run after target changes; without a
 * helper the camera turns but does not move. The zoom is written to Level when it changes and read
 * back in Start.
 */
#include "cameras/cam_touch_int.h"

#include <algorithm>

#include "cameras/camera_math.h"
#include "cameras/camera_touches.h"
#include "cameras/drawn_pose.h"
#include "cameras/vehicle_speed_probe.h"
#include "core/level.h"
#include "core/game_session.h"
#include "platform/content/component_registry.h"
#include "platform/input/input.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"

namespace furrow {

void CamTouchInt::Describe(FieldTable<CamTouchInt>& t) {
    t.Field("target", &CamTouchInt::target)
        .Field("distance", &CamTouchInt::distance)
        .Field("distDamping", &CamTouchInt::distDamping)
        .Field("yMinLimit", &CamTouchInt::yMinLimit)
        .Field("yMaxLimit", &CamTouchInt::yMaxLimit);
}

FURROW_REGISTER_COMPONENT(CamTouchInt)

void CamTouchInt::Start() {
    y = 0.0f;
    // A store edited by hand must not put the eye outside the cab.
    zoom = std::clamp(Level::GetInteriorZoom(), kZoomMin, kZoomMax);
}

// Each re-targeting would otherwise leave one more helper object behind in the vehicle.
void CamTouchInt::ResetTHelper() {
    World* world = World::Current();
    if (Transform* old = t_helper.get()) world->Destroy(old->gameObject());
    t_helper = nullptr;
    Transform* eye = target.get();
    if (!eye) return;
    // The helper shares the eye's parent, so it rides with the vehicle and PlaceEye can work from
    // the eye's local position without conversion.
    GameObject* helper = world->CreateGameObject("t_helper", eye->parent(), eye->gameObject()->scene());
    helper->transform().SetPosition(eye->position());
    t_helper = &helper->transform();
}

// Corrects by one turn at most. With limits of -35..35, 370 becomes 10 and is kept, while 200 is
// not shifted and ends at 35.
float CamTouchInt::ClampWithinTurn(float a, float min, float max) {
    if (a < -360.0f) a += 360.0f;
    if (a > 360.0f) a -= 360.0f;
    return std::clamp(a, min, max);
}

float CamTouchInt::TargetLean(float base, float speedKmh, float brake) {
    // Tested before the speed steps, so hard braking gives a negative lean, which PlaceEye turns
    // into a forward shift.
    if (brake > 0.5f && speedKmh > 1.0f) return base - 0.02f;
    if (speedKmh < 3.0f) return base;
    if (speedKmh < 10.0f) return base + 0.03f;
    if (speedKmh < 25.0f) return base + 0.04f;
    if (speedKmh < 40.0f) return base + 0.05f;
    return base + 0.06f;
}

// ---------------------------------------------------------------- after every frame

void CamTouchInt::LateUpdate() {
    const Transform* t = target.get();
    const GameSession* game = SessionOf(session);
    if (!t || GameSession::IsPaused(game)) return;
    // Cleared before the touches are read, so a drag in the same frame counts from the centre.
    if (CameraTouches::DoubleTapped()) x = y = 0.0f;
    ReadTouches();
    if (GameSession::HasController(game)) {
        x += 2.0f * Input::GetAxis("CamX");
        y -= 2.0f * Input::GetAxis("CamY");
    }
    const VehicleSpeedProbe probe = VehicleSpeedProbe::Of(*t);
    // Eased slowly to avoid a jerk on quick steering: at 60 frames per second a full steer of 1
    // adds about 0.06 degrees in the first frame.
    steer_rot = CameraMath::Lerp(steer_rot, probe.steer * kSteerYaw, Time::deltaTime * 0.75f);
    // Limits the stored offset itself, so pushing on past the edge builds up nothing and a drag
    // back takes effect at once.
    x = ClampWithinTurn(x, -kYawLimit, kYawLimit);
    y = ClampWithinTurn(y, yMinLimit, yMaxLimit);
    dist = CameraMath::Lerp(dist, TargetLean(distance, probe.speedKmh, probe.brake), distDamping * Time::deltaTime);
    Turn(*t);
    PlaceEye(*t);
}

void CamTouchInt::ReadTouches() {
    if (!CameraTouches::Held()) return;
    const auto& touches = CameraTouches::Current();
    const int moving = CameraTouches::MovingCount();
    if (touches.size() == 1 && moving == 1) {
        x += touches[0].deltaPosition.x * kLookDegreesPerPixel;
        y -= touches[0].deltaPosition.y * kLookDegreesPerPixel;
    } else if (touches.size() == 2 && moving == 2) {
        const float now = glm::distance(touches[0].position, touches[1].position);
        const float before = glm::distance(touches[0].position - touches[0].deltaPosition,
                                           touches[1].position - touches[1].deltaPosition);
        // Spreading moves the eye forward: 100 pixels more between the fingers adds 0.05.
        SetZoom(zoom + (now - before) * kZoomPerPixel);
    }
}

void CamTouchInt::SetZoom(float value) {
    const float clamped = std::clamp(value, kZoomMin, kZoomMax);
    // Pinching on against a limit ends here, without another write to Level.
    if (clamped == zoom) return;
    zoom = clamped;
    Level::SetInteriorZoom(zoom);
}

void CamTouchInt::Turn(const Transform& t) {
    const glm::vec3 eye = DrawnPose::EulerAngles(t);
    const glm::vec3 current = transform().eulerAngles();
    const float rate = Time::deltaTime * kTurnRate;
    // LerpAngle takes the short way round, which matters because Euler angles jump at a full turn:
    // from 350 to 10 is 20 degrees, not 340.
    const float pitch = CameraMath::LerpAngle(current.x, y + eye.x, rate);
    const float yaw = CameraMath::LerpAngle(current.y, steer_rot + x + eye.y, rate);
    // Roll is copied without easing, so the view tilts together with the cab.
    transform().SetEulerAngles({pitch, yaw, eye.z});
}

void CamTouchInt::PlaceEye(const Transform& t) {
    Transform* helper = t_helper.get();
    if (!helper) return;
    // Rebuilt from the eye's local position on each call, so offsets do not add up. A zoom of 0.1
    // with a lean of 0.04 puts the helper 0.06 forward.
    helper->SetLocalPosition(t.localPosition() + glm::vec3(0.0f, 0.0f, zoom - dist));
    transform().SetPosition(DrawnPose::Position(*helper));
}

}  // namespace furrow
