/*
 * Orbits a target from outside. Update turns touches and controller axes into a wanted yaw, pitch
 * and distance; LateUpdate bounds them, eases the distance, then eases the rotation and places the
 * camera that far back along its own view axis. Init raises both damping rates so that the view
 * jumps to a new target, and LateUpdate lowers them once the snap time is over. Both updates stop
 * while the session is paused.
 */
#include "cameras/cam_touch_ext.h"

#include <algorithm>

#include "cameras/camera_math.h"
#include "cameras/camera_touches.h"
#include "cameras/drawn_pose.h"
#include "cameras/vehicle_speed_probe.h"
#include "core/game_session.h"
#include "platform/content/component_registry.h"
#include "platform/input/input.h"
#include "platform/scene/random.h"
#include "platform/scene/time.h"

namespace furrow {

namespace {

// A point inside the unit sphere (the shake's jolt).
glm::vec3 RandomInsideSphere() {
    // Draws from the enclosing cube and rejects points outside the sphere, which spreads the jolts
    // evenly. It takes about two tries on average.
    for (;;) {
        const glm::vec3 p(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace

void CamTouchExt::Describe(FieldTable<CamTouchExt>& t) {
    t.Field("target", &CamTouchExt::target)
        .Field("distance", &CamTouchExt::distance)
        .Field("xSpeed", &CamTouchExt::xSpeed)
        .Field("ySpeed", &CamTouchExt::ySpeed)
        .Field("yMinLimit", &CamTouchExt::yMinLimit)
        .Field("yMaxLimit", &CamTouchExt::yMaxLimit)
        .Field("distMinLimit", &CamTouchExt::distMinLimit)
        .Field("distMaxLimit", &CamTouchExt::distMaxLimit)
        .Field("orbitDamping", &CamTouchExt::orbitDamping)
        .Field("distDamping", &CamTouchExt::distDamping)
        .Field("initialAngle", &CamTouchExt::initialAngle)
        .Field("height_adjustment", &CamTouchExt::height_adjustment)
        .Field("shakeAmount", &CamTouchExt::shakeAmount)
        .Field("decreaseFactor", &CamTouchExt::decreaseFactor);
}

FURROW_REGISTER_COMPONENT(CamTouchExt)

void CamTouchExt::Init() {
    // At 60 frames per second 100 gives an orbit rate of 1.67, which Orbit clamps to 1, so the
    // wanted rotation is reached in a single frame.
    orbitDamping = distDamping = 100.0f;
    last_update_damping = Time::time;
    init_dist_set = false;
    x = 0.0f;
    y = height_adjustment;
}

// The orbit already adds the vehicle's own pitch, so the start pitch alone puts the view
// back where it began, on a slope too.
void CamTouchExt::ResetPos() {
    x = 0.0f;
    y = height_adjustment;
}

// Shifts a by whole turns into min..min + 360 first, so that one comparison settles which side it
// left on. With limits -20..80, an input of -30 becomes 330 and returns -20, while 200 returns 80.
float CamTouchExt::ClampToNearerLimit(float a, float min, float max) {
    while (max < min) max += 360.0f;
    while (a < min) a += 360.0f;
    while (a > min + 360.0f) a -= 360.0f;
    // Measured from the middle of the range: less than half a turn past it, max is the nearer
    // limit.
    if (a > max) return a - (min + max) * 0.5f < 180.0f ? max : min;
    return a;
}

float CamTouchExt::TargetDistance(float chosen, float speedKmh, float brake) {
    // Tested first, so hard braking wins over the speed steps. A chosen distance of 10 settles at
    // 10.52 at 30 km/h, and at 9.9 when braking there.
    if (brake > 0.5f && speedKmh > 1.0f) return chosen - 0.1f;
    if (speedKmh < 3.0f) return chosen;
    if (speedKmh < 10.0f) return chosen + 0.4f;
    if (speedKmh < 25.0f) return chosen + 0.5f;
    if (speedKmh < 40.0f) return chosen + 0.52f;
    return chosen + 0.53f;
}

// ---------------------------------------------------------------- every frame: input

// Paused, the fingers work the pause menu; nothing of it may turn the view behind it.
void CamTouchExt::Update() {
    const GameSession* game = SessionOf(session);
    if (GameSession::IsPaused(game)) return;
    ReadTouches();
    if (GameSession::HasController(game)) ReadController();
}

void CamTouchExt::ReadTouches() {
    if (!CameraTouches::Held()) return;
    const auto& touches = CameraTouches::Current();
    const int moving = CameraTouches::MovingCount();
    // A resting finger blocks the gesture: with two down and one moving, neither branch runs.
    if (touches.size() == 1 && moving == 1) {
        x += touches[0].deltaPosition.x * xSpeed * kDragScale;
        y -= touches[0].deltaPosition.y * ySpeed * kDragScale;
    } else if (touches.size() == 2 && moving == 2) {
        const float now = glm::distance(touches[0].position, touches[1].position);
        // Position less delta is where the finger was before this movement. Spreading from 300 to
        // 400 pixels changes distance by -1.
        const float before = glm::distance(touches[0].position - touches[0].deltaPosition,
                                           touches[1].position - touches[1].deltaPosition);
        distance += (before - now) * kPinchScale;  // spreading the fingers comes closer
    }
}

void CamTouchExt::ReadController() {
    // A fully held axis turns the view by 5 * 5 * 0.02 = 0.5 degrees per frame at the default
    // xSpeed.
    x += Input::GetAxis("CamX") * xSpeed * kControllerScale * kDragScale;
    y -= Input::GetAxis("CamY") * ySpeed * kControllerScale * kDragScale;
}

// ---------------------------------------------------------------- after every frame: follow

void CamTouchExt::LateUpdate() {
    const Transform* t = target.get();
    if (!t || GameSession::IsPaused(SessionOf(session))) return;
    y = ClampToNearerLimit(y, yMinLimit, yMaxLimit);
    if (CameraTouches::DoubleTapped()) ResetPos();
    x = CameraMath::Wrap360(x);
    // The upper bound is raised to distMinLimit if it lies below it, because std::clamp is
    // undefined for reversed bounds.
    distance = std::clamp(distance, distMinLimit, std::max(distMinLimit, distMaxLimit));

    const VehicleSpeedProbe probe = VehicleSpeedProbe::Of(*t);
    FollowDistance(probe.speedKmh, probe.brake);
    Orbit(*t);

    if (!init_dist_set && Time::time - last_update_damping > kSnapSeconds) {
        orbitDamping = 2.0f;
        distDamping = 1.0f;
        init_dist_set = true;
    }
}

void CamTouchExt::FollowDistance(float speedKmh, float brake) {
    if (GameSession::IsStarted(SessionOf(session))) {
        dist = CameraMath::Lerp(dist, TargetDistance(distance, speedKmh, brake), distDamping * Time::deltaTime);
    } else {
        // Before the session starts the rate leaves out the frame time, so the distance still
        // settles when deltaTime is zero.
        dist = CameraMath::Lerp(dist, distance, distDamping * 0.5f);
    }
}

void CamTouchExt::Orbit(const Transform& t) {
    const glm::vec3 targetEuler = DrawnPose::EulerAngles(t);
    // Yaw and pitch are added to the target's own angles, so the view turns with the vehicle; a
    // roll of zero keeps the horizon level when it leans.
    const glm::quat wanted = Transform::EulerToQuat({y + targetEuler.x, x + targetEuler.y - initialAngle, 0.0f});
    const float rate = GameSession::IsStarted(SessionOf(session)) ? orbitDamping * Time::deltaTime : orbitDamping;
    const glm::quat rotation = glm::slerp(transform().rotation(), wanted, CameraMath::Clamp01(rate));
    transform().SetRotation(rotation);

    // Uses the eased rotation, not the wanted one, so the target stays in the centre of the view
    // while the orbit catches up.
    glm::vec3 position = DrawnPose::Position(t) + rotation * glm::vec3(0.0f, 0.0f, -dist);
    if (shake > 0.0f) {
        // The jolt moves the position by at most shakeAmount and is not fed back, since the
        // position is rebuilt from the target on the next frame.
        position += RandomInsideSphere() * shakeAmount;
        shake -= Time::deltaTime * decreaseFactor;
    }
    transform().SetPosition(position);
}

}  // namespace furrow
