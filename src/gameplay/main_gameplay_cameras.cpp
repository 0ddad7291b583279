// What the fleet and the driver on foot ask of the camera rig on the main camera. A scene
// without a rig (a test world) simply skips this.
#include "cameras/cam_touch_ext.h"
#include "cameras/camera_controller.h"
#include "gameplay/main_gameplay.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"
#include "vehicles/vehicle_cameras.h"

namespace furrow {

namespace {
CameraController* Rig(const Ref<GameObject>& cameraObject) {
    if (GameObject* o = cameraObject.get()) {
        if (auto* rig = o->GetComponent<CameraController>()) return rig;
    }
    World* world = World::Current();
    return world ? world->FindObjectOfType<CameraController>() : nullptr;
}
}  // namespace

void MainGameplay::ZoomTrailer(bool zoomout) {
    if (CameraController* rig = Rig(main_camera)) rig->ZoomTrailer(zoomout);
}

// A crash shakes the view from outside; the cockpit and top views keep still.
void MainGameplay::CrashShake() {
    CameraController* rig = Rig(main_camera);
    CamTouchExt* exterior = rig ? rig->cam_exterior.get() : nullptr;
    if (exterior && rig->curr_cam == CameraController::kExterior) exterior->shake = kCrashShake;
}

bool MainGameplay::RigPresent() const { return Rig(main_camera) != nullptr; }

bool MainGameplay::RigShowsCockpit() const {
    const CameraController* rig = Rig(main_camera);
    return rig && rig->curr_cam == CameraController::kInterior && !rig->driverOnFoot();
}

void MainGameplay::RigTakeVehicle(Vehicle& v) {
    if (CameraController* rig = Rig(main_camera)) rig->SwitchVehicle(v.GetComponent<VehicleCameras>());
}

void MainGameplay::RigStart(Vehicle& v) {
    CameraController* rig = Rig(main_camera);
    if (!rig) return;
    rig->main = this;
    rig->veh_cameras = v.GetComponent<VehicleCameras>();
    rig->Initiate();
    rig->UpdateTargets();
}

void MainGameplay::RigFollowDriver(Transform& head) {
    if (CameraController* rig = Rig(main_camera)) rig->DriverGotOut(head);
}

void MainGameplay::RigBackToVehicle() {
    if (CameraController* rig = Rig(main_camera)) rig->DriverGotIn();
}

// Without a rig the main camera still sees through the walking driver's eyes.
void MainGameplay::FollowHeadWithoutRig() {
    if (!driver_exist || RigPresent()) return;
    Transform* head = onFoot.Head();
    Camera* cam = Camera::main();
    if (head && cam) cam->transform().SetPositionAndRotation(head->position(), head->rotation());
}

}  // namespace furrow
