#include "farming/animal_grazing.h"

#include <cmath>

#include "platform/content/component_registry.h"
#include "platform/scene/random.h"
#include "platform/scene/time.h"

namespace furrow {

namespace {
// Whole seconds each phase lasts, at least and at most.
constexpr float kStandMin = 2.0f, kStandMax = 6.0f;
constexpr float kGrazeMin = 3.0f, kGrazeMax = 9.0f;
constexpr float kTurnMin = 30.0f, kTurnMax = 120.0f;  // degrees of one turn, either way

// The shortest way from one heading to another, -180..180 degrees.
float YawDifference(float from, float to) { return std::remainder(to - from, 360.0f); }
}  // namespace

void AnimalGrazing::Describe(FieldTable<AnimalGrazing>& t) {
    t.Field("head", &AnimalGrazing::head)
        .Field("graze_pitch", &AnimalGrazing::graze_pitch)
        .Field("turn_speed", &AnimalGrazing::turn_speed)
        .Field("head_speed", &AnimalGrazing::head_speed);
}

// A herd placed together does not move in step: each begins part-way into standing.
void AnimalGrazing::Start() {
    phase = Phase::Standing;
    phase_left = Random::Range(0.0f, kStandMax);
    target_yaw = transform().eulerAngles().y;
}

void AnimalGrazing::Update() {
    const float dt = Time::deltaTime;
    if (phase == Phase::Turning) Turn(dt);
    MoveHead(dt);
    phase_left -= dt;
    if (phase_left <= 0.0f && phase != Phase::Turning) NextPhase();
}

// Standing leads to a turn or to grazing; grazing and turning lead back to standing.
void AnimalGrazing::NextPhase() {
    if (phase != Phase::Standing) {
        phase = Phase::Standing;
        phase_left = Random::Range(kStandMin, kStandMax);
        return;
    }
    if (Random::Value() < 0.5f) {
        phase = Phase::Grazing;
        phase_left = Random::Range(kGrazeMin, kGrazeMax);
        return;
    }
    const float turn = Random::Range(kTurnMin, kTurnMax) * (Random::Value() < 0.5f ? -1.0f : 1.0f);
    phase = Phase::Turning;
    target_yaw = transform().eulerAngles().y + turn;
}

void AnimalGrazing::Turn(float dt) {
    const float yaw = transform().eulerAngles().y;
    const float left = YawDifference(yaw, target_yaw);
    const float step = turn_speed * dt;
    if (std::fabs(left) <= step) {
        transform().SetRotation(Transform::EulerToQuat({0.0f, target_yaw, 0.0f}));
        phase = Phase::Standing;
        phase_left = Random::Range(kStandMin, kStandMax);
        return;
    }
    transform().SetRotation(Transform::EulerToQuat({0.0f, yaw + std::copysign(step, left), 0.0f}));
}

// The head goes down while grazing and comes up otherwise, at its own pace.
void AnimalGrazing::MoveHead(float dt) {
    Transform* neck = head.get();
    if (!neck) return;
    const float target = phase == Phase::Grazing ? graze_pitch : 0.0f;
    const float step = head_speed * dt;
    const float left = target - head_pitch;
    head_pitch = std::fabs(left) <= step ? target : head_pitch + std::copysign(step, left);
    neck->SetLocalRotation(Transform::EulerToQuat({head_pitch, 0.0f, 0.0f}));
}

}  // namespace furrow

FURROW_REGISTER_COMPONENT(furrow::AnimalGrazing)
