// What the fleet and the driver on foot ask of the camera rig on the main camera. The rig
// is optional: a scene without it (a test world, a rig still to come) simply skips this.
#include "gameplay/main_gameplay.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"
#include "vehicles/vehicle_cameras.h"

#if __has_include("cameras/camera_controller.h")
#include "cameras/camera_controller.h"
#define FURROW_GAMEPLAY_HAS_CAMERA_RIG 1
#endif

namespace furrow {

namespace {
constexpr int kFixedView = 2;

#ifdef FURROW_GAMEPLAY_HAS_CAMERA_RIG
CameraController* Rig(const Ref<GameObject>& cameraObject) {
    if (GameObject* o = cameraObject.get()) {
        if (auto* rig = o->GetComponent<CameraController>()) return rig;
    }
    World* world = World::Current();
    return world ? world->FindObjectOfType<CameraController>() : nullptr;
}

template <class R> void UpdateTargets(R& rig) {
    if constexpr (requires { rig.UpdateTargets(); }) rig.UpdateTargets();
}
template <class R> void TakeCameras(R& rig, VehicleCameras* cams) {
    if constexpr (requires { rig.SwitchVehicle(cams); }) {
        rig.SwitchVehicle(cams);
    } else if constexpr (requires { rig.SwitchVehicle(*cams); }) {
        if (cams) rig.SwitchVehicle(*cams);
    } else if constexpr (requires { rig.veh_cameras = cams; }) {
        rig.veh_cameras = cams;
    }
    UpdateTargets(rig);
}
template <class R> void Initiate(R& rig, MainGameplay* main, VehicleCameras* cams) {
    if constexpr (requires { rig.main = main; }) rig.main = main;
    if constexpr (requires { rig.veh_cameras = cams; }) rig.veh_cameras = cams;
    if constexpr (requires { rig.Initiate(); }) rig.Initiate();
    UpdateTargets(rig);
}
template <class V> void Enable(const V& view, bool on) {
    if constexpr (requires { view->SetEnabled(on); }) {
        if (view) view->SetEnabled(on);
    }
}
template <class R> void FixedViewFollows(R& rig, Transform* head) {
    if constexpr (requires { rig.curr_cam = kFixedView; }) rig.curr_cam = kFixedView;
    UpdateTargets(rig);
    if constexpr (requires { rig.cam_fixed->target = head; }) {
        if (rig.cam_fixed) rig.cam_fixed->target = head;
    }
    if constexpr (requires { rig.cam_exterior; rig.cam_fixed; }) {
        Enable(rig.cam_exterior, false);
        Enable(rig.cam_fixed, true);
    }
}
template <class R> void BackToExterior(R& rig) {
    if constexpr (requires { rig.cam_exterior; rig.cam_fixed; }) {
        Enable(rig.cam_exterior, true);
        Enable(rig.cam_fixed, false);
    }
    UpdateTargets(rig);
}
#endif
}  // namespace

bool MainGameplay::RigPresent() const {
#ifdef FURROW_GAMEPLAY_HAS_CAMERA_RIG
    return Rig(main_camera) != nullptr;
#else
    return false;
#endif
}

void MainGameplay::RigTakeVehicle([[maybe_unused]] Vehicle& v) {
#ifdef FURROW_GAMEPLAY_HAS_CAMERA_RIG
    if (CameraController* rig = Rig(main_camera)) TakeCameras(*rig, v.GetComponent<VehicleCameras>());
#endif
}

void MainGameplay::RigStart([[maybe_unused]] Vehicle& v) {
#ifdef FURROW_GAMEPLAY_HAS_CAMERA_RIG
    if (CameraController* rig = Rig(main_camera)) Initiate(*rig, this, v.GetComponent<VehicleCameras>());
#endif
}

void MainGameplay::RigFollowDriver([[maybe_unused]] Transform& head) {
#ifdef FURROW_GAMEPLAY_HAS_CAMERA_RIG
    if (CameraController* rig = Rig(main_camera)) FixedViewFollows(*rig, &head);
#endif
}

void MainGameplay::RigBackToVehicle() {
#ifdef FURROW_GAMEPLAY_HAS_CAMERA_RIG
    if (CameraController* rig = Rig(main_camera)) BackToExterior(*rig);
#endif
}

// Without a rig the main camera still sees through the walking driver's eyes.
void MainGameplay::FollowHeadWithoutRig() {
    if (!driver_exist || RigPresent()) return;
    FirstPersonWalker* walker = driver_fps_script.get();
    Transform* head = walker ? walker->target.get() : nullptr;
    Camera* cam = Camera::main();
    if (head && cam) cam->transform().SetPositionAndRotation(head->position(), head->rotation());
}

}  // namespace furrow
