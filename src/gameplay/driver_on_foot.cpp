/*
 * Swaps the seated driver for a walking one and back, and steers the walker in between.
 * SpotToGetOut has to succeed first; its spot goes to GetOut, which instantiates the walker,
 * stores references to it and to the seated figure, and makes the vehicle's body kinematic. Walk
 * and Look work on those references and do nothing while driver_exist is false. GetIn destroys the
 * walker, clears the references and releases the vehicle.
 */
#include "gameplay/driver_on_foot.h"

#include <algorithm>

#include "gameplay/exit_spot.h"
#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animation.h"
#include "platform/scene/log.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "vehicles/vehicle.h"

namespace furrow {

namespace {
constexpr const char* kDriverPrefab = "Driver/driver";
constexpr float kMouseLookDegrees = 0.15f;  // per pixel of mouse travel
// Turning and nodding the head: degrees per second at full deflection, whatever the frame rate.
constexpr float kKeyLookRate = 90.0f;    // an arrow key held
constexpr float kStickLookRate = 60.0f;  // the right stick

void SetKinematic(Vehicle& v, bool kinematic) {
    if (Rigidbody* body = v.body()) body->isKinematic = kinematic;
}
}  // namespace

std::optional<glm::vec3> DriverOnFoot::SpotToGetOut(const Vehicle& v) const {
    if (driver_exist || v.SpeedKmh() >= kGetOutMaxSpeed) return std::nullopt;
    // GetOut uses the loaded prefab directly, so a missing model has to be caught here, before a
    // spot is offered.
    if (!Resources::TryLoad(kDriverPrefab)) {
        Log::Error(std::string("there is no driver model '") + kDriverPrefab + "' to walk with");
        return std::nullopt;
    }
    return ExitSpot::Find(v);
}

void DriverOnFoot::GetOut(Vehicle& v, const glm::vec3& spot, const std::function<void(Transform& head)>& followHead) {
    driver_exist = true;
    if (Panel* p = Panel_Walking_Left.get()) p->Show(false);
    if (Panel* p = Panel_Walking_Right.get()) p->Show(false);
    // Upright, facing the vehicle's way: a person does not stand tilted with a vehicle on a slope.
    const glm::quat facing = glm::angleAxis(glm::radians(v.Yaw()), glm::vec3(0, 1, 0));
    GameObject* walker = Resources::TryLoad(kDriverPrefab)->Instantiate(*World::Current(), spot, facing);
    driver = walker;
    driver_fps_script = walker->GetComponent<FirstPersonWalker>();
    rotateVertical = 0.0f;
    if (Transform* head = Head()) followHead(*head);
    SetKinematic(v, true);
    Animation* seated = v.driver_anim.get();
    // Kept so that GetIn can show this same figure again; with no seated animation it is null and
    // both steps are skipped.
    truck_driver = seated ? seated->gameObject() : nullptr;
    if (GameObject* figure = truck_driver.get()) figure->SetActive(false);
}

// v must be the vehicle that was left: the seated figure comes from truck_driver, but the body
// released is v's.
void DriverOnFoot::GetIn(Vehicle& v, const std::function<void()>& viewFromVehicle) {
    driver_exist = false;
    if (Panel* p = Panel_Walking_Left.get()) p->Hide(false);
    if (Panel* p = Panel_Walking_Right.get()) p->Hide(false);
    World::Current()->Destroy(driver.get());
    driver = nullptr;
    driver_fps_script = nullptr;
    viewFromVehicle();
    if (GameObject* figure = truck_driver.get()) figure->SetActive(true);
    SetKinematic(v, false);
}

Transform* DriverOnFoot::Head() const {
    FirstPersonWalker* walker = driver_fps_script.get();
    return walker ? walker->target.get() : nullptr;
}

// ---------------------------------------------------------------- walking

void DriverOnFoot::Walk(glm::vec2 keys, bool running) {
    FirstPersonWalker* walker = driver_fps_script.get();
    if (!driver_exist || !walker) return;
    const WalkJoystick* stick = joystick_left.get();
    // Stick and keys add up before the clamp: a stick at 0.7 with a key at 1 gives 1, not 1.7.
    walker->vertical = std::clamp((stick ? stick->Vertical() : 0.0f) + keys.y, -1.0f, 1.0f);
    walker->horizontal = std::clamp((stick ? stick->Horizontal() : 0.0f) + keys.x, -1.0f, 1.0f);
    walker->running = running;
}

// The stick and the keys turn at a rate; the mouse by the distance it travelled this frame.
void DriverOnFoot::Look(glm::vec2 keys, glm::vec2 mouse) {
    GameObject* walker = driver.get();
    if (!driver_exist || !walker) return;
    const WalkJoystick* stick = joystick_right.get();
    const glm::vec2 deflection = stick ? glm::vec2(stick->Horizontal(), stick->Vertical()) : glm::vec2(0.0f);
    // An arrow key held through a 0.02 s frame turns 90 * 0.02 = 1.8 degrees; 12 pixels of mouse
    // travel turn 12 * 0.15 = 1.8 however long the frame was.
    const glm::vec2 degrees =
        (deflection * kStickLookRate + keys * kKeyLookRate) * Time::deltaTime + mouse * kMouseLookDegrees;
    const float pitch = degrees.y;
    const float turn = degrees.x;
    // The pitch accumulates here and stops at the limit: from 25, a pitch of -10 would give 35 and
    // is held at 30.
    rotateVertical = std::clamp(rotateVertical - pitch, -kHeadPitchLimit, kHeadPitchLimit);
    // The whole walker turns sideways but only the head nods, so looking up or down does not tilt
    // the body.
    walker->transform().Rotate(glm::vec3(0, 1, 0), turn, Space::Self);
    if (Transform* head = Head()) head->SetEulerAngles(glm::vec3(rotateVertical, head->eulerAngles().y, 0.0f));
}

}  // namespace furrow
