/*
 * Starts the weather component from the stored game time, then answers questions about the hour,
 * the dark and the rain from it. WeatherTime switches the glow off and clears glowing_ to match;
 * FollowNight compares that flag with the hour and touches the glow only when the two differ.
 * Without a weather component the stored time stands in for the hour and rain reads as false.
 */
#include "gameplay/clock_weather.h"

#include "core/level.h"
#include "gameplay/night_glow.h"
#include "platform/render/camera.h"

namespace furrow {

namespace {
constexpr float kDawn = 7.0f;
constexpr float kDusk = 18.5f;
}  // namespace

void ClockWeather::WeatherTime() {
    // Windows and lamps glow from dusk on: off to begin with, FollowNight lights them.
    NightGlow::SwitchAll(false);
    glowing_ = false;
    Weather* w = weather.get();
    if (!w) return;
    w->startTimeHour = Level::GetGameTime();
    w->Hour = Level::GetGameTime();
    w->active = true;
    w->gameObject()->SetActive(true);
    w->weather = kStartForecast;
}

void ClockWeather::FollowNight() {
    const bool night = IsNight();
    if (night == glowing_) return;
    NightGlow::SwitchAll(night);
    glowing_ = night;
}

float ClockWeather::Hour() const {
    if (const Weather* w = weather.get()) return w->Hour;
    return Level::GetGameTime();
}

bool ClockWeather::IsRaining() const {
    const Weather* w = weather.get();
    return w && IsRainCode(w->weather);
}

int ClockWeather::ForecastCode() const { return weather ? weather->weather : -1; }

void ClockWeather::FollowCamera() {
    GameObject* clouds = cloud_parent.get();
    Camera* cam = clouds ? Camera::main() : nullptr;
    if (cam) clouds->transform().SetPosition(cam->transform().position());
}

// The bounds are strict: 7.0 and 18.5 themselves are day.
bool ClockWeather::IsNightAt(float hour) { return (hour > 0.0f && hour < kDawn) || (hour > kDusk && hour < 24.0f); }

bool ClockWeather::IsRainCode(int weatherCode) { return Weather::IsRainCode(weatherCode); }

std::string ClockWeather::Clock24At(float hour) {
    const int h = static_cast<int>(hour);
    const float fraction = hour - static_cast<float>(h);
    // Hour 7.125 gives 12 hundredths, and 12 * 60 / 100 = 7 minutes, so "7:07". The largest
    // fraction, 99 hundredths, gives 59.
    const int minutes = static_cast<int>(fraction * 100.0f) * 60 / 100;
    return std::to_string(h) + ":" + (minutes <= 9 ? "0" : "") + std::to_string(minutes);
}

}  // namespace furrow
