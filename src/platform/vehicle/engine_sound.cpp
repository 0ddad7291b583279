/*
 * Turns engine speed and throttle into a pitch and a loudness each time Refresh runs. It reads the
 * Drivetrain and writes nothing back to it. With no drivetrain, sounds off or the engine stopped,
 * the volume is 0.
 */
#include "platform/vehicle/engine_sound.h"

#include <algorithm>

#include "platform/content/component_registry.h"
#include "platform/scene/game_object.h"

namespace furrow {

void EngineSound::Describe(FieldTable<EngineSound>& t) {
    t.Field("playsounds", &EngineSound::playsounds)
        .Field("interiorMix", &EngineSound::interiorMix)
        .Field("volume", &EngineSound::volume)
        .Field("idleVolume", &EngineSound::idleVolume)
        .Field("minPitch", &EngineSound::minPitch)
        .Field("maxPitch", &EngineSound::maxPitch)
        .Field("drivetrain", &EngineSound::drivetrain);
}

void EngineSound::Awake() {
    if (!drivetrain) drivetrain = GetComponent<Drivetrain>();
}

void EngineSound::Refresh() {
    const Drivetrain* engine = drivetrain.get();
    if (!engine || !playsounds || !engine->engineRunning()) {
        currentVolume_ = 0.0f;
        pitch_ = minPitch;
        return;
    }
    // At least 1, so equal idle and maximum speeds don't divide by zero. With 800 and 3000, 1900
    // rpm gives revs 0.5.
    const float span = std::max(1.0f, engine->settings.maxRPM - engine->settings.idleRPM);
    const float revs = std::clamp((engine->rpm() - engine->settings.idleRPM) / span, 0.0f, 1.0f);
    pitch_ = minPitch + (maxPitch - minPitch) * revs;
    const float load = std::clamp(engine->throttle(), 0.0f, 1.0f);
    // At closed throttle and revs 0.5 the default idle share gives 0.4 + 0.6 × 0.25 = 0.55.
    currentVolume_ = volume * (idleVolume + (1.0f - idleVolume) * std::max(load, revs * 0.5f));
}

}  // namespace furrow

FURROW_REGISTER_COMPONENT(furrow::EngineSound)
