#include "cameras/drawn_pose.h"

#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace furrow {

namespace {

// The body whose blended pose will be written over t's ancestors before drawing, or null.
const Rigidbody* BlendingBody(const Transform& t) {
    const Rigidbody* body = t.gameObject()->GetComponentInParent<Rigidbody>();
    if (!body || !body->registered() || !body->isActiveAndEnabled() || body->isKinematic || !body->interpolate) {
        return nullptr;
    }
    // A body moved by hand this frame is drawn where it was put, not blended.
    const glm::vec3 offset = body->transform().position() - body->position();
    if (glm::dot(offset, offset) > 1e-8f) return nullptr;
    return body;
}

// Rigid motion from the body's simulated pose to its drawn pose.
struct Correction {
    glm::vec3 fromPosition{0.0f}, toPosition{0.0f};
    glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 Apply(const glm::vec3& p) const { return toPosition + turn * (p - fromPosition); }
};

Correction CorrectionFor(const Transform& t) {
    Correction c;
    if (const Rigidbody* body = BlendingBody(t)) {
        c.fromPosition = body->position();
        c.toPosition = body->interpolatedPosition();
        c.turn = glm::normalize(body->interpolatedRotation() * glm::inverse(body->rotation()));
    }
    return c;
}

}  // namespace

glm::vec3 DrawnPose::Position(const Transform& t) { return CorrectionFor(t).Apply(t.position()); }

glm::quat DrawnPose::Rotation(const Transform& t) { return glm::normalize(CorrectionFor(t).turn * t.rotation()); }

glm::vec3 DrawnPose::EulerAngles(const Transform& t) { return Transform::QuatToEuler(Rotation(t)); }

glm::vec3 DrawnPose::TransformPoint(const Transform& t, const glm::vec3& local) {
    return CorrectionFor(t).Apply(t.TransformPoint(local));
}

}  // namespace furrow
