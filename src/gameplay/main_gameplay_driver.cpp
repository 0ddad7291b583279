// The driver on foot: getting out, walking and looking, getting back in.
#include <algorithm>

#include "gameplay/main_gameplay.h"
#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animation.h"
#include "platform/scene/log.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"

namespace furrow {

namespace {
constexpr const char* kDriverPrefab = "Driver/driver";
constexpr float kGroundSearch = 3.0f;     // the driver stands on the ground found this far up or down
constexpr float kMouseLookDegrees = 0.15f;  // per pixel of mouse travel
constexpr float kKeyLookDegrees = 1.5f;     // per frame while an arrow key is held

void SetKinematic(Vehicle& v, bool kinematic) {
    if (Rigidbody* body = v.body()) body->isKinematic = kinematic;
}

float KeyAxis(const char* negative, const char* positive) {
    return (Input::GetKey(positive) ? 1.0f : 0.0f) - (Input::GetKey(negative) ? 1.0f : 0.0f);
}
}  // namespace

// Beside the vehicle, towards its left rear, on the ground there.
glm::vec3 MainGameplay::DriverPlace(const Vehicle& v) const {
    const glm::vec3 r = v.transform().right();
    glm::vec3 place = v.transform().position() + glm::vec3(r.x - 1.0f, r.y, r.z - 4.0f);
    RaycastHit ground;
    if (Physics::Raycast(place + glm::vec3(0, kGroundSearch, 0), glm::vec3(0, -1, 0), 2.0f * kGroundSearch,
                         Physics::kDefaultRaycastLayers, &ground)) {
        place.y = ground.point.y;
    }
    return place;
}

void MainGameplay::PlayerGetOut() {
    Vehicle* vehicle = CurrentVehicle();
    if (driver_exist || !vehicle || vehicle->SpeedKmh() >= kGetOutMaxSpeed) return;
    auto prefab = Resources::TryLoad(kDriverPrefab);
    if (!prefab) {
        Log::Error(std::string("there is no driver model '") + kDriverPrefab + "' to walk with");
        return;
    }
    driver_exist = true;
    HideMainPanels(false);
    if (Panel* p = Panel_Walking_Left.get()) p->Show(false);
    if (Panel* p = Panel_Walking_Right.get()) p->Show(false);

    GameObject* walker = prefab->Instantiate(*World::Current(), DriverPlace(*vehicle), vehicle->transform().rotation());
    driver = walker;
    driver_fps_script = walker->GetComponent<FirstPersonWalker>();
    rotateVertical = 0.0f;
    if (FirstPersonWalker* w = driver_fps_script.get(); w && w->target) RigFollowDriver(*w->target);

    SetKinematic(*vehicle, true);
    Animation* seated = vehicle->driver_anim.get();
    truck_driver = seated ? seated->gameObject() : nullptr;
    if (GameObject* figure = truck_driver.get()) figure->SetActive(false);
}

void MainGameplay::PlayerGetIn() {
    Vehicle* vehicle = CurrentVehicle();
    GameObject* walker = driver.get();
    if (!walker || !vehicle) return;
    if (glm::distance(walker->transform().position(), vehicle->transform().position()) >= kGetInMaxDistance) return;
    driver_exist = false;
    HideMainPanels(true);
    if (Panel* p = Panel_Walking_Left.get()) p->Hide(false);
    if (Panel* p = Panel_Walking_Right.get()) p->Hide(false);
    World::Current()->Destroy(walker);
    driver = nullptr;
    driver_fps_script = nullptr;
    RigBackToVehicle();
    if (GameObject* figure = truck_driver.get()) figure->SetActive(true);
    SetKinematic(*vehicle, false);
}

// ---------------------------------------------------------------- walking

// The left stick walks; on a desktop W/S/A/D do the same.
void MainGameplay::Joystick_Driver() {
    FirstPersonWalker* walker = driver_fps_script.get();
    if (!driver_exist || !walker) return;
    const WalkJoystick* stick = joystick_left.get();
    walker->vertical = std::clamp((stick ? stick->Vertical() : 0.0f) + KeyAxis("S", "W"), -1.0f, 1.0f);
    walker->horizontal = std::clamp((stick ? stick->Horizontal() : 0.0f) + KeyAxis("A", "D"), -1.0f, 1.0f);
}

// The right stick looks (degrees per frame at full deflection); the mouse and the arrow keys too.
void MainGameplay::Joystick_Camera() {
    GameObject* walker = driver.get();
    if (!driver_exist || !walker) return;
    const WalkJoystick* stick = joystick_right.get();
    const float pitch = (stick ? stick->Vertical() : 0.0f) + Input::GetAxis("Mouse Y") * kMouseLookDegrees +
                        KeyAxis("Down", "Up") * kKeyLookDegrees;
    const float turn = (stick ? stick->Horizontal() : 0.0f) + Input::GetAxis("Mouse X") * kMouseLookDegrees +
                       KeyAxis("Left", "Right") * kKeyLookDegrees;
    rotateVertical = std::clamp(rotateVertical - pitch, -kHeadPitchLimit, kHeadPitchLimit);
    walker->transform().Rotate(glm::vec3(0, 1, 0), turn, Space::Self);
    FirstPersonWalker* script = driver_fps_script.get();
    if (Transform* head = script ? script->target.get() : nullptr) {
        head->SetEulerAngles(glm::vec3(rotateVertical, head->eulerAngles().y, 0.0f));
    }
}

void MainGameplay::ReadDriverKeys() {
    if (Input::GetKeyDown("F")) driver_exist ? PlayerGetIn() : PlayerGetOut();
    // The refill offer's button, until the HUD buttons are bound.
    if (Input::GetKeyDown("G") && !driver_exist) Refill();
    // The field offer's button, while the offer shows.
    const Panel* offer = Panel_UnlockCurrentFarm.get();
    if (Input::GetKeyDown("Y") && !driver_exist && offer && offer->isShown()) UnlockCurrentFarm();
    if (!driver_exist) return;
    Joystick_Driver();
    Joystick_Camera();
}

}  // namespace furrow
