#include "platform/weather/weather.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/content/component_registry.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_settings.h"
#include "platform/scene/game_object.h"
#include "platform/scene/random.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"

namespace furrow {

namespace {
// A moonlit night: dark, but the land, the buildings and the machines still show their shapes.
const glm::vec3 kNightAmbient{0.11f, 0.13f, 0.2f};
const glm::vec3 kDayAmbient{0.35f, 0.38f, 0.42f};
const glm::vec3 kNightSky{0.07f, 0.09f, 0.17f};
const glm::vec3 kMoonlight{0.17f, 0.2f, 0.27f};
const glm::vec3 kTwilightSky{0.85f, 0.5f, 0.35f};
const glm::vec3 kDaySky{0.55f, 0.72f, 0.92f};
const glm::vec3 kRainSky{0.42f, 0.45f, 0.5f};
const glm::vec3 kLowSun{1.0f, 0.55f, 0.3f};
const glm::vec3 kHighSun{1.0f, 0.96f, 0.88f};
const glm::vec3 kDayZenith{0.25f, 0.45f, 0.85f};
constexpr float kRainHeight = 7.0f;   // above the camera
constexpr float kRainAhead = 6.0f;    // metres ahead of the camera, along the ground
constexpr float kRainWidth = 24.0f;   // the square of air the drops fall through
// About how long a drop takes from its birth to the viewer's eye height. A moving viewer
// meets the drops born that far ahead of where it is now.
constexpr float kRainLeadSeconds = 0.85f;
constexpr float kMaxCameraSpeed = 40.0f;  // m/s; faster is a cut or a teleport, not a drive
// Seconds from dry to soaked; drying out takes three times as long.
constexpr float kSoakSeconds = 60.0f;
constexpr float kDrySeconds = 180.0f;

// The sun's height as the sine of its elevation: rises at 6, highest at 12, sets at 18.
float SunHeight(float hour) { return std::sin((hour - 6.0f) / 12.0f * glm::pi<float>()); }

// Where a body of the sky stands, `angle` radians along its arc: rising in the east (+x),
// setting in the west, a little to the south.
glm::vec3 SkyPosition(float angle) { return glm::normalize(glm::vec3(std::cos(angle), std::sin(angle), -0.35f)); }
}  // namespace

void Weather::Describe(FieldTable<Weather>& t) {
    t.Field("dayLengthMinutes", &Weather::dayLengthMinutes)
        .Field("startTimeHour", &Weather::startTimeHour)
        .Field("weather", &Weather::weather)
        .Field("fogEndDistance", &Weather::fogEndDistance)
        .Field("dayShadows", &Weather::dayShadows)
        .Field("lightningShadows", &Weather::lightningShadows)
        .Field("customReflection", &Weather::customReflection)
        .Field("active", &Weather::active)
        .Field("forecastMinMinutes", &Weather::forecastMinMinutes)
        .Field("forecastMaxMinutes", &Weather::forecastMaxMinutes)
        .Field("rainChance", &Weather::rainChance);
}

void Weather::Awake() {
    // A negative start counts as midnight, and 24 or more wraps round: 30 becomes 6.
    Hour = std::fmod(std::max(startTimeHour, 0.0f), 24.0f);
    wetness_ = IsRaining() ? 1.0f : 0.0f;  // a game that starts in the rain starts soaked
    ScheduleNextForecast();
}

// Dusk takes about an hour: from full day at half past five to night at half past six.
float Weather::daylight() const { return glm::smoothstep(-0.12f, 0.14f, SunHeight(Hour)); }

void Weather::Update() {
    if (!active) return;
    const float dt = Time::deltaTime;
    if (dayLengthMinutes > 0.0f) {
        // With a day of 24 minutes, 60 seconds advance Hour by 1. A length of 0 or less stops the
        // clock, while forecast and wetness go on.
        Hour = std::fmod(Hour + dt * 24.0f / (dayLengthMinutes * 60.0f), 24.0f);
    }
    AdvanceForecast(dt);
    AdvanceWetness(dt);
}

// Moves at a steady rate and stays in 0..1: 30 seconds of rain on dry ground give 0.5, which then
// takes 90 seconds to dry.
void Weather::AdvanceWetness(float dt) {
    if (IsRaining()) wetness_ = std::min(1.0f, wetness_ + dt / kSoakSeconds);
    else wetness_ = std::max(0.0f, wetness_ - dt / kDrySeconds);
}

void Weather::LateUpdate() {
    if (!active) return;
    ApplyToRenderSettings();
    UpdateRain();
}

void Weather::ScheduleNextForecast() {
    // A maximum of 0 or less turns forecasts off, here and in AdvanceForecast, so the weather
    // stays as set.
    if (forecastMaxMinutes <= 0.0f) return;
    // At least 6 seconds between forecasts, and the upper bound is never below the lower.
    const float lo = std::max(forecastMinMinutes, 0.1f);
    const float hi = std::max(forecastMaxMinutes, lo);
    untilForecast_ = Random::Range(lo, hi) * 60.0f;
}

void Weather::AdvanceForecast(float dt) {
    if (forecastMaxMinutes <= 0.0f) return;
    // Counts seconds of frame time, not game hours, so the day length has no effect on it.
    untilForecast_ -= dt;
    if (untilForecast_ > 0.0f) return;
    if (Random::Value() < rainChance) {
        constexpr int kRainCodes[] = {2, 3, 9};
        weather = kRainCodes[Random::Range(0, 3)];
    } else {
        // The draw ignores the present weather, so the same one can come up again.
        weather = Random::Range(0, 2);  // clear or cloudy
    }
    ScheduleNextForecast();
}

void Weather::ApplyToRenderSettings() const {
    const float height = SunHeight(Hour);
    const float day = daylight();
    const bool raining = IsRaining();
    // East in the morning (+x), west in the evening, slightly to the south.
    RenderSettings::sunDirection = -SkyPosition((Hour - 6.0f) / 12.0f * glm::pi<float>());
    RenderSettings::sunColor = glm::mix(kLowSun, kHighSun, glm::smoothstep(0.0f, 0.5f, height));
    RenderSettings::sunIntensity = day * (raining ? 0.3f : 1.0f);
    // The moon is up from before dusk to after dawn's first light, so the night never goes
    // darker than its middle; clouds dim it.
    const glm::vec3 moonPosition = SkyPosition((Hour - 17.5f) / 12.0f * glm::pi<float>());
    RenderSettings::moonDirection = -moonPosition;
    const float moonUp = glm::smoothstep(-0.15f, 0.1f, moonPosition.y);
    RenderSettings::moonColor = kMoonlight * ((1.0f - day) * moonUp * (raining ? 0.4f : 1.0f));
    // A rain sky is one grey cover: neither sun nor moon nor stars show through it.
    RenderSettings::overcast = raining ? 1.0f : 0.0f;

    // Wet ground: less light overall, so the fields look darker and soaked.
    RenderSettings::ambientColor = glm::mix(kNightAmbient, kDayAmbient, day) * (raining ? 0.7f : 1.0f);
    // A low moon grazes the ground, but the sky round it still glows: the hours after dusk
    // and before dawn are no darker than midnight.
    RenderSettings::ambientColor += RenderSettings::moonColor * (0.5f * (1.0f - std::max(moonPosition.y, 0.0f)));

    const float twilight = std::clamp(1.0f - std::abs(height) / 0.3f, 0.0f, 1.0f);
    glm::vec3 sky = glm::mix(kNightSky, kDaySky, day);
    sky = glm::mix(sky, kTwilightSky, twilight * 0.6f);
    if (raining) sky = glm::mix(sky, kRainSky * std::max(day, 0.1f), 0.8f);
    RenderSettings::skyColor = sky;
    // Overhead the sky is deeper: blue by day, near black at night, grey in the rain.
    glm::vec3 zenith = glm::mix(kNightSky * 0.6f, kDayZenith, day);
    if (raining) zenith = glm::mix(zenith, kRainSky * 0.8f * std::max(day, 0.1f), 0.8f);
    RenderSettings::zenithColor = zenith;
    RenderSettings::starVisibility = raining ? 0.0f : 1.0f - glm::smoothstep(0.0f, 0.3f, day);
    RenderSettings::wetness = wetness_;
    RenderSettings::reflections = customReflection;

    const float fogEnd = std::max(fogEndDistance, 1.0f) * (raining ? 0.5f : 1.0f);
    RenderSettings::fogEnabled = true;
    RenderSettings::fogEnd = fogEnd;
    RenderSettings::fogStart = fogEnd * 0.25f;
    RenderSettings::shadows = day > 0.3f ? (dayShadows && !raining) : lightningShadows;
}

void Weather::UpdateRain() {
    const bool raining = IsRaining();
    if (raining && !rain_) rain_.Reset(MakeRain());
    ParticleSystem* rain = rain_.get();
    if (!rain) return;
    if (Camera* camera = Camera::main()) {
        // The drops fill a slab of air over the ground round the viewer, most of it ahead,
        // where the view looks and where driving takes it.
        glm::vec3 ahead = camera->transform().forward();
        ahead.y = 0.0f;
        ahead = glm::length(ahead) > 1e-3f ? glm::normalize(ahead) * kRainAhead : glm::vec3(0.0f);
        const glm::vec3 eye = camera->transform().position();
        rain->transform().SetPosition(eye + glm::vec3(0.0f, kRainHeight, 0.0f) + ahead + RainLead(eye));
    }
    if (raining && !rain->isPlaying()) rain->Play();
    if (!raining && rain->isPlaying()) rain->Stop();
}

glm::vec3 Weather::RainLead(const glm::vec3& cameraPosition) {
    const float dt = Time::deltaTime;
    if (cameraSeen_ && dt > 0.0f) {
        glm::vec3 velocity = (cameraPosition - lastCameraPosition_) / dt;
        velocity.y = 0.0f;
        if (glm::length(velocity) > kMaxCameraSpeed) velocity = glm::vec3(0.0f);
        // Smoothed over a few frames, so a camera's sway does not shake the rain about.
        cameraVelocity_ = glm::mix(cameraVelocity_, velocity, std::min(1.0f, dt * 6.0f));
    }
    lastCameraPosition_ = cameraPosition;
    cameraSeen_ = true;
    return cameraVelocity_ * kRainLeadSeconds;
}

ParticleSystem* Weather::MakeRain() {
    GameObject* object = World::Current()->CreateGameObject("Rain", &transform());
    object->transform().SetLocalEulerAngles(glm::vec3(180.0f, 0.0f, 0.0f));  // emit downwards
    auto* rain = object->AddComponent<ParticleSystem>();
    rain->startLifetime = 1.5f;  // from the top of the slab to below the ground under the viewer
    rain->startSpeed = 8.0f;
    rain->gravity = 0.2f;
    rain->spreadAngle = 5.0f;
    rain->emitBox = glm::vec3(kRainWidth, 3.0f, kRainWidth);
    rain->startSize = 0.012f;
    rain->velocityStretch = 0.07f;  // streaks of about 60 cm, as the eye blurs a falling drop
    rain->minPixelWidth = 1.2f;     // the far drops thin out to a faint veil, not to nothing
    rain->maxParticles = 1400;      // a software rasteriser spends a few µs of CPU on each, every frame
    rain->emissionRate = 950.0f;
    rain->nearFade = 3.0f;          // the cab's roof keeps them off the driver's eye
    rain->fadeWithAge = false;
    rain->color = glm::vec4(0.8f, 0.85f, 0.95f, 0.6f);
    return rain;
}

void Weather::OnDestroy() {
    // Nothing to remove if it never rained.
    if (ParticleSystem* rain = rain_.get()) World::Current()->Destroy(rain->gameObject());
}

FURROW_REGISTER_COMPONENT(Weather)

}  // namespace furrow
