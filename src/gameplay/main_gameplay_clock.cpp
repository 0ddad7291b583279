// The game clock and the weather as the game reads them.
#include "core/level.h"
#include "gameplay/main_gameplay.h"

namespace furrow {

namespace {
constexpr int kStartForecast = 4;  // fair weather
constexpr float kDawn = 7.0f;
constexpr float kDusk = 18.5f;
}  // namespace

void MainGameplay::WeatherTime() {
    Weather* w = weather.get();
    if (!w) return;
    w->startTimeHour = Level::GetGameTime();
    w->Hour = Level::GetGameTime();
    w->active = true;
    w->gameObject()->SetActive(true);
    // The night glow of lamps and windows starts switched off; the lamps' own code turns it on.
    w->weather = kStartForecast;
}

float MainGameplay::Hour() const {
    if (const Weather* w = weather.get()) return w->Hour;
    return Level::GetGameTime();
}

bool MainGameplay::IsNightAt(float hour) { return (hour > 0.0f && hour < kDawn) || (hour > kDusk && hour < 24.0f); }

bool MainGameplay::IsRainCode(int weatherCode) { return Weather::IsRainCode(weatherCode); }

std::string MainGameplay::Clock24At(float hour) {
    const int h = static_cast<int>(hour);
    const float fraction = hour - static_cast<float>(h);
    // The fraction is cut to hundredths of an hour before it becomes minutes.
    const int minutes = static_cast<int>(fraction * 100.0f) * 60 / 100;
    return std::to_string(h) + ":" + (minutes <= 9 ? "0" : "") + std::to_string(minutes);
}

bool MainGameplay::IsNight() const { return IsNightAt(Hour()); }

bool MainGameplay::IsRaining() const {
    const Weather* w = weather.get();
    return w && IsRainCode(w->weather);
}

std::string MainGameplay::Clock24() const { return Clock24At(Hour()); }

}  // namespace furrow
