// The graphics tier and the render resolution.
#include "core/level.h"
#include "frontend/minimap.h"
#include "gameplay/graphics_tier.h"
#include "gameplay/main_gameplay.h"
#include "gameplay/material_looks.h"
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
        if (Weather* w = clock.weather.get()) w->fogEndDistance = *tier.weatherFogEnd;
    }
    Time::fixedDeltaTime = tier.physicsStep;
}

void MainGameplay::ApplyCameraCulling(const GraphicsTier& tier) {
    if (Camera* cam = Camera::main()) {
        cam->farClipPlane = tier.farClip;
        cam->layerCullDistances = tier.LayerCullDistances();
        cam->layerFadeDistances = tier.LayerFadeDistances();
    }
    if (Vehicle* vehicle = CurrentVehicle()) {
        for (Camera* mirror : {vehicle->RearCamL.get(), vehicle->RearCamR.get()}) {
            if (mirror) mirror->farClipPlane = tier.MirrorFarClip();
        }
    }
    RenderSettings::fogStart = GraphicsTier::kFogStart;
    if (Minimap* map = display.minimap.get()) {
        if (Camera* camera = map->minimap_camera.get()) camera->drawEvery = tier.MinimapDrawEvery();
    }
}

void MainGameplay::ApplyWeatherShadows(const GraphicsTier& tier) {
    bool shadows = false;
    if (tier.shadowsFromSettings) {
        shadows = Level::GetShadowsHigh() == 1;
        QualitySettings::antiAliasing = Level::GetAntialiasing() == 1 ? 2 : 0;
    }
    QualitySettings::shadows = shadows;
    RenderSettings::shadows = shadows;
    if (Weather* w = clock.weather.get()) {
        w->dayShadows = shadows;
        w->lightningShadows = shadows;
        if (tier.weakDevice) w->customReflection = false;
    }
}

// Weak devices draw the outside glass with the plain lit shader and the cheaper look.
void MainGameplay::ApplyGlassLook(GameObject* only) {
    Material look = Level::GetDeviceRange() <= 0 ? glass_ext_low : glass_ext_high;
    if (Level::GetDeviceRange() <= 0) look.shader = ShaderKind::Lit;
    only ? MaterialLooks::Restyle(*only, glass_ext, look) : MaterialLooks::Restyle(glass_ext, look);
}

void MainGameplay::PlainBumpMaterials() {
    for (const std::string& name : bump_mats) MaterialLooks::MakePlainDiffuse(name, false);
    MaterialLooks::MakePlainDiffuse(bump_decal, true);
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

}  // namespace furrow
