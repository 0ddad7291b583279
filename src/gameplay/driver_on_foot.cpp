#include "gameplay/driver_on_foot.h"

#include <algorithm>

#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animation.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"
#include "vehicles/vehicle.h"

namespace furrow {

namespace {
constexpr const char* kDriverPrefab = "Driver/driver";
constexpr float kGroundSearch = 3.0f;     // the driver stands on the ground found this far up or down
constexpr float kMouseLookDegrees = 0.15f;  // per pixel of mouse travel
constexpr float kKeyLookDegrees = 1.5f;     // per frame while an arrow key is held

void SetKinematic(Vehicle& v, bool kinematic) {
    if (Rigidbody* body = v.body()) body->isKinematic = kinematic;
}
}  // namespace

// Beside the vehicle, towards its left rear, on the ground there.
glm::vec3 DriverOnFoot::PlaceBeside(const Vehicle& v) {
    const glm::vec3 r = v.transform().right();
    glm::vec3 place = v.transform().position() + glm::vec3(r.x - 1.0f, r.y, r.z - 4.0f);
    RaycastHit ground;
    if (Physics::Raycast(place + glm::vec3(0, kGroundSearch, 0), glm::vec3(0, -1, 0), 2.0f * kGroundSearch,
                         Physics::kDefaultRaycastLayers, &ground)) {
        place.y = ground.point.y;
    }
    return place;
}

bool DriverOnFoot::MayGetOut(const Vehicle& v) const {
    if (driver_exist || v.SpeedKmh() >= kGetOutMaxSpeed) return false;
    if (!Resources::TryLoad(kDriverPrefab)) {
        Log::Error(std::string("there is no driver model '") + kDriverPrefab + "' to walk with");
        return false;
    }
    return true;
}

void DriverOnFoot::GetOut(Vehicle& v, const std::function<void(Transform& head)>& followHead) {
    driver_exist = true;
    if (Panel* p = Panel_Walking_Left.get()) p->Show(false);
    if (Panel* p = Panel_Walking_Right.get()) p->Show(false);
    GameObject* walker =
        Resources::TryLoad(kDriverPrefab)->Instantiate(*World::Current(), PlaceBeside(v), v.transform().rotation());
    driver = walker;
    driver_fps_script = walker->GetComponent<FirstPersonWalker>();
    rotateVertical = 0.0f;
    if (Transform* head = Head()) followHead(*head);
    SetKinematic(v, true);
    Animation* seated = v.driver_anim.get();
    truck_driver = seated ? seated->gameObject() : nullptr;
    if (GameObject* figure = truck_driver.get()) figure->SetActive(false);
}

bool DriverOnFoot::InReach(const Vehicle& v) const {
    const GameObject* walker = driver.get();
    return walker && glm::distance(walker->transform().position(), v.transform().position()) < kGetInMaxDistance;
}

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

void DriverOnFoot::Walk(glm::vec2 keys) {
    FirstPersonWalker* walker = driver_fps_script.get();
    if (!driver_exist || !walker) return;
    const WalkJoystick* stick = joystick_left.get();
    walker->vertical = std::clamp((stick ? stick->Vertical() : 0.0f) + keys.y, -1.0f, 1.0f);
    walker->horizontal = std::clamp((stick ? stick->Horizontal() : 0.0f) + keys.x, -1.0f, 1.0f);
}

// Degrees per frame at full deflection of the stick.
void DriverOnFoot::Look(glm::vec2 keys, glm::vec2 mouse) {
    GameObject* walker = driver.get();
    if (!driver_exist || !walker) return;
    const WalkJoystick* stick = joystick_right.get();
    const float pitch = (stick ? stick->Vertical() : 0.0f) + mouse.y * kMouseLookDegrees + keys.y * kKeyLookDegrees;
    const float turn = (stick ? stick->Horizontal() : 0.0f) + mouse.x * kMouseLookDegrees + keys.x * kKeyLookDegrees;
    rotateVertical = std::clamp(rotateVertical - pitch, -kHeadPitchLimit, kHeadPitchLimit);
    walker->transform().Rotate(glm::vec3(0, 1, 0), turn, Space::Self);
    if (Transform* head = Head()) head->SetEulerAngles(glm::vec3(rotateVertical, head->eulerAngles().y, 0.0f));
}

}  // namespace furrow
