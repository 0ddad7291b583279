#pragma once
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace furrow {

class Camera;
class RearCameraDelayer;

// The cameras that draw a vehicle's rear-view mirrors, each with the throttle that spaces its
// pictures out, and the extras a weak device goes without (the central mirror and the
// vehicle's drop shadow).
class MirrorCameras {
public:
    // ---- content ----
    Ref<Camera> RearCamL, RearCamR, RearCamCentral;  // the central one may be absent
    Ref<GameObject> central_cam_container, shadow;

    // The render throttle on each mirror camera, looked up once when the vehicle is created.
    Ref<RearCameraDelayer> rearcamdelayer_l, rearcamdelayer_r, rearcamdelayer_c;

    // Mirror pictures are redrawn this often: every 0.05 s on strong devices, else 0.25 s.
    static constexpr float kMirrorPeriodFast = 0.05f;
    static constexpr float kMirrorPeriodSlow = 0.25f;

    // When the vehicle is created: the throttles found, and on the weakest devices the
    // shadow and the central mirror left out.
    void Create(int deviceRange);
    // Before the first frame: the side mirrors show the sky behind what they see.
    void ClearToSky();
    // The mirrors drawn (every so often, by the device's strength) or not; with mirror
    // rendering switched off in the settings they show one still picture.
    void Switch(bool on, int deviceRange, bool renderMirrors);
};

}  // namespace furrow
