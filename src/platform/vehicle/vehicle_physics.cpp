/*
 * Moves one vehicle per physics step by turning the driver's input and the engine's torque into
 * forces on its Rigidbody. FixedUpdate sets the order: input and gears first, then wheel contacts,
 * then the choice between holding the vehicle still and driving it. Wheel torques and steering are
 * written next, then suspension, tyres or hold, wheel spin, roll damping and air drag. The
 * suspension has to run before the tyres and before HoldStill, since both limit their force by the
 * load it computes.
 */
#include "platform/vehicle/vehicle_physics.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "platform/content/component_registry.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"

namespace furrow {

namespace {
constexpr float kAirDensity = 1.2f;
}

void VehiclePhysics::Describe(FieldTable<VehiclePhysics>& t) {
    t.Field("axles", &VehiclePhysics::axles)
        .Field("maxSteerAngle", &VehiclePhysics::maxSteerAngle)
        .Field("maxBrakeTorque", &VehiclePhysics::maxBrakeTorque)
        .Field("handbrakeTorque", &VehiclePhysics::handbrakeTorque)
        .Field("rollInfluence", &VehiclePhysics::rollInfluence)
        .Field("rollDamping", &VehiclePhysics::rollDamping)
        .Field("dragArea", &VehiclePhysics::dragArea)
        .Field("holdSpeed", &VehiclePhysics::holdSpeed)
        .Field("controller", &VehiclePhysics::controller)
        .Field("drivetrain", &VehiclePhysics::drivetrain);
}

void VehiclePhysics::Awake() {
    if (!controller) controller = GetComponent<CarController>();
    if (!drivetrain) drivetrain = GetComponent<Drivetrain>();
}

// Axle by axle, left before right; wheels that are not set are skipped, so the list may be shorter
// than two per axle. Disabled wheels stay in it.
std::vector<WheelCollider*> VehiclePhysics::wheels() const {
    std::vector<WheelCollider*> list;
    for (const Axle& axle : axles) {
        if (WheelCollider* w = axle.leftWheel.get()) list.push_back(w);
        if (WheelCollider* w = axle.rightWheel.get()) list.push_back(w);
    }
    return list;
}

// Mean over the enabled wheels of powered axles, airborne ones included; 0 when there are none.
float VehiclePhysics::DrivenWheelRpm() const {
    float sum = 0.0f;
    int count = 0;
    for (const Axle& axle : axles) {
        if (!axle.powered) continue;
        for (const WheelCollider* w : {axle.leftWheel.get(), axle.rightWheel.get()}) {
            if (w && w->isActiveAndEnabled()) {
                sum += w->rpm();
                ++count;
            }
        }
    }
    return count ? sum / static_cast<float>(count) : 0.0f;
}

// Splits the torque equally over the wheels that DrivenWheelRpm averages: 2000 N·m on four enabled
// wheels is 500 each. Unpowered axles are set to 0, so no torque from an earlier step stays on
// them.
void VehiclePhysics::DistributeTorque(float axleTorque) {
    int powered = 0;
    for (const Axle& axle : axles) {
        if (!axle.powered) continue;
        for (const WheelCollider* w : {axle.leftWheel.get(), axle.rightWheel.get()}) powered += w && w->isActiveAndEnabled();
    }
    for (const Axle& axle : axles) {
        for (WheelCollider* w : {axle.leftWheel.get(), axle.rightWheel.get()}) {
            if (w) w->motorTorque = axle.powered && powered ? axleTorque / static_cast<float>(powered) : 0.0f;
        }
    }
}

void VehiclePhysics::ApplyDriverInput(const VehicleInput& in) {
    for (const Axle& axle : axles) {
        // The foot brake's axle share is halved for its two wheels: 12000 N·m at a share of 0.5
        // gives 3000 per wheel. The handbrake torque is already per wheel, so it isn't halved.
        const float brake = in.brake * maxBrakeTorque * axle.brakeShare * 0.5f + (axle.handbrake ? in.handbrake * handbrakeTorque : 0.0f);
        const float steer = axle.steered ? in.steer * maxSteerAngle * axle.steerFactor : 0.0f;
        for (WheelCollider* w : {axle.leftWheel.get(), axle.rightWheel.get()}) {
            if (!w) continue;
            w->brakeTorque = brake;
            w->steerAngle = steer;
        }
    }
}

void VehiclePhysics::ApplyAntiRoll(Rigidbody& body) {
    for (const Axle& axle : axles) {
        WheelCollider* left = axle.leftWheel.get();
        WheelCollider* right = axle.rightWheel.get();
        // With a wheel in the air there is nothing to brace against, so the bar does nothing.
        if (!left || !right || !left->isGrounded() || !right->isGrounded()) continue;
        const float stiffness = axle.antiRoll > 0.0f ? axle.antiRoll : left->effectiveSpring();
        // Pushes the body up on the more compressed side and down by as much on the other, so no
        // net lift arises. At 30000 N/m, 0.20 m against 0.15 m gives 1500 N.
        const float force = stiffness * (left->compression() - right->compression());
        const glm::vec3 up = body.rotation() * glm::vec3(0, 1, 0);
        body.AddForceAtPosition(up * force, left->transform().position());
        body.AddForceAtPosition(-up * force, right->transform().position());
    }
}

void VehiclePhysics::DampRoll(Rigidbody& body) {
    const glm::vec3 forward = body.rotation() * glm::vec3(0, 0, 1);
    // The part of the spin around the vehicle's long axis; pitch and yaw are left alone.
    const float rollRate = glm::dot(body.angularVelocity(), forward);
    body.AddTorque(-forward * rollRate * rollDamping, ForceMode::Acceleration);
}

// Stopped with the brakes on: no creeping, sliding or shaking. The ground-plane motion is
// taken out and the slope's pull cancelled, as far as the tyres can grip.
void VehiclePhysics::HoldStill(Rigidbody& body, const std::vector<WheelCollider*>& list) {
    glm::vec3 normal(0.0f);
    float grip = 0.0f;
    for (const WheelCollider* w : list) {
        if (!w->isGrounded()) continue;
        normal += w->contact().normal;
        // The most friction this tyre can give, from the load ApplySuspension stored in this step.
        grip += w->grip * w->load();
    }
    // No wheel on the ground means no plane to hold to, so the motion stays as it is.
    if (glm::dot(normal, normal) < 1e-8f) return;
    normal = glm::normalize(normal);
    btRigidBody& native = *body.nativeBody();
    const glm::vec3 v = bullet::ToGlm(native.getLinearVelocity());
    // Keeps the speed along the normal, so the body can still settle on its springs.
    native.setLinearVelocity(bullet::ToBt(normal * glm::dot(v, normal)));
    const glm::vec3 w = bullet::ToGlm(native.getAngularVelocity());
    // Takes out the turning about the normal; pitch and roll go on.
    native.setAngularVelocity(bullet::ToBt(w - normal * glm::dot(w, normal)));
    const glm::vec3 g = PhysicsWorld::Of(gameObject()->scene()->world()).gravity();
    glm::vec3 hold = -(g - normal * glm::dot(g, normal)) * body.mass;
    const float strength = glm::length(hold);
    // On a slope too steep for the grip the hold is cut to what the tyres can carry, and the rest
    // of the pull remains.
    if (strength > grip && strength > 0.0f) hold *= grip / strength;
    native.applyCentralForce(bullet::ToBt(hold));
}

void VehiclePhysics::FixedUpdate() {
    Rigidbody* body = GetComponent<Rigidbody>();
    PhysicsWorld* world = PhysicsWorld::Find(&gameObject()->scene()->world());
    if (!body || !body->registered() || !world) return;
    const float dt = Time::fixedDeltaTime;
    const std::vector<WheelCollider*> list = wheels();
    // Done once, with an even share of the mass: 3000 kg on four wheels is 750 kg each. A later
    // change of mass doesn't resize the springs.
    if (!suspensionSized_ && !list.empty()) {
        for (WheelCollider* w : list) w->SizeSuspension(body->mass / static_cast<float>(list.size()));
        suspensionSized_ = true;
    }

    CarController* driver = controller.get();
    if (driver) {
        input_ = driver->Sample(dt, driver->isActiveAndEnabled());
    } else {
        input_ = VehicleInput{};  // nobody drives it (a trailer): it rolls freely
        // The default target is neutral, so the present gear is copied to avoid asking for a
        // shift.
        input_.targetGear = drivetrain ? drivetrain->gear : 1;
    }
    Drivetrain* engine = drivetrain.get();
    if (engine) {
        if (input_.startEngine && !engine->engineRunning()) engine->StartEngine();
        // A request during a shift isn't queued; it is compared again in the next step.
        if (input_.targetGear != engine->gear && !engine->shifting()) engine->Shift(input_.targetGear);
    }
    signedSpeed_ = glm::dot(body->velocity(), body->rotation() * glm::vec3(0, 0, 1));
    if (engine) engine->SetSpeed(signedSpeed_);
    // A kinematic body still samples input, starts its engine, changes gear and reports speed, but
    // gets no forces.
    if (body->isKinematic) return;

    int grounded = 0;
    for (WheelCollider* w : list) {
        // Contacts must be fresh before the hold test below, which counts the wheels on the
        // ground.
        w->UpdateContact(*world, *body);
        grounded += w->isGrounded();
    }
    // The handbrake holds the whole vehicle, not only its own wheels against the others: as it
    // is pulled it takes the drive off the wheels (the engine revs freely), so no axle can
    // push the vehicle past its locked wheels, however hard the pedal is pressed.
    const float drive = std::clamp(1.0f - input_.handbrake, 0.0f, 1.0f);
    const bool braked = input_.brake > 0.1f || input_.handbrake > 0.1f;
    // Throttle counts after the handbrake's cut, so a fully set handbrake holds even at full
    // throttle. Speed is the whole velocity, so a sideways slide also prevents holding. Four
    // wheels need three on the ground, a two-wheeled vehicle both; the last test excludes a
    // vehicle without wheels.
    holding_ = braked && input_.throttle * drive < 0.05f && glm::length(body->velocity()) < holdSpeed &&
               grounded >= std::min<int>(3, static_cast<int>(list.size())) && grounded > 0;
    if (body->IsSleeping()) {
        if (holding_) return;  // parked: stay asleep
        body->WakeUp();
    }

    // The handbrake scales the result, not the throttle, so the drivetrain still sees the pedal as
    // pressed.
    const float axleTorque = engine ? engine->Step(dt, input_.throttle, input_.clutch, DrivenWheelRpm()) * drive : 0.0f;
    DistributeTorque(axleTorque);
    ApplyDriverInput(input_);
    for (WheelCollider* w : list) w->ApplySuspension(*body);
    ApplyAntiRoll(*body);
    if (holding_) {
        // Replaces the tyre forces; both together would counter the slope twice.
        HoldStill(*body, list);
    } else if (grounded > 0) {
        // Grounded wheels carry the whole mass between them: 3000 kg on three is 1000 each.
        const float share = body->mass / static_cast<float>(grounded);
        for (WheelCollider* w : list) w->ApplyTyreForces(*body, share, dt, rollInfluence);
    }
    for (WheelCollider* w : list) w->Spin(dt, signedSpeed_);
    DampRoll(*body);
    const glm::vec3 v = body->velocity();
    // Drag grows with the square of speed and points against it: at 10 m/s and 1.5 m² it is 90 N.
    body->AddForce(-0.5f * kAirDensity * dragArea * glm::length(v) * v);
}

}  // namespace furrow

FURROW_REGISTER_COMPONENT(furrow::VehiclePhysics)
