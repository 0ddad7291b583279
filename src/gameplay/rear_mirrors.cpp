#include "gameplay/rear_mirrors.h"

#include "core/level.h"
#include "platform/render/camera.h"
#include "vehicles/vehicle.h"

namespace furrow {

void RearMirrors::SwitchUIMirrors(bool restore_from_settings, Vehicle* driven) {
    int mode = 0;
    if (Level::GetRenderMirrors() == 0) {
        if (GameObject* button = btn_mirrors.get()) button->SetActive(false);
    } else if (restore_from_settings) {
        const int stored = Level::GetMirrorsMode();
        mode = stored >= 0 && stored <= 3 ? stored : 0;
    } else {
        mode = (ui_mirrors_mode + 1) % 4;
    }
    ui_mirrors_mode = mode;
    ShowMirrors(mode, driven);
}

void RearMirrors::ShowMirrors(int mode, Vehicle* driven) {
    const bool left = mode == 2 || mode == 3;
    const bool right = mode == 1 || mode == 3;
    if (GameObject* l = ui_mirror_l.get()) l->SetActive(left);
    if (GameObject* r = ui_mirror_r.get()) r->SetActive(right);
    Level::SetMirrorsMode(mode);
    if (driven) driven->SwitchMirrors(mode != 0);
    // The render delayers of the rear cameras (one image every GraphicsTier::MirrorInterval)
    // follow the mode once the camera rig brings them.
}

void RearMirrors::SetUpMirrorImages(Vehicle* driven) {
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
