/*
 * Steps a Weather component through chosen hours and weather codes and checks what it writes to
 * RenderSettings, along with its clock, its rain particles and its random forecast. The usual path
 * is to set the component's public fields, step the world, then read the results. RenderSettings
 * is static and rewritten as the world steps, so values must be copied before the next step if
 * they are to be compared. Tests that study one hour pass a day length of 0, which keeps the clock
 * where they set it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_settings.h"
#include "platform/scene/random.h"
#include "platform/scene/world.h"
#include "platform/weather/weather.h"
#include "support/game_test.h"

namespace furrow {
namespace {

// The Rec. 709 luminance weights; they add up to 1, so plain white has brightness 1.
float Brightness(const glm::vec3& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

class WeatherTest : public testing::GameTest {
protected:
    // The object is inactive while the component is added and its fields are set, so activation
    // finds the start hour and day length already in place. Hour must equal the start hour as soon
    // as this returns, before any step.
    Weather* MakeWeather(float startHour, float dayLengthMinutes = 24.0f) {
        GameObject* go = world.CreateGameObject("Weather");
        go->SetActive(false);
        auto* w = go->AddComponent<Weather>();
        w->startTimeHour = startHour;
        w->dayLengthMinutes = dayLengthMinutes;
        go->SetActive(true);
        return w;
    }
    // Adding 0.5 rounds the step count to the nearest whole number, so a quotient that lands just
    // under one does not lose a step. Run(60) makes 600 steps of 0.1 s.
    void Run(float seconds, float dt = 0.1f) {
        for (int i = 0; i < static_cast<int>(seconds / dt + 0.5f); ++i) world.Step(dt);
    }
    World world;
};

TEST_F(WeatherTest, HourAdvancesByTheContentDayLengthAndWraps) {
    Weather* w = MakeWeather(23.5f, 24.0f);  // 24 real minutes a day: an hour a minute
    EXPECT_FLOAT_EQ(w->Hour, 23.5f);
    Run(60.0f);
    // 23.5 plus one hour is 24.5, which wraps to 0.5. The tolerance of 0.02 hours is 1.2 s of
    // running time at this rate.
    EXPECT_NEAR(w->Hour, 0.5f, 0.02f);
    w->active = false;
    Run(60.0f);
    EXPECT_NEAR(w->Hour, 0.5f, 0.02f) << "an inactive weather stands still";
}

TEST_F(WeatherTest, RainCodes) {
    Weather* w = MakeWeather(12.0f);
    for (int code = 0; code <= 10; ++code) {
        w->weather = code;
        // No step is run between setting the code and asking, so the answer must come straight
        // from the current code.
        EXPECT_EQ(w->IsRaining(), code == 2 || code == 3 || code == 9) << code;
    }
}

TEST_F(WeatherTest, NightIsDarkButMoonlitAndDawnIsWarm) {
    Weather* w = MakeWeather(12.0f, 0.0f);  // day length 0: the clock stands
    // Holds copies of the static render settings for one hour, since the step for the next hour
    // overwrites them.
    struct Sample {
        float hour;
        glm::vec3 ambient, sky, sunColor, sunDirection, moon;
        float sun;
    };
    std::vector<Sample> samples;
    for (float hour : {0.0f, 6.5f, 12.0f, 21.5f}) {
        w->Hour = hour;
        world.Step(1 / 60.f);
        samples.push_back({hour, RenderSettings::ambientColor, RenderSettings::skyColor, RenderSettings::sunColor,
                           RenderSettings::sunDirection, RenderSettings::moonColor, RenderSettings::sunIntensity});
    }
    // The indices follow the order of the hours in the loop above. The references are taken once
    // the vector is full, because a later push_back could move the samples and leave them
    // dangling.
    const Sample &night = samples[0], &dawn = samples[1], &noon = samples[2], &evening = samples[3];
    EXPECT_LT(night.sun, 0.01f);
    EXPECT_GT(noon.sun, 0.9f);
    for (const Sample* dark : {&night, &evening}) {
        SCOPED_TRACE(dark->hour);
        // Dark, but with the sky's light and the moon's the land still shows.
        EXPECT_LT(Brightness(dark->ambient), 0.5f * Brightness(noon.ambient));
        // Together with the line above this keeps the night's ambient light between 20% and 50% of
        // noon's: dark, yet not black.
        EXPECT_GT(Brightness(dark->ambient), 0.2f * Brightness(noon.ambient));
        EXPECT_LT(Brightness(dark->sky), 0.25f * Brightness(noon.sky));
        EXPECT_GT(Brightness(dark->sky), 0.05f * Brightness(noon.sky));
        EXPECT_GT(Brightness(dark->moon), 0.1f);
    }
    EXPECT_EQ(noon.moon, glm::vec3(0.0f)) << "no moonlight by day";
    // The direction is the way the light travels, so a sun overhead has y close to -1.
    EXPECT_LT(noon.sunDirection.y, -0.9f) << "the noon sun shines down";
    EXPECT_LT(dawn.sunColor.b, noon.sunColor.b - 0.2f) << "low sun is orange";
    EXPECT_LT(dawn.sunDirection.x, 0.0f) << "the morning sun is in the east and shines west";
}

// The light that falls on flat land through the night: after dusk and before dawn, with the
// moon low, the land is nearly as light as at midnight with the moon high.
TEST_F(WeatherTest, TheNightIsNearlyAsLightAfterDuskAndBeforeDawnAsAtMidnight) {
    Weather* w = MakeWeather(0.0f, 0.0f);
    // Returns the brightness on level ground at the given hour: ambient light plus the moon's
    // colour scaled by how steeply it falls.
    auto groundLight = [&](float hour) {
        w->Hour = hour;
        world.Step(1 / 60.f);
        // The direction points away from the moon, so its negated y is the cosine of the angle to
        // the ground's upward normal. The clamp at 0 keeps a moon below the horizon from taking
        // light away.
        const float moonOnGround = std::max(-glm::normalize(RenderSettings::moonDirection).y, 0.0f);
        return Brightness(RenderSettings::ambientColor + RenderSettings::moonColor * moonOnGround);
    };
    const float midnight = groundLight(23.5f);
    for (float hour : {19.0f, 19.5f, 21.5f, 4.5f, 5.0f}) {
        // The function runs again for the upper bound. It sets the hour anew and the clock stands
        // still, so both calls measure the same moment.
        EXPECT_GT(groundLight(hour), 0.7f * midnight) << hour;
        EXPECT_LT(groundLight(hour), 1.3f * midnight) << hour;
    }
}

// Dusk takes about an hour, from full day to night.
TEST_F(WeatherTest, DuskFadesOverAboutAnHour) {
    // The hour is changed without a step, so daylight() must work from the current hour when it is
    // called. The bounds place the whole fade between 17.4 and 18.5, 66 minutes.
    Weather* w = MakeWeather(17.0f, 0.0f);
    w->Hour = 17.4f;
    EXPECT_GT(w->daylight(), 0.95f);
    w->Hour = 18.0f;
    EXPECT_GT(w->daylight(), 0.2f);
    EXPECT_LT(w->daylight(), 0.8f);
    w->Hour = 18.5f;
    EXPECT_LT(w->daylight(), 0.05f);
}

TEST_F(WeatherTest, RainDarkensClosesTheFogAndFollowsTheCamera) {
    GameObject* camObject = world.CreateGameObject("MainCamera");
    camObject->AddComponent<Camera>()->isMain = true;
    camObject->transform().SetPosition(glm::vec3(100.0f, 2.0f, -50.0f));
    Weather* w = MakeWeather(12.0f, 0.0f);
    w->fogEndDistance = 800.0f;
    world.Step(1 / 60.f);
    const float dryAmbient = Brightness(RenderSettings::ambientColor);
    EXPECT_FLOAT_EQ(RenderSettings::fogEnd, 800.0f);
    // There is no rain system until it first rains, so rain() has to be checked before use in dry
    // weather.
    EXPECT_EQ(w->rain(), nullptr);

    EXPECT_EQ(RenderSettings::overcast, 0.0f);
    w->weather = 3;
    // Half a second of frames, by the end of which the overcast must have reached exactly 1.
    for (int i = 0; i < 30; ++i) world.Step(1 / 60.f);
    EXPECT_EQ(RenderSettings::overcast, 1.0f) << "the sun hides behind the rain's clouds";
    EXPECT_LT(Brightness(RenderSettings::ambientColor), dryAmbient);
    EXPECT_LT(RenderSettings::fogEnd, 800.0f);
    ASSERT_NE(w->rain(), nullptr);
    EXPECT_TRUE(w->rain()->isPlaying());
    EXPECT_GT(w->rain()->particleCount(), 0);
    const glm::vec3 rainAt = w->rain()->transform().position();
    // The rain is centred on the camera, at x 100, and not on the weather object. Its height must
    // be above the camera's 2 m so that drops fall past the view.
    EXPECT_NEAR(rainAt.x, 100.0f, 0.01f);
    EXPECT_GT(rainAt.y, 2.0f);

    w->weather = 0;
    world.Step(1 / 60.f);
    // One dry step stops the rain, but the system is kept, so rain() is still valid here.
    EXPECT_FALSE(w->rain()->isPlaying());
}

// Drops in the air a viewer looks through: ahead of the eye, within 15 m, about eye height.
int DropsInView(const ParticleSystem& rain, const Transform& eye) {
    int count = 0;
    for (const ParticleSystem::Particle& p : rain.particles()) {
        const glm::vec3 d = p.position - eye.position();
        // The dot product keeps the half in front of the eye. With the eye at 2.5 m, as in the
        // test below, the height limit covers the air from the ground up to 5 m.
        if (glm::dot(d, eye.forward()) > 0.0f && glm::length(d) < 15.0f && std::abs(d.y) < 2.5f) ++count;
    }
    return count;
}

TEST_F(WeatherTest, ADrivingViewerSeesAsMuchRainAsAStandingOne) {
    // The drops live in the world; a viewer driving through them would outrun the ones born
    // round where it stood, and see the rain thin out to a few streaks.
    GameObject* camObject = world.CreateGameObject("MainCamera");
    camObject->AddComponent<Camera>()->isMain = true;
    Transform& eye = camObject->transform();
    eye.SetPosition(glm::vec3(0.0f, 2.5f, 0.0f));
    Weather* w = MakeWeather(12.0f, 0.0f);
    w->weather = 3;
    std::vector<int> seen;
    // Both runs share one world and one rain system; standing comes first and gives the count that
    // driving is measured against.
    for (const float speed : {0.0f, 11.0f}) {  // standing, then about 40 km/h
        int total = 0;
        for (int frame = 0; frame < 240; ++frame) {
            // The eye moves before the step, so the weather works with the new position in the
            // same frame.
            eye.SetPosition(eye.position() + eye.forward() * speed * kDt);
            world.Step(kDt);
            // The first 120 frames are not counted. They give the rain time to fill the air, and
            // on the second run let it settle to the new speed.
            if (frame >= 120) total += DropsInView(*w->rain(), eye);
        }
        seen.push_back(total);
    }
    // Needed because with no drops in the standing run the comparison below would pass with a
    // single drop.
    EXPECT_GT(seen[0], 0);
    // Multiplying first matters in whole numbers: 85 / 100 alone would be 0. For 1000 drops seen
    // standing, driving must show more than 850.
    EXPECT_GT(seen[1], seen[0] * 85 / 100) << "standing " << seen[0] << ", driving " << seen[1];
}

TEST_F(WeatherTest, ShadowSwitchesPickTheSunByDryDayAndTheLampsAtNightAndStarsShowOnClearNights) {
    Weather* w = MakeWeather(12.0f, 0.0f);
    // In the table, day and lightning are the two shadow switches. The first counts at noon in dry
    // weather, the second at midnight whether or not it rains. At noon in the rain neither gives
    // shadows, even with both on.
    struct Case {
        float hour;
        int code;
        bool day, lightning, expected;
    } cases[] = {
        {12.0f, 0, true, false, true},  {12.0f, 0, false, true, false}, {12.0f, 3, true, true, false},
        {0.0f, 0, true, false, false},  {0.0f, 0, false, true, true},   {0.0f, 9, false, true, true},
    };
    for (const Case& c : cases) {
        w->Hour = c.hour;
        w->weather = c.code;
        w->dayShadows = c.day;
        w->lightningShadows = c.lightning;
        world.Step(1 / 60.f);
        EXPECT_EQ(RenderSettings::shadows, c.expected) << "hour " << c.hour << " code " << c.code;
        const bool clearNight = c.hour == 0.0f && !Weather::IsRainCode(c.code);
        // Exact values after a single step: the stars switch fully on or off with the hour and the
        // code, with no fade between cases.
        EXPECT_EQ(RenderSettings::starVisibility, clearNight ? 1.0f : 0.0f) << "stars: hour " << c.hour << " code " << c.code;
    }
}

TEST_F(WeatherTest, GroundSoaksInTheRainAndDriesMoreSlowly) {
    Weather* w = MakeWeather(12.0f, 0.0f);
    w->customReflection = true;
    Run(1.0f);
    EXPECT_EQ(RenderSettings::wetness, 0.0f);
    EXPECT_TRUE(RenderSettings::reflections);
    w->weather = 2;
    Run(30.0f);
    const float soaked = RenderSettings::wetness;
    EXPECT_GT(soaked, 0.3f);
    EXPECT_LT(soaked, 0.7f) << "soaking takes about a minute";
    Run(60.0f);
    // After 90 s of rain in all, wetness has stopped at exactly 1.
    EXPECT_FLOAT_EQ(RenderSettings::wetness, 1.0f);
    w->weather = 0;
    Run(30.0f);
    // Less than 0.3 may be lost in 30 s, while the same time in the rain gained more than 0.3. A
    // further 300 s must bring it to exactly 0.
    EXPECT_GT(RenderSettings::wetness, 0.7f) << "drying is slower than soaking";
    Run(300.0f);
    EXPECT_EQ(RenderSettings::wetness, 0.0f);
    w->customReflection = false;
    Run(0.1f);
    EXPECT_FALSE(RenderSettings::reflections);
}

TEST_F(WeatherTest, ForecastChangesOnItsScheduleAndRepeatsWithTheSeed) {
    // Plays 40 minutes of forecast in a fresh world and returns the codes in order. Seeding comes
    // before the world is built, so draws made during setup repeat as well.
    auto forecastCodes = [&](uint32_t seed) {
        Random::InitState(seed);
        World local;
        GameObject* go = local.CreateGameObject("Weather");
        go->SetActive(false);
        auto* w = go->AddComponent<Weather>();
        // Set while the object is inactive, so that the first change is already planned with these
        // limits.
        w->forecastMinMinutes = 1.0f;
        w->forecastMaxMinutes = 2.0f;
        w->rainChance = 0.5f;
        go->SetActive(true);
        std::vector<int> codes;
        for (int i = 0; i < 40 * 60 * 4; ++i) {  // 40 minutes of quarter-second frames
            local.Step(0.25f);
            // A code is noted when it differs from the last one, so drawing the same weather twice
            // running leaves one entry. The list can thus be shorter than the 20 or more changes
            // that fit in 40 minutes, and the test asks for just 4.
            if (codes.empty() || codes.back() != w->weather) codes.push_back(w->weather);
        }
        return codes;
    };
    const std::vector<int> a = forecastCodes(7);
    // Equal lists need every draw behind the forecast to come from the seeded generator. The order
    // of codes is compared, not the times at which they change.
    EXPECT_EQ(a, forecastCodes(7));
    EXPECT_GE(a.size(), 4u) << "changes every one to two minutes";
    EXPECT_TRUE(std::any_of(a.begin(), a.end(), Weather::IsRainCode));
    EXPECT_TRUE(std::any_of(a.begin(), a.end(), [](int c) { return !Weather::IsRainCode(c); }));
}

}  // namespace
}  // namespace furrow
