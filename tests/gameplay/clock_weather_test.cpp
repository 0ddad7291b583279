// The game clock: its text, night and rain, and where it starts.
#include <gtest/gtest.h>

#include "core/level.h"
#include "gameplay/clock_weather.h"
#include "gameplay/main_gameplay.h"
#include "gameplay/night_glow.h"
#include "platform/render/mesh_renderer.h"
#include "platform/weather/weather.h"
#include "support/game_test.h"
#include "support/gameplay_test.h"

namespace furrow {
namespace {

struct ClockCase {
    float hour;
    const char* text;
};

TEST(GameClock, Clock24CutsTheFractionToHundredthsBeforeMinutes) {
    // Both steps cut and neither rounds: 9.05f has 5 hundredths, 5 * 60 / 100 gives 3 minutes,
    // padded to "9:03", while the hour itself gets no leading zero.
    const ClockCase cases[] = {
        {7.5f, "7:30"}, {23.75f, "23:45"}, {9.05f, "9:03"}, {13.99f, "13:58"},
        {0.0f, "0:00"}, {12.0f, "12:00"}, {6.25f, "6:15"}, {18.5f, "18:30"},
    };
    for (const auto& c : cases) EXPECT_EQ(MainGameplay::Clock24At(c.hour), c.text) << "hour " << c.hour;
}

struct NightCase {
    float hour;
    bool night;
};

TEST(GameClock, NightLiesStrictlyBetweenMidnightAndSevenAndAfterHalfPastSix) {
    // 0, 7 and 18.5 are exact as floats, so these rows do test the borders, and all three count as
    // day; 0.01 and 18.51 are the nearest rows on the night side.
    const NightCase cases[] = {
        {0.0f, false}, {0.01f, true}, {3.0f, true},   {6.99f, true},  {7.0f, false},
        {12.0f, false}, {18.5f, false}, {18.51f, true}, {23.99f, true},
    };
    for (const auto& c : cases) EXPECT_EQ(MainGameplay::IsNightAt(c.hour), c.night) << "hour " << c.hour;
}

TEST(GameClock, OnlyForecastCodesTwoThreeAndNineAreRain) {
    // Running from 0 to 10 also covers the neighbours of each rain code, so a range test such as
    // "2 and above" would fail at 4.
    for (int code = 0; code <= 10; ++code) {
        const bool rain = code == 2 || code == 3 || code == 9;
        EXPECT_EQ(MainGameplay::IsRainCode(code), rain) << "code " << code;
    }
}

using ClockStart = testing::GameTest;
using ClockInPlay = testing::RunningGame;

TEST_F(ClockStart, TheClockStartsAtTheStoredHourInFairWeatherAndStandsStillWithoutAWeatherSystem) {
    Level::SetGameTime(20.5f);
    ClockWeather clock;
    EXPECT_FLOAT_EQ(clock.Hour(), 20.5f) << "without a weather system the stored hour";
    EXPECT_EQ(clock.ForecastCode(), -1);
    EXPECT_FALSE(clock.IsRaining());

    GameObject* go = NewWorld().CreateGameObject("Weather");
    // Switched off first, so that the activeSelf check below can only pass if WeatherTime woke the
    // object.
    go->SetActive(false);
    clock.weather = go->AddComponent<Weather>();
    clock.weather->weather = 3;  // rain in the scene's content
    // Hands the stored hour to the weather system and replaces the scene's rain code with the
    // start forecast; from here on the clock answers from a running system, and 20.5 is past 18.5,
    // so it is night.
    clock.WeatherTime();
    EXPECT_TRUE(go->activeSelf());
    EXPECT_FLOAT_EQ(clock.weather->startTimeHour, 20.5f);
    EXPECT_FLOAT_EQ(clock.Hour(), 20.5f);
    EXPECT_EQ(clock.ForecastCode(), ClockWeather::kStartForecast);
    EXPECT_FALSE(clock.IsRaining());
    EXPECT_TRUE(clock.IsNight());
    EXPECT_EQ(clock.Clock24(), "20:30");
}

// The yard's windows in a game begun at seven in the morning: dark, lit once night falls,
// dark again at dawn.
TEST_F(ClockInPlay, WindowsGlowAtNightOnly) {
    GameObject* window = world_->CreateGameObject("Window");
    auto* glass = window->AddComponent<MeshRenderer>();
    glass->material.emission = glm::vec3(0.9f);  // as its content was written, glowing
    auto* glow = window->AddComponent<NightGlow>();
    // The glow is only corrected when the world steps, so each change of hour needs a frame before
    // the material is read.
    Frame();
    EXPECT_EQ(glass->material.emission, glm::vec3(0.0f)) << "seven in the morning";
    // The hour is written straight into the weather system, which saves playing through the day;
    // 22 lies after 18.5, and 7.5 further down lies after 7.
    main().clock.weather->Hour = 22.0f;
    Frame();
    EXPECT_TRUE(glow->lit());
    EXPECT_EQ(glass->material.emission, glow->glow);
    main().clock.weather->Hour = 7.5f;
    Frame();
    EXPECT_EQ(glass->material.emission, glm::vec3(0.0f));
}

}  // namespace
}  // namespace furrow
