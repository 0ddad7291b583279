/*
 * Keeps one mirror mode and carries it to three places: the on-screen mirrors, the stored setting
 * and the driven vehicle's rear cameras. SwitchUIMirrors settles the mode and hands it to
 * ShowMirrors, which passes it on. ShowWithPanels only hides or brings back the widgets and leaves
 * the mode alone, so the choice outlives a pause. SetUpMirrorImages joins camera and widget by
 * giving both the same render texture.
 */
#include "gameplay/rear_mirrors.h"

#include "core/level.h"
#include "platform/render/camera.h"
#include "vehicles/rear_camera_delayer.h"
#include "vehicles/vehicle.h"

namespace furrow {

namespace {
constexpr float kFastInterval = 0.1f;   // s between mirror pictures on strong devices
constexpr float kSlowInterval = 0.25f;
}  // namespace

void RearMirrors::SwitchUIMirrors(bool restore_from_settings, Vehicle* driven, bool cockpitView) {
    int mode = 0;
    if (Level::GetRenderMirrors() == 0) {
        if (GameObject* button = btn_mirrors.get()) button->SetActive(false);
    } else if (restore_from_settings) {
        const int stored = Level::GetMirrorsMode();
        // A stored number outside 0 to 3 counts as none: 7 would show neither mirror below, yet
        // still switch the vehicle's mirrors on.
        mode = stored >= 0 && stored <= 3 ? stored : 0;
    } else {
        // The remainder brings both back to none: after mode 3, (3 + 1) % 4 = 0.
        mode = (ui_mirrors_mode + 1) % 4;
    }
    ui_mirrors_mode = mode;
    ShowMirrors(mode, driven, cockpitView);
}

void RearMirrors::ShowWithPanels(bool show) {
    const int mode = show ? ui_mirrors_mode : 0;
    if (GameObject* button = btn_mirrors.get()) button->SetActive(show && Level::GetRenderMirrors() != 0);
    if (GameObject* l = ui_mirror_l.get()) l->SetActive(mode == 2 || mode == 3);
    if (GameObject* r = ui_mirror_r.get()) r->SetActive(mode == 1 || mode == 3);
}

void RearMirrors::ShowMirrors(int mode, Vehicle* driven, bool cockpitView) {
    const bool left = mode == 2 || mode == 3;
    const bool right = mode == 1 || mode == 3;
    if (GameObject* l = ui_mirror_l.get()) l->SetActive(left);
    if (GameObject* r = ui_mirror_r.get()) r->SetActive(right);
    Level::SetMirrorsMode(mode);
    // With nobody driving, the widgets and the stored mode still change; only the camera work is
    // left out.
    if (driven) SwitchVehicleMirrors(mode, *driven, cockpitView);
}

// Only the rear cameras of the mirrors shown keep drawing (one picture every so often).
void RearMirrors::SwitchVehicleMirrors(int mode, Vehicle& driven, bool cockpitView) {
    if (mode != 0) {
        driven.SwitchMirrors(true);
    } else if (!cockpitView) {
        driven.SwitchMirrors(false);
    }
    // The shorter interval means more pictures: about ten a second against four.
    const float interval = Level::GetDeviceRange() > 1 ? kFastInterval : kSlowInterval;
    const auto follow = [interval](RearCameraDelayer* delayer, bool shown) {
        if (!delayer) return;
        if (shown) {
            delayer->DelayRendering(interval);
        } else {
            delayer->render_camera = false;
        }
    };
    follow(driven.mirrors.rearcamdelayer_l.get(), mode == 2 || mode == 3);
    follow(driven.mirrors.rearcamdelayer_r.get(), mode == 1 || mode == 3);
}

void RearMirrors::SetUpMirrorImages(Vehicle* driven) {
    // The left rear camera is required and the right one optional: without the left, the earlier
    // textures and targets stay as they were.
    if (!driven || !driven->RearCamL) return;
    // Stronger devices get the sharper pair of mirror images.
    const bool hd = Level::GetDeviceRange() > 1;
    const glm::ivec2 size = hd ? glm::ivec2(512, 256) : glm::ivec2(256, 128);
    mirror_l = std::make_shared<RenderTexture>(size.x, size.y);
    mirror_r = std::make_shared<RenderTexture>(size.x, size.y);
    driven->RearCamL->targetTexture = mirror_l;
    if (Camera* right = driven->RearCamR.get()) right->targetTexture = mirror_r;
    if (TextureWidget* image = ui_mirror_left.get()) image->SetRenderTexture(mirror_l);
    if (TextureWidget* image = ui_mirror_right.get()) image->SetRenderTexture(mirror_r);
}

}  // namespace furrow
