#pragma once
#include "platform/content/field_table.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace furrow {

class ParticleSystem;

// The clock and the sky. Hour runs from startTimeHour through a whole day in
// dayLengthMinutes of game time; each frame the sun, ambient light, sky colour, fog and
// shadows are written into RenderSettings, from orange dawns through white noons to dark
// nights. The forecast code `weather` 2, 3 and 9 are rain: the sky turns grey, fog closes
// in, rain falls around the main camera and the ground soaks up over a minute or so (and
// dries more slowly after): darker, and shining with the sky when customReflection is on.
// Shadows: the sun's by day when dayShadows is on and it is dry; at night the lamps' when
// lightningShadows is on.
// The forecast changes every forecastMinMinutes..forecastMaxMinutes (real minutes of game
// time, drawn from the game's seeded Random), to rain with rainChance; 0 minutes = fixed.
//   { "type": "Weather", "dayLengthMinutes": 24, "startTimeHour": 8, "weather": 0,
//     "fogEndDistance": 600, "dayShadows": true, "lightningShadows": false,
//     "customReflection": false, "active": true,
//     "forecastMinMinutes": 4, "forecastMaxMinutes": 10, "rainChance": 0.3 }
class Weather : public Component {
public:
    float dayLengthMinutes = 24.0f;
    float startTimeHour = 8.0f;
    int weather = 0;
    float fogEndDistance = 600.0f;
    bool dayShadows = true;
    bool lightningShadows = false;  // shadows from the lamps at night
    bool customReflection = false;  // sky reflections on glossy paint and on wet ground
    bool active = true;
    float forecastMinMinutes = 0.0f;
    float forecastMaxMinutes = 0.0f;
    float rainChance = 0.3f;

    float Hour = 0.0f;  // 0..24

    static void Describe(FieldTable<Weather>& t);
    static bool IsRainCode(int code) { return code == 2 || code == 3 || code == 9; }
    bool IsRaining() const { return IsRainCode(weather); }
    // 0 at night, 1 in full day (the sun's height, smoothed).
    float daylight() const;
    // 0 dry to 1 soaked.
    float wetness() const { return wetness_; }
    // The rain, made on the first rainy frame (null before).
    ParticleSystem* rain() const { return rain_.get(); }

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Writes the lighting for the current hour and forecast (also done every frame).
    void ApplyToRenderSettings() const;

private:
    void AdvanceForecast(float dt);
    void AdvanceWetness(float dt);
    void ScheduleNextForecast();
    void UpdateRain();
    glm::vec3 RainLead(const glm::vec3& cameraPosition);
    ParticleSystem* MakeRain();

    Ref<ParticleSystem> rain_;
    glm::vec3 lastCameraPosition_{0.0f};
    glm::vec3 cameraVelocity_{0.0f};
    bool cameraSeen_ = false;
    float untilForecast_ = 0.0f;
    float wetness_ = 0.0f;
};

}  // namespace furrow
