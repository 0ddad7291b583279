/*
 * Moves a pool of particles on the CPU and feeds it with new ones at a steady rate. Each frame's
 * update ages, moves and restyles the live particles, drops the expired ones, and only then emits,
 * so a newborn is first moved on the following step. Stopping ends emission alone: particles
 * already alive keep being simulated until their lifetime runs out.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/content/component_registry.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"

namespace furrow {

void ParticleSystem::Describe(FieldTable<ParticleSystem>& t) {
    t.Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("endSize", &ParticleSystem::endSize)
        .Field("emissionRate", &ParticleSystem::emissionRate)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("color", &ParticleSystem::color)
        .Field("spreadAngle", &ParticleSystem::spreadAngle)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("looping", &ParticleSystem::looping)
        .Field("duration", &ParticleSystem::duration)
        .Field("velocityStretch", &ParticleSystem::velocityStretch)
        .Field("emitBox", &ParticleSystem::emitBox)
        .Field("minPixelWidth", &ParticleSystem::minPixelWidth)
        .Field("fadeWithAge", &ParticleSystem::fadeWithAge)
        .Field("nearFade", &ParticleSystem::nearFade);
}

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(Time::deltaTime); }

void ParticleSystem::Play() {
    // Calling this while already playing does not restart the duration clock.
    if (!playing_) playTime_ = 0.0f;
    playing_ = true;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    emitDebt_ = 0.0f;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    // At the cap a birth is dropped, not postponed: Simulate() has already taken it off emitDebt_,
    // so no burst follows when room appears.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    // A private generator: visual randomness must not shift the game's own random sequence.
    auto next = [this] {
        seed_ = seed_ * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly, so the result lies in 0 to 1 and never reaches 1.
        return static_cast<float>(seed_ >> 8) / 16777216.0f;
    };
    const float spread = glm::radians(std::clamp(spreadAngle, 0.0f, 180.0f));
    // The square root spreads directions evenly over the cone instead of crowding its axis: with a
    // spread of 15 degrees, a draw of 0.25 gives 7.5, so a quarter of the particles land in the
    // inner half.
    const float polar = spread * std::sqrt(next());
    const float azimuth = glm::two_pi<float>() * next();
    const glm::vec3 local(std::sin(polar) * std::cos(azimuth), std::cos(polar), std::sin(polar) * std::sin(azimuth));
    glm::vec3 offset(0.0f);
    if (emitBox != glm::vec3(0.0f)) {
        // One draw a line: the order of a constructor's arguments is not fixed.
        offset.x = (next() - 0.5f) * emitBox.x;
        offset.y = (next() - 0.5f) * emitBox.y;
        offset.z = (next() - 0.5f) * emitBox.z;
    }
    Particle p;
    p.position = transform().position() + transform().TransformDirection(offset);
    p.velocity = transform().TransformDirection(local) * startSpeed;
    // The floor keeps the division by lifetime in Simulate() away from zero.
    p.lifetime = std::max(0.01f, startLifetime);
    p.size = startSize;
    p.color = color;
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    const glm::vec3 g(0.0f, -9.81f * gravity, 0.0f);
    const float sizeAtEnd = endSize < 0.0f ? startSize : endSize;
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        // Size and colour are worked out afresh from the current fields, so editing those also
        // changes particles already in flight.
        p.size = startSize + (sizeAtEnd - startSize) * life;
        p.color = glm::vec4(glm::vec3(color), fadeWithAge ? color.a * (1.0f - life) : color.a);
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (!playing_) return;
    playTime_ += dt;
    if (!looping && playTime_ >= duration) {
        playing_ = false;
        return;
    }
    // The fraction of a particle left over carries to the next step: at rate 10 and dt 0.25 the
    // debt is 2.5, so 2 are born and 0.5 stays, and the next step emits 3.
    emitDebt_ += emissionRate * dt;
    const int count = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(count);
    Emit(count);
}

}  // namespace furrow

FURROW_REGISTER_COMPONENT(furrow::ParticleSystem)
