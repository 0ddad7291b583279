// Shadow maps, sky reflections and the wet look, drawn for real on software OpenGL.
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_settings.h"
#include "platform/render/texture2d.h"
#include "platform/scene/world.h"
#include "platform/weather/weather.h"
#include "support/window_test.h"

namespace furrow {
namespace {

constexpr int kWidth = 320, kHeight = 240;

float Brightness(const glm::vec3& c) { return (c.r + c.g + c.b) / 3.0f; }

class LightingEffectsTest : public testing::WindowTest {
protected:
    LightingEffectsTest() : WindowTest(kWidth, kHeight) {}

    Camera* AddCamera(glm::vec3 position, glm::vec3 target) {
        GameObject* go = world->CreateGameObject("Camera");
        go->transform().SetPosition(position);
        go->transform().LookAt(target);
        auto* camera = go->AddComponent<Camera>();
        camera->isMain = true;
        return camera;
    }
    // The colour at a world point as the camera shows it.
    glm::vec3 Seen(const Camera& camera, glm::vec3 worldPoint) {
        world->Step(1.0f / 60.0f);
        auto image = Shot();
        const glm::vec3 at = camera.WorldToScreenPoint(worldPoint, kWidth, kHeight);
        return At(*image, static_cast<int>(at.x), static_cast<int>(at.y));
    }

    // A slab held up over grey ground, lit by the sun by day or by a lamp overhead at night:
    // with shadows on, the ground where the slab's shadow falls goes dark, the open ground
    // beside it does not, and with them off, or vetoed by the quality level, nothing changes.
    void ExpectSlabShadow(bool night, glm::vec3 shadowed) {
        Camera* camera = AddCamera({0, 6, -12}, {0, 0, 0});
        AddMesh(MeshKind::Plane, {40, 0, 40}, {0, 0, 0}, {0.8f, 0.8f, 0.8f, 1});
        AddMesh(MeshKind::Box, {2, 0.2f, 2}, {0, 3, 0}, {0.5f, 0.5f, 0.5f, 1});
        RenderSettings::sunDirection = glm::normalize(glm::vec3(-0.5f, -1.0f, 0.0f));
        if (night) {
            RenderSettings::sunIntensity = 0.0f;
            RenderSettings::ambientColor = glm::vec3(0.02f);
            GameObject* lamp = world->CreateGameObject("Lamp");
            lamp->transform().SetPosition({0, 8, 0});
            auto* light = lamp->AddComponent<Light>();
            light->lightType = LightType::Spot;
            light->pitch = 90.0f;  // straight down
            light->spotAngle = 100.0f;
            light->range = 12.0f;
            light->intensity = 2.0f;
        }
        const glm::vec3 open(5.0f, 0.0f, -2.0f);
        RenderSettings::shadows = false;
        const float litShadowSpot = Brightness(Seen(*camera, shadowed)), litOpen = Brightness(Seen(*camera, open));
        RenderSettings::shadows = true;
        const float darkShadowSpot = Brightness(Seen(*camera, shadowed)), stillOpen = Brightness(Seen(*camera, open));
        EXPECT_GT(render->lastFrameStats().shadowCasters, 0);
        EXPECT_LT(darkShadowSpot, 0.6f * litShadowSpot);
        EXPECT_NEAR(stillOpen, litOpen, 0.03f);
        QualitySettings::shadows = false;
        EXPECT_NEAR(Brightness(Seen(*camera, shadowed)), litShadowSpot, 0.02f) << "the quality level can veto shadows";
        QualitySettings::shadows = true;
    }
};

// The sun shines down and towards -x: the shadow of a slab 3 m up falls 1.5 m to -x.
TEST_F(LightingEffectsTest, ACasterShadowsTheGroundFromTheSun) { ExpectSlabShadow(false, {-1.5f, 0.0f, 0.0f}); }

TEST_F(LightingEffectsTest, ACasterShadowsTheGroundFromALampAtNight) { ExpectSlabShadow(true, {0.0f, 0.0f, 0.0f}); }

// Black ground seen at a low angle: it catches the sky only when reflections are on and it
// is glossy or wet; wetness alone darkens it.
TEST_F(LightingEffectsTest, GlossyAndWetGroundReflectsTheSkyOnlyWithReflectionsOn) {
    Camera* camera = AddCamera({0, 1.2f, -10}, {0, 0, 10});
    MeshRenderer* ground = AddMesh(MeshKind::Plane, {60, 0, 60}, {0, 0, 0}, {0.05f, 0.05f, 0.05f, 1});
    RenderSettings::fogEnabled = false;
    const glm::vec3 ahead(0.0f, 0.0f, 2.0f);
    const float dry = Brightness(Seen(*camera, ahead));
    struct Case {
        float glossiness, wetness;
        bool reflections, shines;
    } cases[] = {
        {1.0f, 0.0f, true, true}, {1.0f, 0.0f, false, false}, {0.0f, 1.0f, true, true},
        {0.0f, 1.0f, false, false}, {0.0f, 0.0f, true, false},
    };
    for (const Case& c : cases) {
        ground->material.glossiness = c.glossiness;
        RenderSettings::wetness = c.wetness;
        RenderSettings::reflections = c.reflections;
        const float seen = Brightness(Seen(*camera, ahead));
        SCOPED_TRACE(::testing::Message() << "gloss " << c.glossiness << " wet " << c.wetness << " reflections " << c.reflections);
        if (c.shines) EXPECT_GT(seen, dry + 0.1f);
        else EXPECT_LE(seen, dry + 0.01f);
    }
}

// Nothing in view but the sky: near the horizon it is the horizon colour (where the fog meets
// it), high up the zenith colour, and where the sun is, a bright disc.
TEST_F(LightingEffectsTest, TheSkyDeepensTowardsTheZenithAndShowsTheSun) {
    RenderSettings::skyColor = {0.8f, 0.8f, 0.8f};
    RenderSettings::zenithColor = {0.1f, 0.2f, 0.6f};
    RenderSettings::sunDirection = glm::normalize(glm::vec3(0.0f, -0.5f, -1.0f));  // the sun is ahead, 27° up
    RenderSettings::sunColor = {1.0f, 1.0f, 0.9f};
    Camera* camera = AddCamera({0, 2, 0}, {0, 2.5f, 10});
    camera->fieldOfView = 90.0f;
    const glm::vec3 sunAt = -RenderSettings::sunDirection * 100.0f + glm::vec3(0, 2, 0);
    const glm::vec3 horizon = Seen(*camera, {30, 2.3f, 100}), high = Seen(*camera, {0, 60, 30}), sun = Seen(*camera, sunAt);
    EXPECT_LT(glm::distance(horizon, RenderSettings::skyColor), 0.15f);
    EXPECT_LT(glm::distance(high, RenderSettings::zenithColor), glm::distance(high, RenderSettings::skyColor));
    EXPECT_GT(Brightness(sun), 0.95f);
    RenderSettings::sunIntensity = 0.0f;
    EXPECT_LT(Brightness(Seen(*camera, sunAt)), 0.7f) << "no sun at night";
    RenderSettings::sunIntensity = 0.3f;  // a rainy day: the sun dimmed behind a closed cover
    RenderSettings::overcast = 1.0f;
    const glm::vec3 besideSun = sunAt + glm::vec3(40.0f, 0.0f, 0.0f);
    EXPECT_LT(glm::distance(Seen(*camera, sunAt), Seen(*camera, besideSun)), 0.03f) << "no disc under the clouds";
}

// A clear night: the moon shows as a pale disc and lights the land a little; under a closed
// cloud cover its disc is gone.
TEST_F(LightingEffectsTest, TheMoonShowsOnAClearNightAndLightsTheLand) {
    RenderSettings::skyColor = RenderSettings::zenithColor = glm::vec3(0.05f, 0.06f, 0.12f);
    RenderSettings::sunIntensity = 0.0f;
    RenderSettings::ambientColor = glm::vec3(0.05f);
    RenderSettings::fogEnabled = false;
    RenderSettings::moonDirection = glm::normalize(glm::vec3(0.0f, -0.5f, -1.0f));  // ahead, 27° up
    AddMesh(MeshKind::Plane, {200, 0, 200}, {0, 0, 0}, {0.6f, 0.6f, 0.6f, 1});
    Camera* camera = AddCamera({0, 2, 0}, {0, 2.5f, 10});
    camera->fieldOfView = 90.0f;
    const glm::vec3 moonAt = -RenderSettings::moonDirection * 100.0f + glm::vec3(0, 2, 0), land(0, 0, 6);
    const float moonless = Brightness(Seen(*camera, land));
    RenderSettings::moonColor = glm::vec3(0.2f);
    EXPECT_GT(Brightness(Seen(*camera, moonAt)), 0.5f) << "the moon's disc";
    EXPECT_GT(Brightness(Seen(*camera, land)), moonless + 0.04f) << "moonlight on the land";
    RenderSettings::overcast = 1.0f;
    EXPECT_LT(Brightness(Seen(*camera, moonAt)), 0.2f) << "no moon behind the clouds";
}

// A clear night sky, looking straight up: some stars, but only when they are to be seen.
TEST_F(LightingEffectsTest, StarsShowOnlyWhenTheWeatherLetsThem) {
    RenderSettings::skyColor = RenderSettings::zenithColor = glm::vec3(0.01f, 0.01f, 0.03f);
    RenderSettings::sunIntensity = 0.0f;
    Camera* camera = AddCamera({0, 2, 0}, {0, 100, 0.1f});
    camera->fieldOfView = 90.0f;
    auto brightPixels = [&] {
        world->Step(1.0f / 60.0f);
        auto image = Shot();
        int bright = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) bright += Brightness(At(*image, x, y)) > 0.3f;
        }
        return bright;
    };
    RenderSettings::starVisibility = 0.0f;
    EXPECT_EQ(brightPixels(), 0);
    RenderSettings::starVisibility = 1.0f;
    const int stars = brightPixels();
    EXPECT_GT(stars, 20);
    EXPECT_LT(stars, kWidth * kHeight / 100) << "sparse points, not a lit sky";
}

// Pixels paler with the drops than without, in each quarter of the picture (top left, top
// right, bottom left, bottom right), and how many columns have any.
struct Streaks {
    int quarter[4] = {0, 0, 0, 0};
    int columns = 0;
};

class RainTest : public LightingEffectsTest {
protected:
    // The rain at `hour`, looking along the ground, with the drops and without them.
    std::pair<std::shared_ptr<Texture2D>, std::shared_ptr<Texture2D>> RainAndNoRain(float hour) {
        AddCamera({0, 2, 0}, {0, 2, 10});
        AddMesh(MeshKind::Plane, {400, 0, 400}, {0, 0, 0}, {0.35f, 0.4f, 0.25f, 1});
        auto* weather = world->CreateGameObject("Clock")->AddComponent<Weather>();
        weather->Hour = hour;
        weather->dayLengthMinutes = 0.0f;
        weather->weather = 3;
        QualitySettings::renderScale = 0.65f;  // the default tier's picture, scaled up to the window
        for (int i = 0; i < 120; ++i) world->Step(1.0f / 60.0f);  // the air fills with drops
        EXPECT_NE(weather->rain(), nullptr);
        if (!weather->rain()) return {};
        auto rainy = Shot();
        weather->rain()->Clear();
        return {rainy, Shot()};
    }
    // Paler by more than `by`.
    static Streaks Compare(const Texture2D& rainy, const Texture2D& clear, float by) {
        Streaks s;
        for (int x = 0; x < kWidth; ++x) {
            bool inColumn = false;
            for (int y = 0; y < kHeight; ++y) {
                if (Brightness(At(rainy, x, y)) <= Brightness(At(clear, x, y)) + by) continue;
                ++s.quarter[(y < kHeight / 2 ? 0 : 2) + (x < kWidth / 2 ? 0 : 1)];
                inColumn = true;
            }
            s.columns += inColumn;
        }
        return s;
    }
};

// Rain at noon: pale streaks over the sky and over the land, spread across the view, not one
// smear.
TEST_F(RainTest, RainShowsAsPaleStreaksOverTheSkyAndTheLand) {
    const auto [rainy, clear] = RainAndNoRain(12.0f);
    ASSERT_TRUE(rainy && clear);
    const Streaks s = Compare(*rainy, *clear, 0.025f);
    EXPECT_GT(s.quarter[0] + s.quarter[1], kWidth * kHeight / 400) << "streaks against the sky";
    EXPECT_GT(s.quarter[2] + s.quarter[3], kWidth * kHeight / 200) << "streaks against the land";
    EXPECT_GT(s.columns, kWidth / 4) << "rain across the whole view";
}

// At night a lamp's beam picks the drops out of the dark where it shines (here the left of
// the view), and only there.
TEST_F(RainTest, DropsGlintInALampsBeamAtNight) {
    GameObject* lamp = world->CreateGameObject("Headlight");
    lamp->transform().SetPosition({0, 1.5f, 0});
    lamp->transform().LookAt({-6, 1.5f, 10});
    auto* light = lamp->AddComponent<Light>();
    light->lightType = LightType::Spot;
    light->spotAngle = 40.0f;
    light->range = 30.0f;
    light->intensity = 2.0f;
    const auto [rainy, clear] = RainAndNoRain(23.0f);
    ASSERT_TRUE(rainy && clear);
    const Streaks s = Compare(*rainy, *clear, 0.05f);
    const int lit = s.quarter[0] + s.quarter[2], dark = s.quarter[1] + s.quarter[3];
    EXPECT_GT(lit, kWidth * kHeight / 400);
    EXPECT_GT(lit, 4 * dark);
}

}  // namespace
}  // namespace furrow
