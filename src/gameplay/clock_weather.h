#pragma once
#include <string>

#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/weather/weather.h"

namespace furrow {

// The game clock and the weather as the game reads them: the weather system advances the
// hour and keeps the forecast; the game starts it at the stored hour and asks whether it is
// night or raining. The clouds travel with the camera; the night glow follows the dark.
class ClockWeather {
public:
    Ref<Weather> weather;            // content: the clock and weather of the world
    Ref<GameObject> cloud_parent;    // content: carries the clouds along with the camera

    static constexpr int kStartForecast = 4;  // fair weather

    // Starts the weather system at the stored hour, with fair weather and the night glow off.
    void WeatherTime();
    // The hour of the day, 0..24 (the stored hour while there is no weather system).
    float Hour() const;
    bool IsNight() const { return IsNightAt(Hour()); }
    bool IsRaining() const;
    std::string Clock24() const { return Clock24At(Hour()); }
    // The forecast code, or -1 without a weather system.
    int ForecastCode() const;
    // Moves the clouds to where the main camera is.
    void FollowCamera();
    // After a frame: the night glow of the world on at dusk, off at dawn.
    void FollowNight();

    static bool IsNightAt(float hour);
    static bool IsRainCode(int weatherCode);
    // "7:05", "13:45": the fraction of the hour is cut to hundredths before it becomes minutes.
    static std::string Clock24At(float hour);

private:
    bool glowing_ = false;  // the night glow is on
};

}  // namespace furrow
