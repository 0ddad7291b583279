// Which light casts the frame's shadow map.
#include <gtest/gtest.h>

#include "platform/render/light.h"
#include "platform/render/render_settings.h"
#include "platform/render/shadow_map.h"
#include "platform/scene/world.h"

namespace furrow {
namespace {

class ShadowMapTest : public ::testing::Test {
protected:
    Light* AddLight(LightType type, glm::vec3 position, float range) {
        GameObject* go = world.CreateGameObject("Lamp");
        go->transform().SetPosition(position);
        auto* light = go->AddComponent<Light>();
        light->lightType = type;
        light->range = range;
        lights.push_back(light);
        return light;
    }
    // Hands over each lamp added so far, so a test changes the outcome only through the lamps and
    // RenderSettings.
    ShadowMap::View Choose() { return ShadowMap::Choose({0, 2, 0}, {0, 0, 1}, lights, 2048); }
    // RenderSettings is static: without the reset, the sun set here would carry over into later
    // tests.
    void TearDown() override { RenderSettings::ResetToDefaults(); }

    World world;
    // Borrowed pointers: the world's objects own the lamps.
    std::vector<Light*> lights;
};

TEST_F(ShadowMapTest, TheSunCastsByDayAndTheNearestSpotLampAtNight) {
    AddLight(LightType::Point, {0, 3, 0}, 20.0f);  // a street lamp: point lights never cast
    Light* far = AddLight(LightType::Spot, {30, 1, 0}, 40.0f);
    Light* near = AddLight(LightType::Spot, {2, 1, 0}, 30.0f);
    // Nearest of all, about 1.4 m from {0, 2, 0} against 2.2 m for `near`, so only its shadows
    // flag can rule it out.
    Light* nearOff = AddLight(LightType::Spot, {0, 1, 1}, 30.0f);
    nearOff->shadows = false;

    RenderSettings::sunDirection = glm::normalize(glm::vec3(0.3f, -1.0f, 0.2f));
    ShadowMap::View day = Choose();
    EXPECT_TRUE(day.active);
    EXPECT_EQ(day.lamp, nullptr) << "by day the sun casts";

    RenderSettings::sunIntensity = 0.0f;
    EXPECT_EQ(Choose().lamp, near) << "at night the spot lamp whose reach comes nearest the camera";
    near->intensity = 0.0f;
    EXPECT_EQ(Choose().lamp, far) << "a switched-off lamp casts nothing";
    // With a range of 40 the lamp's reach now ends some 460 m away, and `near` is still switched
    // off.
    far->transform().SetPosition({500, 1, 0});
    EXPECT_FALSE(Choose().active) << "no lamp near: no shadows at night";

    // The sun is bright again, so its direction alone decides. It drops only 0.02 for each unit
    // across, about one degree, and no lamp is left to take over.
    RenderSettings::sunIntensity = 1.0f;
    RenderSettings::sunDirection = glm::normalize(glm::vec3(1.0f, -0.02f, 0.0f));
    EXPECT_FALSE(Choose().active) << "a sun on the horizon casts no usable shadows";
}

}  // namespace
}  // namespace furrow
