/*
 * Checks the clock text, the night test and the rain test of MainGameplay against tables of hours
 * and a range of codes, with no world or scene set up, and names the failing hour or code.
 */
#include <gtest/gtest.h>

#include "gameplay/main_gameplay.h"

namespace furrow {
namespace {

struct ClockCase {
    float hour;
    const char* text;
};

TEST(GameClock, Clock24CutsTheFractionToHundredthsBeforeMinutes) {
    // 13.99f is stored just below 13.99, so its fraction cuts to 98 hundredths; 98 * 60 / 100 is
    // 58.8, cut again to 58.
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
    const NightCase cases[] = {
        {0.0f, false}, {0.01f, true}, {3.0f, true},   {6.99f, true},  {7.0f, false},
        {12.0f, false}, {18.5f, false}, {18.51f, true}, {23.99f, true},
    };
    for (const auto& c : cases) EXPECT_EQ(MainGameplay::IsNightAt(c.hour), c.night) << "hour " << c.hour;
}

TEST(GameClock, OnlyForecastCodesTwoThreeAndNineAreRain) {
    for (int code = 0; code <= 10; ++code) {
        const bool rain = code == 2 || code == 3 || code == 9;
        EXPECT_EQ(MainGameplay::IsRainCode(code), rain) << "code " << code;
    }
}

}  // namespace
}  // namespace furrow
