// The graphics tier, the render resolution and the on-screen mirrors.
#include "core/level.h"
#include "gameplay/graphics_tier.h"
#include "gameplay/main_gameplay.h"
#include "platform/render/camera.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_texture.h"
#include "platform/render/render_settings.h"
#include "platform/scene/time.h"
#include "vehicles/vehicle.h"

namespace furrow {

void MainGameplay::DeviceRange() {
    // A stored tier outside the table changes nothing but the resolution.
    if (const auto tier = GraphicsTier::For(Level::GetDeviceRange())) ApplyTier(*tier);
    ApplyResolution();
}

void MainGameplay::ApplyTier(const GraphicsTier& tier) {
    ApplyCameraCulling(tier);
    // The quality preset comes first: it resets the switches the tier then sets.
    QualitySettings::SetQualityLevel(tier.qualityLevel);
    QualitySettings::cullDistanceScale = 1.0f;  // the tier's distances are the ones meant
    ApplyWeatherShadows(tier);
    RenderSettings::fogEnabled = tier.fog;
    if (tier.weatherFogEnd) {
        RenderSettings::fogEnd = *tier.weatherFogEnd;
        if (Weather* w = weather.get()) w->fogEndDistance = *tier.weatherFogEnd;
    }
    Time::fixedDeltaTime = tier.physicsStep;
}

void MainGameplay::ApplyCameraCulling(const GraphicsTier& tier) {
    if (Camera* cam = Camera::main()) {
        cam->farClipPlane = tier.farClip;
        cam->layerCullDistances = tier.LayerCullDistances();
    }
    if (Vehicle* vehicle = CurrentVehicle()) {
        for (Camera* mirror : {vehicle->RearCamL.get(), vehicle->RearCamR.get()}) {
            if (mirror) mirror->farClipPlane = tier.MirrorFarClip();
        }
    }
    RenderSettings::fogStart = GraphicsTier::kFogStart;
}

void MainGameplay::ApplyWeatherShadows(const GraphicsTier& tier) {
    bool shadows = false;
    if (tier.shadowsFromSettings) {
        shadows = Level::GetShadowsHigh() == 1;
        QualitySettings::antiAliasing = Level::GetAntialiasing() == 1 ? 2 : 0;
    }
    QualitySettings::shadows = shadows;
    RenderSettings::shadows = shadows;
    if (Weather* w = weather.get()) {
        w->dayShadows = shadows;
        w->lightningShadows = shadows;
        if (tier.weakDevice) w->customReflection = false;
    }
}

void MainGameplay::ApplyResolution() {
    const glm::ivec2 device(Level::GetDeviceResolutionX(), Level::GetDeviceResolutionY());
    // A device size that was never captured (the game started without its intro) would
    // shrink the picture to nothing; the window's own size stays then.
    if (device.x <= 0 || device.y <= 0) return;
    const int choice = Level::GetResolution();
    gameplay_resolution = GraphicsTier::ScaledResolution(choice, device);
    QualitySettings::renderScale = static_cast<float>(GraphicsTier::ResolutionPercent(choice)) / 100.0f;
}

// ---------------------------------------------------------------- mirrors

void MainGameplay::SwitchUIMirrors(bool restore_from_settings) {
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
    ShowMirrors(mode);
}

void MainGameplay::ShowMirrors(int mode) {
    const bool left = mode == 2 || mode == 3;
    const bool right = mode == 1 || mode == 3;
    if (GameObject* l = ui_mirror_l.get()) l->SetActive(left);
    if (GameObject* r = ui_mirror_r.get()) r->SetActive(right);
    Level::SetMirrorsMode(mode);
    if (Vehicle* vehicle = CurrentVehicle()) vehicle->SwitchMirrors(mode != 0);
    // The render delayers of the rear cameras (one image every GraphicsTier::MirrorInterval)
    // follow the mode once the camera rig brings them.
}

void MainGameplay::SetUpMirrorImages() {
    Vehicle* vehicle = CurrentVehicle();
    if (!vehicle || !vehicle->RearCamL) return;
    // Stronger devices get the sharper pair of mirror images.
    const bool hd = Level::GetDeviceRange() > 1;
    const glm::ivec2 size = hd ? glm::ivec2(512, 256) : glm::ivec2(256, 128);
    mirror_l = std::make_shared<RenderTexture>(size.x, size.y);
    mirror_r = std::make_shared<RenderTexture>(size.x, size.y);
    vehicle->RearCamL->targetTexture = mirror_l;
    if (Camera* right = vehicle->RearCamR.get()) right->targetTexture = mirror_r;
    if (TextureWidget* image = ui_mirror_left.get()) image->SetRenderTexture(mirror_l);
    if (TextureWidget* image = ui_mirror_right.get()) image->SetRenderTexture(mirror_r);
}

}  // namespace furrow
