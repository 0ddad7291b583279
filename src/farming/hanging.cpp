/*
 * Swings an object about its z axis: each frame Update narrows the swing a little, then asks Roll
 * for the angle at the current game time.
 */
#include "farming/hanging.h"

#include <cmath>

#include <glm/glm.hpp>

#include "platform/content/component_registry.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"

namespace furrow {

void Hanging::Describe(FieldTable<Hanging>& t) {
    t.Field("hang", &Hanging::hang).Field("hang_angle", &Hanging::hang_angle);
}

// Ping-pong of time × angle × 1.5 between 0 and the angle, centred on 0.
float Hanging::Roll(double time, float angle) {
    // A zero width would make the fmod divisor zero and the result NaN.
    if (angle == 0.0f) return 0.0f;
    const double width = std::abs(angle);
    const double t = std::fmod(time * angle * kSwingRate, 2.0 * width);
    const double wrapped = t < 0.0 ? t + 2.0 * width : t;
    // At 50 degrees and 1 second, 75 folds back to 25, which gives a roll of 0.
    const double p = wrapped <= width ? wrapped : 2.0 * width - wrapped;
    return static_cast<float>(p - angle * 0.5);
}

void Hanging::Update() {
    if (!hang || hang_angle == 0.0f) return;
    hang_angle = glm::mix(hang_angle, 0.0f, kDecay * Time::deltaTime);
    transform().SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, Roll(Time::time, hang_angle)));
}

FURROW_REGISTER_COMPONENT(Hanging)

}  // namespace furrow
