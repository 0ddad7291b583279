#include "platform/vehicle/wheel_collider.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/content/component_registry.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace furrow {

namespace {
constexpr float kRadPerSecToRpm = 60.0f / (2.0f * 3.14159265f);
// Sideways grip takes this share of the slip away per step; the rest carries to the next
// step, which keeps front and rear axles from fighting each other through the yaw.
constexpr float kLateralResponse = 0.8f;
constexpr float kRollingResistance = 0.02f;
// A wheel that meets a face steeper than this (an edge) pushes along the suspension instead.
constexpr float kSteepestNormal = 0.3f;
}  // namespace

void WheelCollider::Describe(FieldTable<WheelCollider>& t) {
    t.Field("radius", &WheelCollider::radius)
        .Field("suspensionTravel", &WheelCollider::suspensionTravel)
        .Field("spring", &WheelCollider::spring)
        .Field("damper", &WheelCollider::damper)
        .Field("grip", &WheelCollider::grip)
        .Field("wheelMass", &WheelCollider::wheelMass);
}

float WheelCollider::rpm() const { return spin_ * kRadPerSecToRpm; }

// Below where the wheel is mounted now: a vehicle asleep (not stepped, perhaps never) or
// moved while asleep keeps its wheels on it, as they last hung.
glm::vec3 WheelCollider::wheelCenter() const {
    const float hang = grounded_ ? std::max(0.0f, suspensionTravel - compression_) : suspensionTravel;
    return transform().position() - transform().up() * hang;
}

void WheelCollider::Lift() {
    grounded_ = false;
    slide_ = 0.0f;
    compression_ = 0.0f;
    load_ = 0.0f;
    hit_ = RaycastHit{};
}

void WheelCollider::SizeSuspension(float sprungMass) {
    const float travel = std::max(suspensionTravel, 0.02f);
    // Half the travel taken up by the vehicle standing, a little under critical damping.
    autoSpring_ = sprungMass * 9.81f / (0.5f * travel);
    autoDamper_ = 1.2f * std::sqrt(autoSpring_ * sprungMass);
}

void WheelCollider::UpdateContact(PhysicsWorld& world, const Rigidbody& body) {
    up_ = body.rotation() * glm::vec3(0, 1, 0);
    mount_ = transform().position();
    if (!isActiveAndEnabled()) {
        Lift();
        return;
    }
    const float reach = suspensionTravel + radius;
    RaycastHit hit;
    if (!world.Raycast(mount_, -up_, reach, groundLayers, &hit, QueryTriggers::Ignore, &body)) {
        Lift();
        return;
    }
    grounded_ = true;
    hit_ = hit;
    if (glm::dot(hit_.normal, up_) < kSteepestNormal) hit_.normal = up_;
    compression_ = std::clamp(reach - hit.distance, 0.0f, reach);
}

float WheelCollider::ApplySuspension(Rigidbody& body) {
    if (!grounded_) return 0.0f;
    const float k = effectiveSpring();
    const float closing = -glm::dot(body.GetPointVelocity(mount_), up_);
    float force = k * compression_ + effectiveDamper() * closing;
    // Bump stop: much stiffer once the travel is used up.
    if (compression_ > suspensionTravel) force += 9.0f * k * (compression_ - suspensionTravel);
    load_ = std::max(0.0f, force);
    // The ground pushes back along its normal: the strut's sideways share is carried by the
    // wheel's mounting, not by the ground. Along the body's up instead, a body pitched on
    // its springs (a tractor squatting under a mounted tool) would push itself along.
    if (load_ > 0.0f) body.AddForceAtPosition(hit_.normal * load_, hit_.point);
    return load_;
}

void WheelCollider::ApplyTyreForces(Rigidbody& body, float massShare, float dt, float rollInfluence) {
    slide_ = 0.0f;
    if (!grounded_ || load_ <= 0.0f || dt <= 0.0f) return;
    const glm::vec3 n = hit_.normal;
    const glm::vec3 heading = glm::angleAxis(glm::radians(steerAngle), up_) * (body.rotation() * glm::vec3(0, 0, 1));
    glm::vec3 f = heading - n * glm::dot(heading, n);
    if (glm::dot(f, f) < 1e-8f) return;
    f = glm::normalize(f);
    const glm::vec3 s = glm::normalize(glm::cross(n, f));  // to the wheel's right
    const glm::vec3 p = hit_.point;
    glm::vec3 v = body.GetPointVelocity(p);
    if (const Rigidbody* ground = hit_.rigidbody()) v -= ground->GetPointVelocity(p);
    const float vLong = glm::dot(v, f), vLat = glm::dot(v, s);
    const glm::vec3 g = PhysicsWorld::Of(gameObject()->scene()->world()).gravity() * massShare;

    const float drive = motorTorque / radius;
    float longitudinal = drive;
    if (brakeTorque > 0.0f) {
        // The brake holds up to its torque: enough to stop this wheel's share now, slope included.
        const float stop = -massShare * vLong / dt - glm::dot(g, f) - drive;
        const float most = brakeTorque / radius;
        longitudinal += std::clamp(stop, -most, most);
    }
    const float roll = kRollingResistance * load_;
    longitudinal += std::clamp(-massShare * vLong / dt, -roll, roll);
    float lateral = -massShare * vLat / dt * kLateralResponse - glm::dot(g, s);

    const float limit = grip * load_;
    const float total = std::sqrt(longitudinal * longitudinal + lateral * lateral);
    if (total > limit) {
        longitudinal *= limit / total;
        lateral *= limit / total;
        // Past its grip the tyre slides: sideways, and along as well when the brake holds the wheel.
        const float alongSlide = brakeTorque > 0.0f ? vLong : 0.0f;
        slide_ = std::sqrt(vLat * vLat + alongSlide * alongSlide);
    }
    // Side forces act nearer the centre of mass height: less leverage to roll the body over.
    const glm::vec3 com = body.worldCenterOfMass();
    glm::vec3 local = glm::inverse(body.rotation()) * (p - com);
    local.y *= rollInfluence;
    body.AddForceAtPosition(f * longitudinal + s * lateral, com + body.rotation() * local);
    spin_ = vLong / radius;
}

void WheelCollider::Spin(float dt, float) {
    if (!grounded_) {
        const float inertia = 0.5f * wheelMass * radius * radius;
        spin_ += motorTorque / inertia * dt;
        const float brakeStep = brakeTorque / inertia * dt;
        spin_ = std::abs(spin_) <= brakeStep ? 0.0f : spin_ - std::copysign(brakeStep, spin_);
        spin_ *= std::max(0.0f, 1.0f - 0.5f * dt);
    }
    rotation_ = std::fmod(rotation_ + glm::degrees(spin_ * dt), 360.0f);
    if (rotation_ < 0.0f) rotation_ += 360.0f;
}

}  // namespace furrow

FURROW_REGISTER_COMPONENT(furrow::WheelCollider)
