#pragma once
#include "platform/content/field_table.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"

namespace furrow {

class GameSession;

// The outside view: orbits the vehicle's look-at point. One finger (or a mouse drag that
// starts in the 3-D view) turns it, two fingers (the mouse wheel or a right drag) zoom, a
// double tap puts it back behind the vehicle. It pulls back a little with speed and closes
// in when braking hard. Lives on the main camera; the camera rig aims it.
class CamTouchExt : public Component {
public:
    Ref<Transform> target;          // the orbit point (the vehicle's CameraLookAtPoint)
    Ref<GameSession> session;  // handed by the camera rig; looked up when left empty
    float distance = 10.0f;         // the distance the player chose
    float xSpeed = 5.0f;            // drag rates (times kDragScale degrees per pixel)
    float ySpeed = 2.5f;
    float yMinLimit = -20.0f;       // pitch limits, degrees
    float yMaxLimit = 80.0f;
    float distMinLimit = 5.0f;
    float distMaxLimit = 50.0f;
    float orbitDamping = 2.0f;      // follow rates, per second
    float distDamping = 4.0f;
    float x = 0.0f;                 // orbit yaw offset from the vehicle's heading, degrees
    float y = 0.0f;                 // orbit pitch, degrees
    float dist = 0.0f;              // smoothed current distance
    bool init_dist_set = false;     // the snap after re-targeting is over
    float initialAngle = 0.0f;
    float height_adjustment = 20.0f;  // start pitch, degrees
    float shake = 0.0f;             // seconds of shake left (a crash sets it)
    float shakeAmount = 0.2f;
    float decreaseFactor = 1.0f;
    double last_update_damping = 0.0;

    // A touch delta is in reference pixels (1920 across): xSpeed 5 turns 0.1° per pixel, so a
    // swipe across half the screen turns the view about 100°.
    static constexpr float kDragScale = 0.02f;
    static constexpr float kPinchScale = 0.01f;        // metres per pixel of finger spread
    static constexpr float kControllerScale = 5.0f;
    static constexpr float kSnapSeconds = 1.0f;        // after Init the view snaps this long

    static void Describe(FieldTable<CamTouchExt>& t);

    // Re-targeted: snap to the new target over the next second, behind it at the start pitch.
    void Init();
    // Back behind the vehicle at the start pitch (a double tap).
    void ResetPos();
    // a within min..max, taken round the circle; outside the range it goes to the nearer limit.
    static float ClampToNearerLimit(float a, float min, float max);
    // Where the camera settles for the chosen distance at this speed (km/h) and brake (0..1).
    static float TargetDistance(float chosen, float speedKmh, float brake);

    void Update() override;
    void LateUpdate() override;

private:
    void ReadTouches();
    void ReadController();
    void FollowDistance(float speedKmh, float brake);
    void Orbit(const Transform& t);
};

}  // namespace furrow
