#pragma once
#include <string>

#include "platform/app/state_contributor.h"
#include "platform/content/field_table.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace furrow {

class Camera;
class CamFixed;
class CamTouchExt;
class CamTouchInt;
class GameSession;
class Transform;
class Vehicle;
class VehicleCameras;
class VehicleHost;

// The camera rig on the main camera. It shows the driven vehicle in one of three views —
// 0 outside (orbit), 1 cockpit, 2 fixed top — by enabling exactly one view behaviour and
// aiming it at the anchors of the vehicle's VehicleCameras; swaps the cockpit and outside
// models, switches the mirrors and the engine-sound mix, and widens the outside view with
// speed. The view the player last cycled to is kept across games ("gamecamera").
//
// Keys: V cycles the view (outside → cockpit → top → outside), like the camera button.
//
// It follows the gameplay controller's current vehicle by itself once the game runs, so the
// controller's own calls (Initiate, SwitchVehicle, UpdateTargets) are welcome but optional.
class CameraController : public Component, public StateContributor {
public:
    static constexpr int kExterior = 0, kInterior = 1, kTop = 2;
    static constexpr int kViewCount = 3;
    static constexpr int kExteriorLayer = 8;         // the outside model normally
    static constexpr int kHiddenExteriorLayer = 23;  // the outside model while the cockpit model replaces it
    static constexpr float kBaseFieldOfView = 50.0f;
    static constexpr float kWideningFromKmh = 50.0f;
    static constexpr float kCockpitFieldOfView = 60.0f;  // cockpit and top views
    static constexpr float kFieldOfViewRate = 2.0f;      // per second
    static constexpr float kTrailerExtraDistance = 4.0f;
    static constexpr float kMaxDistance = 12.0f, kMaxDistanceWithTrailer = 20.0f;

    // ---- content and state ----
    Ref<Camera> cam;                 // the main camera (this object's)
    Ref<VehicleHost> main;           // the gameplay controller; found when left empty
    Ref<GameSession> session;        // handed on to the views; found when left empty
    int curr_cam = kExterior;
    Ref<VehicleCameras> veh_cameras; // the anchors of the vehicle shown
    Ref<CamTouchExt> cam_exterior;   // the three view behaviours, on this object
    Ref<CamTouchInt> cam_interior;
    Ref<CamFixed> cam_fixed;
    std::string cycleKey = "V";      // the desktop key for NextCamera; empty: none
    bool followCurrentVehicle = true;
    // The player holds the camera's touch area (shared by every rig).
    static inline bool restrict_pressed = false;

    static void Describe(FieldTable<CameraController>& t);
    // The rig of the running game, or null.
    static CameraController* Find();
    // The field of view the outside view widens to at this speed.
    static float TargetFieldOfView(float speedKmh);

    // ---- operations ----
    void Initiate();
    void SwitchVehicle(VehicleCameras* vCam);
    void UpdateTargets();
    void ZoomTrailer(bool zoomout);
    void ExteriorCamera();
    void InteriorCamera();
    void FixedTopCamera();
    void NextCamera();
    void DisableEverything();
    void RestrictPressed(bool isDown);
    static void SetLayerRecursively(GameObject& obj, int layer);
    // The driver walks: the top view follows the walker's head until DriverGotIn().
    void DriverGotOut(Transform& head);
    // The driver is back in the cab: the outside view again.
    void DriverGotIn();

    bool initiated() const { return initiated_; }
    bool driverOnFoot() const { return onFoot_; }
    // The vehicle the views are aimed at, or null.
    Vehicle* ActiveVehicle() const;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void WriteState(DumpValue& game) const override;

private:
    void FindBehaviours();
    void SelectView(int view);
    void EnableOnly(Component* behaviour);
    void ShowCockpitModels(bool cockpit);
    void SwitchVehicleMirrors(bool cockpit);
    void SetEngineSoundMix(bool cockpit);
    void FollowTheDrivenVehicle();
    void UpdateFieldOfView();

    bool initiated_ = false;
    bool onFoot_ = false;
};

}  // namespace furrow
