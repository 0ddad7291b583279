/*
 * Switches a vehicle's mirror cameras between spaced-out redraws, one still picture and off.
 * Create has to run before Switch, because it finds the throttles that Switch uses to limit the
 * side cameras; a camera enabled without one would draw every frame.
 */
#include "vehicles/mirror_cameras.h"

#include "platform/render/camera.h"
#include "vehicles/rear_camera_delayer.h"

namespace furrow {

namespace {
RearCameraDelayer* ThrottleOf(const Ref<Camera>& cam) { return cam ? cam->GetComponent<RearCameraDelayer>() : nullptr; }
}  // namespace

void MirrorCameras::Create(int deviceRange) {
    if (deviceRange <= 0) {
        if (GameObject* s = shadow.get()) s->SetActive(false);
        if (GameObject* c = central_cam_container.get()) c->SetActive(false);
    }
    rearcamdelayer_l = ThrottleOf(RearCamL);
    rearcamdelayer_r = ThrottleOf(RearCamR);
    rearcamdelayer_c = ThrottleOf(RearCamCentral);
}

void MirrorCameras::ClearToSky() {
    // Needs both side cameras; with either one absent, neither is changed.
    if (Camera* l = RearCamL.get(); l && RearCamR) {
        l->clearSky = true;
        RearCamR->clearSky = true;
    }
}

void MirrorCameras::Switch(bool on, int deviceRange, bool renderMirrors) {
    Camera* sides[] = {RearCamL.get(), RearCamR.get()};
    RearCameraDelayer* throttles[] = {rearcamdelayer_l.get(), rearcamdelayer_r.get()};
    Camera* central = RearCamCentral.get();
    if (!renderMirrors) {
        // Mirrors drawn once and then left as a still picture.
        for (Camera* cam : sides) {
            if (cam) cam->SetEnabled(false);
        }
        for (RearCameraDelayer* t : throttles) {
            if (!t) continue;
            // Cleared first so that a running throttle loop ends and doesn't redraw over the still
            // picture. RenderOnce then enables the camera for a single frame.
            t->render_camera = false;
            t->RenderOnce();
        }
        if (central) central->SetEnabled(false);
        return;
    }
    if (on) {
        for (Camera* cam : sides) {
            if (cam) cam->SetEnabled(true);
        }
        if (central) central->SetEnabled(true);
        for (RearCameraDelayer* t : throttles) {
            // A throttle already looping ignores this call, so a changed deviceRange sets a new
            // period only once that loop has been stopped.
            if (t) t->DelayRendering(deviceRange > 1 ? kMirrorPeriodFast : kMirrorPeriodSlow);
        }
        // Undoes the enabling above for the weakest devices, matching the container hidden in
        // Create.
        if (deviceRange <= 0 && central) central->SetEnabled(false);
        return;
    }
    for (Camera* cam : sides) {
        if (cam) cam->SetEnabled(false);
    }
    if (central) central->SetEnabled(false);
    if (deviceRange <= 1) {
        for (RearCameraDelayer* t : throttles) {
            if (t) t->render_camera = false;
        }
    }
}

}  // namespace furrow
