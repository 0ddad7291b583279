/*
 * Chooses which of three view behaviours drives the camera and aims them at the vehicle being
 * driven. Awake restores the stored view but leaves the behaviours off; Update waits for a started
 * session and a vehicle with VehicleCameras, then Initiate connects the views and enables one.
 * After that a change of vehicle goes through SwitchVehicle and UpdateTargets, and a change of
 * view through SelectView. Both paths read curr_cam and veh_cameras to set cockpit models and
 * mirrors, so these two must be current before either runs. LateUpdate sets the lens.
 */
#include "cameras/camera_controller.h"

#include <algorithm>

#include "cameras/cam_fixed.h"
#include "cameras/cam_touch_ext.h"
#include "cameras/cam_touch_int.h"
#include "cameras/camera_math.h"
#include "cameras/camera_touches.h"
#include "cameras/vehicle_speed_probe.h"
#include "core/game_session.h"
#include "core/level.h"
#include "platform/content/component_registry.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "platform/vehicle/engine_sound.h"
#include "vehicles/vehicle.h"
#include "vehicles/vehicle_cameras.h"
#include "vehicles/vehicle_host.h"

namespace furrow {

namespace {
// Geometry nearer than the near plane is cut away, and the cab is close to the eye, so the cockpit
// needs the smaller value.
constexpr float kCockpitNearClip = 0.2f;
constexpr float kOutsideNearClip = 1.0f;
}  // namespace

void CameraController::Describe(FieldTable<CameraController>& t) {
    t.Field("main", &CameraController::main)
        .Field("cam_exterior", &CameraController::cam_exterior)
        .Field("cam_interior", &CameraController::cam_interior)
        .Field("cam_fixed", &CameraController::cam_fixed)
        .Field("cycleKey", &CameraController::cycleKey)
        .Field("followCurrentVehicle", &CameraController::followCurrentVehicle);
}

FURROW_REGISTER_COMPONENT(CameraController)

CameraController* CameraController::Find() {
    World* world = World::Current();
    return world ? world->FindObjectOfType<CameraController>() : nullptr;
}

// The widening counts from zero speed, not from the threshold, so the target steps up on crossing
// it. At a speed of 80 above the threshold it adds 4 degrees; UpdateFieldOfView eases the step.
float CameraController::TargetFieldOfView(float speedKmh) {
    return speedKmh <= kWideningFromKmh ? kBaseFieldOfView : kBaseFieldOfView + speedKmh / 20.0f;
}

// ---------------------------------------------------------------- creation

void CameraController::Awake() {
    restrict_pressed = false;
    CameraTouches::Reset();
    const int stored = Level::GetGameCamera();
    // The stored number may not match a view, so anything outside 0..kViewCount - 1 falls back to
    // the outside view.
    curr_cam = stored >= 0 && stored < kViewCount ? stored : kExterior;
    cam = GetComponent<Camera>();
    FindBehaviours();
    // No view has been aimed yet; Initiate enables the chosen one once there is a vehicle.
    DisableEverything();
}

void CameraController::FindBehaviours() {
    // References that are already set are kept, so calling this repeatedly is harmless and a view
    // added later is still found.
    if (!cam_exterior) cam_exterior = GetComponent<CamTouchExt>();
    if (!cam_interior) cam_interior = GetComponent<CamTouchInt>();
    if (!cam_fixed) cam_fixed = GetComponent<CamFixed>();
}

// Also puts the whole view in place (near clip, models, mirrors, sound), so a game that
// starts in the cockpit view looks the same as one that cycled there.
void CameraController::Initiate() {
    FindBehaviours();
    if (!main) main = VehicleHost::Find();
    // Runs before the session is handed to the two views below, so they receive the host's session
    // when none was set here.
    if (VehicleHost* host = main.get(); host && !session) session = host->session();
    if (CamTouchExt* ext = cam_exterior.get()) ext->session = session;
    if (CamTouchInt* in = cam_interior.get()) in->session = session;
    initiated_ = true;
    SelectView(curr_cam);
}

// ---------------------------------------------------------------- aiming

void CameraController::SwitchVehicle(VehicleCameras* vCam) {
    // The vehicle left behind is seen from outside again: its cab back, its cockpit away.
    if (veh_cameras.get() && veh_cameras.get() != vCam) ShowCockpitModels(false);
    // Replaced after the old vehicle's models are restored, because ShowCockpitModels works on
    // whatever veh_cameras refers to.
    veh_cameras = vCam;
    UpdateTargets();
}

void CameraController::UpdateTargets() {
    VehicleCameras* vc = veh_cameras.get();
    if (!vc) return;
    CamTouchExt* ext = cam_exterior.get();
    CamTouchInt* in = cam_interior.get();
    if (ext) {
        // Must be set before Init below, which copies it into the orbit pitch.
        ext->height_adjustment = vc->viewHeight;
        ext->target = vc->CameraLookAtPoint;
        ext->distance = vc->viewDistance;
        ext->distMinLimit = vc->viewMinDistance;
    }
    if (in) in->target = vc->interiorCamera;
    // On foot the top view follows the walker's head, not the vehicle.
    if (CamFixed* fixed = cam_fixed.get(); fixed && !onFoot_) fixed->target = vc->topCamera;
    // Needs the new target in place, since the helper is created beside it.
    if (in) in->ResetTHelper();
    if (ext) ext->Init();
    Vehicle* vehicle = ActiveVehicle();
    // Run after the plain distances are set above, because it replaces them with values that allow
    // for a trailer.
    ZoomTrailer(vehicle && vehicle->trailer);
    const bool cockpit = curr_cam == kInterior;
    // The new vehicle does not yet match the current view, so models and mirrors are applied again
    // even though the view is unchanged.
    ShowCockpitModels(cockpit);
    SwitchVehicleMirrors(cockpit);
}

// Starts from the vehicle's own distances, not the current ones, so repeated calls do not add the
// extra twice. A distance the player had pinched to is dropped.
void CameraController::ZoomTrailer(bool zoomout) {
    CamTouchExt* ext = cam_exterior.get();
    VehicleCameras* vc = veh_cameras.get();
    if (!ext || !vc) return;
    const float extra = zoomout ? kTrailerExtraDistance : 0.0f;
    ext->distance = vc->viewDistance + extra;
    ext->distMinLimit = vc->viewMinDistance + extra;
    ext->distMaxLimit = zoomout ? kMaxDistanceWithTrailer : kMaxDistance;
}

// The search goes up through the parents, so the cameras component may sit on the vehicle itself
// or on a child of it.
Vehicle* CameraController::ActiveVehicle() const {
    VehicleCameras* vc = veh_cameras.get();
    return vc ? vc->gameObject()->GetComponentInParent<Vehicle>() : nullptr;
}

// ---------------------------------------------------------------- views

void CameraController::ExteriorCamera() { SelectView(kExterior); }
void CameraController::InteriorCamera() { SelectView(kInterior); }
void CameraController::FixedTopCamera() { SelectView(kTop); }

void CameraController::NextCamera() {
    // Walking, the view stays on the driver's head.
    if (onFoot_) return;
    // The order is outside, cockpit, top and back to outside.
    switch (curr_cam) {
        case kTop: ExteriorCamera(); break;
        case kInterior: FixedTopCamera(); break;
        default: InteriorCamera(); break;
    }
    // Stored here and not in SelectView, so a view selected by code, as in DriverGotIn, does not
    // replace the player's choice.
    Level::SetGameCamera(curr_cam);
}

void CameraController::SelectView(int view) {
    FindBehaviours();
    curr_cam = view;
    if (view == kTop) {
        VehicleCameras* vc = veh_cameras.get();
        if (CamFixed* fixed = cam_fixed.get(); fixed && vc) fixed->target = vc->topCamera;
        EnableOnly(cam_fixed.get());
    } else if (view == kInterior) {
        EnableOnly(cam_interior.get());
    } else {
        EnableOnly(cam_exterior.get());
    }
    const bool cockpit = view == kInterior;
    if (Camera* c = cam.get()) c->nearClipPlane = cockpit ? kCockpitNearClip : kOutsideNearClip;
    ShowCockpitModels(cockpit);
    SetEngineSoundMix(cockpit);
    SwitchVehicleMirrors(cockpit);
}

// Enables one view and disables the others in a single pass. Null matches no view, so a missing
// behaviour leaves them all off, and UpdateFieldOfView then stops touching the lens.
void CameraController::EnableOnly(Component* behaviour) {
    Component* views[] = {cam_exterior.get(), cam_interior.get(), cam_fixed.get()};
    for (Component* view : views) {
        if (view) view->SetEnabled(view == behaviour);
    }
}

void CameraController::DisableEverything() { EnableOnly(nullptr); }

void CameraController::RestrictPressed(bool isDown) { restrict_pressed = isDown; }

void CameraController::ShowCockpitModels(bool cockpit) {
    VehicleCameras* vc = veh_cameras.get();
    if (!vc) return;
    if (vc->needs_interior_change) {
        if (GameObject* exterior = vc->exteriorMesh.get()) {
            // The body changes layer instead of being deactivated, so its objects stay active; the
            // interior is switched off outright.
            SetLayerRecursively(*exterior, cockpit ? kHiddenExteriorLayer : kExteriorLayer);
        }
        if (GameObject* interior = vc->interiorMesh.get()) interior->SetActive(cockpit);
    }
    if (vc->needs_human_hide) {
        if (GameObject* human = vc->human_mesh.get()) human->SetActive(!cockpit);
    }
}

void CameraController::SwitchVehicleMirrors(bool cockpit) {
    Vehicle* vehicle = ActiveVehicle();
    if (!vehicle) return;
    if (cockpit) {
        vehicle->SwitchMirrors(true);
    } else if (Level::GetMirrorsMode() == 0) {
        vehicle->SwitchMirrors(false);  // no on-screen mirror needs them
    }
}

void CameraController::SetEngineSoundMix(bool cockpit) {
    Vehicle* vehicle = ActiveVehicle();
    if (EngineSound* sound = vehicle ? vehicle->soundController.get() : nullptr) sound->interiorMix = cockpit ? 1.0f : 0.0f;
}

// A layer belongs to a single object and is not inherited, so the whole subtree has to be visited.
void CameraController::SetLayerRecursively(GameObject& obj, int layer) {
    obj.SetLayer(layer);
    for (Transform* child : obj.transform().children()) SetLayerRecursively(*child->gameObject(), layer);
}

// ---------------------------------------------------------------- the driver on foot

void CameraController::DriverGotOut(Transform& head) {
    // While set, it keeps UpdateTargets from moving the fixed view off the head when the vehicle
    // changes, and makes NextCamera do nothing.
    onFoot_ = true;
    curr_cam = kTop;  // not stored: the player did not choose it
    // With curr_cam already at the top view, this shows the vehicle from outside again and applies
    // the outside mirror rule.
    UpdateTargets();
    if (CamFixed* fixed = cam_fixed.get()) fixed->target = &head;
    EnableOnly(cam_fixed.get());
    if (Camera* c = cam.get()) c->nearClipPlane = kCockpitNearClip;  // a first-person view
    SetEngineSoundMix(false);
}

void CameraController::DriverGotIn() {
    // Cleared before UpdateTargets, which then aims the fixed view at the vehicle's topCamera
    // again instead of the head.
    onFoot_ = false;
    SelectView(kExterior);
    UpdateTargets();
}

// ---------------------------------------------------------------- every frame

void CameraController::Update() {
    CameraTouches::Current();  // sees every finger that begins, even while no view reads touches
    FollowTheDrivenVehicle();
    // The key is ignored until Initiate has run, so a press cannot enable a view that has no
    // target.
    if (initiated_ && !cycleKey.empty() && !GameSession::IsPaused(SessionOf(session)) && Input::GetKeyDown(cycleKey)) {
        NextCamera();
    }
}

void CameraController::FollowTheDrivenVehicle() {
    if (!followCurrentVehicle) return;
    if (!main) main = VehicleHost::Find();
    VehicleHost* host = main.get();
    // The host's session is used here, because this controller's own may stay empty until
    // Initiate.
    if (!host || !GameSession::IsStarted(host->session())) return;
    Vehicle* vehicle = host->CurrentVehicle();
    VehicleCameras* vc = vehicle ? vehicle->GetComponent<VehicleCameras>() : nullptr;
    if (!vc) return;
    if (!initiated_) {
        // Assigned directly, since there is no earlier vehicle to restore. Initiate needs it to
        // set up models and sound, and UpdateTargets comes last because it aims the behaviours
        // that Initiate looks up.
        veh_cameras = vc;
        Initiate();
        UpdateTargets();
    } else if (veh_cameras.get() != vc) {
        SwitchVehicle(vc);
    }
}

// Runs after Update, so a view or vehicle chosen in this frame already decides the lens.
void CameraController::LateUpdate() { UpdateFieldOfView(); }

void CameraController::UpdateFieldOfView() {
    Camera* c = cam.get();
    if (!c) return;
    // With every view switched off a cinematic owns the camera, its lens too.
    const bool anyView = (cam_exterior && cam_exterior->enabled()) || (cam_interior && cam_interior->enabled()) ||
                         (cam_fixed && cam_fixed->enabled());
    if (!anyView) return;
    // The cockpit and top views take a fixed lens at once; the speed-dependent widening is for the
    // outside view.
    if (curr_cam != kExterior) {
        c->fieldOfView = kCockpitFieldOfView;
        return;
    }
    VehicleCameras* vc = veh_cameras.get();
    if (!vc) return;
    const float target = TargetFieldOfView(VehicleSpeedProbe::Of(vc->transform()).speedKmh);
    c->fieldOfView = CameraMath::Lerp(c->fieldOfView, target, kFieldOfViewRate * Time::deltaTime);
}

void CameraController::WriteState(DumpValue& game) const {
    // Also reads kTop while the driver is walking, since DriverGotOut sets it.
    game["curr_cam"] = curr_cam;
    // Where the player is looking from: lets a script check the view follows the vehicle.
    game["camera_position"] = DumpValue(transform().position());
    game["camera_euler"] = DumpValue(transform().eulerAngles());
}

}  // namespace furrow
