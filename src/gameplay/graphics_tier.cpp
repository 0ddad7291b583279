#include "gameplay/graphics_tier.h"


namespace furrow {

namespace {

// Scene layers whose objects are culled by kind.
enum SceneLayer {
    kBuildingsLayer = 4,
    kStreetLayer = 8,
    kVegetationLayer = 9,
    kStreetLayer2 = 10,
    kRoadsLayer = 11,
    kBuildingsLayer2 = 14,
    kStreetLayer3 = 15,
    kVegetationLayer2 = 16,
    kVegetationFarLayer = 17,  // the far look of the trees, seen on past their full look
    kTrafficLayer = 20,
    kCockpitHiddenLayer = 23,
    kTrafficFarLayer = 24,
    kSmallPropsLayer = 26,
    kStreetLayer4 = 27,
};

// Fog has one source: an empty fogEnd turns fog off and leaves the weather's distance alone, so
// the two fields cannot disagree.
GraphicsTier Make(int tier, float buildings, float traffic, float vegetation, float street, float roads,
                  std::optional<float> fogEnd, int quality, float step) {
    GraphicsTier t;
    t.tier = tier;
    t.buildings = buildings;
    t.traffic = traffic;
    t.vegetation = vegetation;
    t.streetObjects = street;
    t.roads = roads;
    t.fog = fogEnd.has_value();
    t.weatherFogEnd = fogEnd;
    t.shadowsFromSettings = tier >= 2;
    t.weakDevice = tier <= 0;
    t.qualityLevel = quality;
    t.physicsStep = step;
    return t;
}

constexpr float kFarVegetation = 2.5f;
// The trees' far look thins out over the last part of its distance instead of vanishing
// there in one frame.
constexpr float kFarVegetationFade = 0.3f;

}  // namespace

std::optional<GraphicsTier> GraphicsTier::For(int tier) {
    switch (tier) {
        case -1: return Make(-1, 80, 80, 0, 50, 100, std::nullopt, 0, 0.03f);
        case 0: return Make(0, 120, 110, 80, 80, 120, std::nullopt, 0, 0.03f);
        case 1: return Make(1, 150, 135, 80, 70, 150, 400.0f, 1, 0.027f);
        case 2: return Make(2, 150, 150, 120, 100, 420, 500.0f, 2, 0.025f);
        case 3: return Make(3, 220, 180, 100, 120, 600, 700.0f, 2, 0.025f);
        default: return std::nullopt;
    }
}

std::vector<float> GraphicsTier::LayerCullDistances() const {
    std::vector<float> d(32, 0.0f);
    d[kBuildingsLayer] = buildings;
    d[kStreetLayer] = streetObjects;
    d[kVegetationLayer] = vegetation;
    d[kStreetLayer2] = streetObjects;
    d[kRoadsLayer] = roads;
    d[kBuildingsLayer2] = buildings;
    d[kStreetLayer3] = streetObjects;
    d[kVegetationLayer2] = vegetation;
    // Trees do not vanish where their full look ends: a plainer look of each, inside the full
    // one, stands on to two and a half times that distance.
    d[kVegetationFarLayer] = vegetation * kFarVegetation;
    d[kTrafficLayer] = traffic;
    d[kCockpitHiddenLayer] = 200.0f;
    d[kTrafficFarLayer] = traffic - 50.0f;
    d[kSmallPropsLayer] = 100.0f;
    d[kStreetLayer4] = streetObjects;
    return d;
}

std::vector<float> GraphicsTier::LayerFadeDistances() const {
    std::vector<float> d(32, 0.0f);
    d[kVegetationFarLayer] = vegetation * kFarVegetation * kFarVegetationFade;
    return d;
}

int GraphicsTier::ResolutionPercent(int choice) {
    switch (choice) {
        case 0: return 65;
        case 1: return 75;
        default: return 100;
    }
}

glm::ivec2 GraphicsTier::ScaledResolution(int choice, glm::ivec2 device) {
    // Whole-number percentages: 1920 × 0.65 in floating point falls just short of 1248.
    const int percent = ResolutionPercent(choice);
    // Multiplying first keeps the precision: 1920 * 65 / 100 is 1248, while 1920 / 100 * 65 would
    // be 1235.
    return {device.x * percent / 100, device.y * percent / 100};
}

}  // namespace furrow
