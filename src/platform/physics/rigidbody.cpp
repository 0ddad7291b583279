/*
 * Ties a component's fields and Transform to a Bullet rigid body. CreateNative makes the body,
 * RebuildShape fills its compound from the attached colliders, and ApplyProperties hands the
 * fields over, keeping copies by which PropertiesChanged spots later edits. Poses flow both ways:
 * StoreStepPose reads Bullet's result, WriteTransform puts a pose on the Transform, and
 * AdoptMovedTransform takes in moves made by others, found by comparing with the pose last
 * written. Bullet places a body by its centre of mass, so each exchange of poses shifts by
 * appliedCom_. Velocities set before the body exists wait in pending fields.
 */
#include "platform/physics/rigidbody.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "platform/content/component_registry.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace furrow {

using bullet::ToBt;
using bullet::ToGlm;

namespace {
constexpr int kBodyTag = 2;
// Bullet damps by (1 - d)^dt; the game's drag is an exponential rate per second.
float DampingFromDrag(float drag) { return std::clamp(1.0f - std::exp(-std::max(0.0f, drag)), 0.0f, 1.0f); }
}  // namespace

// Lists settings only. Poses, pending velocities and the applied copies are runtime state and stay
// out.
void Rigidbody::Describe(FieldTable<Rigidbody>& t) {
    t.Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("interpolate", &Rigidbody::interpolate)
        .Field("automaticCenterOfMass", &Rigidbody::automaticCenterOfMass)
        .Field("centerOfMass", &Rigidbody::centerOfMass)
        .Field("freezePositionX", &Rigidbody::freezePositionX)
        .Field("freezePositionY", &Rigidbody::freezePositionY)
        .Field("freezePositionZ", &Rigidbody::freezePositionZ)
        .Field("freezeRotationX", &Rigidbody::freezeRotationX)
        .Field("freezeRotationY", &Rigidbody::freezeRotationY)
        .Field("freezeRotationZ", &Rigidbody::freezeRotationZ)
        .Field("sleepThreshold", &Rigidbody::sleepThreshold);
}

Rigidbody::Rigidbody() = default;

// Covers a body destroyed while still registered, so the world isn't left with a dangling pointer.
Rigidbody::~Rigidbody() {
    if (world_) world_->RemoveBody(*this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Of(gameObject()->scene()->world()).AddBody(*this); }

void Rigidbody::OnDisable() {
    if (world_) world_->RemoveBody(*this);
}

// ---------------------------------------------------------------- Bullet body

int Rigidbody::CollisionGroup() const {
    // Follows the applied state rather than the isKinematic field, which may already have been
    // edited. The group thus changes together with the Bullet flags in ApplyKinematic.
    return appliedKinematic_ ? PhysicsWorld::kGroupKinematic : PhysicsWorld::kGroupDynamic;
}

// The order matters: ReadFromTransform needs body_ to place it, and the pending velocities go in
// last because both ReadFromTransform(false) and ApplyKinematic set velocities to zero.
void Rigidbody::CreateNative() {
    compound_ = std::make_unique<btCompoundShape>(true);
    // Bullet treats zero mass as immovable, hence the floor of 0.001. There is no motion state, so
    // poses are copied by hand.
    btRigidBody::btRigidBodyConstructionInfo info(std::max(mass, 0.001f), nullptr, compound_.get(), btVector3(1, 1, 1));
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserPointer(this);
    body_->setUserIndex(kBodyTag);
    ReadFromTransform(false);
    appliedKinematic_ = false;  // ApplyProperties switches a kinematic body over
    appliedMass_ = -1.0f;  // forces ApplyProperties to hand everything over
    ApplyProperties();
    body_->setLinearVelocity(ToBt(pendingVelocity_));
    body_->setAngularVelocity(ToBt(pendingAngularVelocity_));
    // The compound is still empty and the body is not in the Bullet world yet; RebuildShape does
    // both.
    shapeDirty_ = true;
}

// Averages the collider centres in the body's own frame, weighted by volume, as if all had the
// same density. Volume 1 at x = 0 and volume 3 at x = 4 give 12 / 4 = 3.
glm::vec3 Rigidbody::ComputeCenterOfMass() const {
    const Transform& own = transform();
    const glm::quat inverseRotation = glm::inverse(own.rotation());
    glm::vec3 sum(0.0f);
    float total = 0.0f;
    for (const Collider* part : parts_) {
        if (!part) continue;
        glm::vec3 p;
        glm::quat q;
        part->ShapeWorldPose(p, q);
        // The floor lets a flat or zero-sized collider still count and keeps the total above zero.
        const float v = std::max(part->approximateVolume(glm::abs(part->transform().lossyScale())), 1e-6f);
        sum += inverseRotation * (p - own.position()) * v;
        total += v;
    }
    return total > 0.0f ? sum / total : glm::vec3(0.0f);
}

// Releases the joints, takes the body out of the world, swaps the compound and adds the body back,
// so Bullet never steps a half-built shape. Without a body only the flag is cleared, and
// CreateNative sets it again.
void Rigidbody::RebuildShape() {
    shapeDirty_ = false;
    if (!body_) return;
    world_->DetachJointsOf(*this);
    btDiscreteDynamicsWorld& dynamics = world_->dynamics();
    dynamics.removeRigidBody(body_.get());
    std::erase(parts_, nullptr);

    appliedCom_ = automaticCenterOfMass ? ComputeCenterOfMass() : centerOfMass;
    const Transform& own = transform();
    const glm::vec3 ownPosition = own.position();
    const glm::quat inverseRotation = glm::inverse(own.rotation());

    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts_.size()));
    // The old compound holds raw pointers to its child shapes, so replaced shapes are kept here
    // until that compound is gone.
    std::vector<std::unique_ptr<btCollisionShape>> replaced;
    for (size_t i = 0; i < parts_.size(); ++i) {
        Collider& part = *parts_[i];
        const glm::vec3 scale = glm::abs(part.transform().lossyScale());
        // A shape is made anew only when its key or absolute scale changed; a collider that merely
        // moved within the body keeps its shape.
        if (!part.shape_ || part.builtKey_ != part.shapeKey() || part.builtScale_ != scale) {
            replaced.push_back(std::move(part.shape_));
            part.shape_ = part.CreateShape(scale, true);
            part.builtKey_ = part.shapeKey();
            part.builtScale_ = scale;
        }
        part.builtCenter_ = part.center;
        part.builtTrigger_ = false;
        // Must equal the position in the compound, so parts_ and the children have to stay in the
        // same order.
        part.childIndex_ = static_cast<int>(i);
        glm::vec3 p;
        glm::quat q;
        part.ShapeWorldPose(p, q);
        // Goes from world to body frame, then measures from the centre of mass. Unrotated, a
        // collider at x = 5 on a body at x = 2 with its centre at 1 lands at 2.
        const glm::vec3 local = inverseRotation * (p - ownPosition) - appliedCom_;
        compound->addChildShape(ToBt(local, inverseRotation * q), part.shape_.get());
        part.shape_->setUserPointer(&part);
    }
    // The body is pointed at the new compound before the old one is destroyed by the assignment
    // below.
    body_->setCollisionShape(compound.get());
    compound_ = std::move(compound);
    replaced.clear();

    // Comes after the swap, because the inertia is computed from compound_.
    ApplyMass();
    // The centre of mass may have shifted. Placing it again from position_ keeps the object where
    // it stands.
    body_->setCenterOfMassTransform(ToBt(position_ + rotation_ * appliedCom_, rotation_));
    ++frameVersion_;
    dynamics.addRigidBody(body_.get(), CollisionGroup(), PhysicsWorld::MaskFor(CollisionGroup()));
}

// Zero mass makes a kinematic body immovable to the solver, whatever the mass field says.
void Rigidbody::ApplyMass() {
    if (appliedKinematic_) {
        body_->setMassProps(0.0f, btVector3(0, 0, 0));
    } else {
        const float m = std::max(mass, 0.001f);
        btVector3 inertia(0, 0, 0);
        if (compound_ && compound_->getNumChildShapes() > 0) {
            compound_->calculateLocalInertia(m, inertia);
        } else {
            // A solid ball has inertia 2/5 * m * r^2, which for r = 0.5 is 0.1 * m. It stands in
            // while there are no colliders to compute from.
            inertia = btVector3(1, 1, 1) * (0.1f * m);  // a half-metre ball
        }
        body_->setMassProps(m, inertia);
    }
    // Bullet caches the world-space inertia, so it is refreshed after the mass changes.
    body_->updateInertiaTensor();
}

// Compares against the raw field values, not the clamped ones: a mass of 0 is recorded as 0
// although Bullet gets 0.001, so it isn't reported as changed again. Centre of mass settings
// aren't checked here; RebuildShape reads them.
bool Rigidbody::PropertiesChanged() const {
    return appliedMass_ != mass || appliedDrag_ != drag || appliedAngularDrag_ != angularDrag ||
           appliedGravity_ != useGravity || appliedKinematic_ != isKinematic || appliedSleep_ != sleepThreshold ||
           appliedFreezePos_ != glm::bvec3(freezePositionX, freezePositionY, freezePositionZ) ||
           appliedFreezeRot_ != glm::bvec3(freezeRotationX, freezeRotationY, freezeRotationZ);
}

void Rigidbody::ApplyProperties() {
    // Comes first because ApplyMass and the wake-up at the end depend on appliedKinematic_.
    if (appliedKinematic_ != isKinematic) ApplyKinematic();
    appliedMass_ = mass;
    ApplyMass();
    appliedDrag_ = drag;
    appliedAngularDrag_ = angularDrag;
    // A drag of 1 becomes 1 - e^-1 = 0.632, and Bullet's (1 - 0.632)^dt then equals e^-dt, so the
    // slowdown doesn't depend on step length.
    body_->setDamping(DampingFromDrag(drag), DampingFromDrag(angularDrag));
    appliedGravity_ = useGravity;
    if (useGravity) {
        body_->setFlags(body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        if (world_) body_->setGravity(world_->dynamics().getGravity());
    } else {
        // Bullet sets world gravity on a body whenever it is added to the world. The flag prevents
        // that, so the zero survives RebuildShape and ApplyKinematic.
        body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(btVector3(0, 0, 0));
    }
    appliedFreezePos_ = glm::bvec3(freezePositionX, freezePositionY, freezePositionZ);
    appliedFreezeRot_ = glm::bvec3(freezeRotationX, freezeRotationY, freezeRotationZ);
    // A factor of 0 blocks motion along that world axis: freezing X and Z gives (0, 1, 0).
    body_->setLinearFactor(btVector3(!freezePositionX, !freezePositionY, !freezePositionZ));
    body_->setAngularFactor(btVector3(!freezeRotationX, !freezeRotationY, !freezeRotationZ));
    appliedSleep_ = sleepThreshold;
    body_->setSleepingThresholds(sleepThreshold, sleepThreshold);
    // A sleeping body would not react to its new settings, such as gravity being switched on.
    if (!appliedKinematic_) body_->activate(true);
}

// Switching keeps the pose: the body continues from where it stands, which is where its
// Transform was put if something moved it since the last step.
void Rigidbody::ApplyKinematic() {
    // Has to run before appliedKinematic_ changes, since it picks its branch by the old mode, and
    // before WriteTransform below would overwrite the move.
    AdoptMovedTransform();
    appliedKinematic_ = isKinematic;
    // Null while CreateNative is running, as the body isn't in the world yet; the removal and
    // re-adding are then skipped.
    btDiscreteDynamicsWorld* dynamics = world_ && body_->isInWorld() ? &world_->dynamics() : nullptr;
    // Bullet takes group and mask when a body is added, so changing them means taking it out and
    // adding it again.
    if (dynamics) dynamics->removeRigidBody(body_.get());
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    if (isKinematic) {
        body_->setCollisionFlags(body_->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body_->forceActivationState(DISABLE_DEACTIVATION);
        WriteTransform(position_, rotation_);
    } else {
        body_->setCollisionFlags(body_->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // The forced form is needed because setActivationState does not leave
        // DISABLE_DEACTIVATION.
        body_->forceActivationState(ACTIVE_TAG);
        // Equal poses keep interpolation from blending in one from before the switch.
        previousPosition_ = position_;
        previousRotation_ = rotation_;
    }
    ApplyMass();
    body_->setCenterOfMassTransform(ToBt(position_ + rotation_ * appliedCom_, rotation_));
    if (dynamics) dynamics->addRigidBody(body_.get(), CollisionGroup(), PhysicsWorld::MaskFor(CollisionGroup()));
}

// ---------------------------------------------------------------- poses

void Rigidbody::ReadFromTransform(bool keepVelocity) {
    // Both the previous and the current pose are set, so a jump is not smeared over the following
    // frames. Poses are stored even when there is no body.
    position_ = previousPosition_ = transform().position();
    rotation_ = previousRotation_ = transform().rotation();
    writtenPosition_ = position_;
    writtenRotation_ = rotation_;
    if (!body_) return;
    body_->setCenterOfMassTransform(ToBt(position_ + rotation_ * appliedCom_, rotation_));
    if (!keepVelocity) {
        body_->setLinearVelocity(btVector3(0, 0, 0));
        body_->setAngularVelocity(btVector3(0, 0, 0));
    }
    body_->activate(true);
}

// Something other than the simulation moved the Transform since the simulation last wrote
// or read it: a dynamic body jumps there keeping its velocity, a kinematic one sweeps there
// in the next step (pushing what is in its way).
void Rigidbody::AdoptMovedTransform() {
    if (!body_ || !TransformMovedExternally()) return;
    hasMoveTarget_ = false;  // the move came after the request, so it wins
    if (appliedKinematic_) {
        FollowTransform();
    } else {
        ReadFromTransform(true);
    }
}

// Velocity isn't set here: Bullet derives a kinematic body's velocity from its change of transform
// during the step, which is how it pushes others. Unlike ReadFromTransform, this leaves the
// previous pose alone.
void Rigidbody::FollowTransform() {
    position_ = writtenPosition_ = transform().position();
    rotation_ = writtenRotation_ = transform().rotation();
    body_->setWorldTransform(ToBt(position_ + rotation_ * appliedCom_, rotation_));
}

// Meant to run once per step; a second call without a step would make both poses equal and stop
// interpolation.
void Rigidbody::StoreStepPose() {
    previousPosition_ = position_;
    previousRotation_ = rotation_;
    const btTransform& t = body_->getWorldTransform();
    // Rotation comes first because the next line turns the centre offset by it. Unrotated, with
    // the centre at y = 0.5 and Bullet at y = 2, the position is y = 1.5.
    rotation_ = glm::normalize(bullet::RotationOf(t));
    position_ = bullet::PositionOf(t) - rotation_ * appliedCom_;
}

// Recording what was written is what lets TransformMovedExternally tell this move from someone
// else's, so simulation poses should go through here.
void Rigidbody::WriteTransform(const glm::vec3& p, const glm::quat& q) {
    transform().SetPositionAndRotation(p, q);
    writtenPosition_ = p;
    writtenRotation_ = q;
}

bool Rigidbody::TransformMovedExternally() const {
    const Transform& t = transform();
    // Without a parent, local and world pose are the same and nothing is recomputed, so an exact
    // comparison works and even the smallest move is noticed.
    if (!t.parent()) {
        return t.localPosition() != writtenPosition_ || t.localRotation() != glm::normalize(writtenRotation_);
    }
    // Under a parent the world pose is recomputed with rounding, hence the tolerances: 1e-10
    // squared is a distance of 1e-5. The absolute dot product treats q and -q as the same
    // rotation. Moving the parent counts as a move too.
    const glm::vec3 d = t.position() - writtenPosition_;
    return glm::dot(d, d) > 1e-10f || std::abs(glm::dot(t.rotation(), writtenRotation_)) < 1.0f - 1e-7f;
}

// Blends the last two step poses: from x = 2 to x = 4 at factor 0.25 gives 2.5. Without a world
// the factor is 1, the latest pose.
glm::vec3 Rigidbody::interpolatedPosition() const {
    const float a = world_ ? world_->interpolationFactor() : 1.0f;
    return glm::mix(previousPosition_, position_, a);
}

glm::quat Rigidbody::interpolatedRotation() const {
    const float a = world_ ? world_->interpolationFactor() : 1.0f;
    return glm::slerp(previousRotation_, rotation_, a);
}

// ---------------------------------------------------------------- velocities and forces

glm::vec3 Rigidbody::velocity() const { return body_ ? ToGlm(body_->getLinearVelocity()) : pendingVelocity_; }

// The value is always remembered for a body created later, but reaches Bullet only on a dynamic
// body. Setting zero does not wake a sleeper.
void Rigidbody::SetVelocity(const glm::vec3& v) {
    pendingVelocity_ = v;
    if (!body_ || appliedKinematic_) return;
    body_->setLinearVelocity(ToBt(v));
    if (glm::dot(v, v) > 0.0f) body_->activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const {
    return body_ ? ToGlm(body_->getAngularVelocity()) : pendingAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
    pendingAngularVelocity_ = w;
    if (!body_ || appliedKinematic_) return;
    body_->setAngularVelocity(ToBt(w));
    if (glm::dot(w, w) > 0.0f) body_->activate(true);
}

// Bullet's origin is the centre of mass itself. Without a body the centerOfMass field is used,
// even in automatic mode.
glm::vec3 Rigidbody::worldCenterOfMass() const {
    return body_ ? bullet::PositionOf(body_->getWorldTransform()) : transform().TransformPoint(centerOfMass);
}

// Adds the effect of spin, using the offset from the centre of mass in world axes. Without a body
// only the pending linear velocity is returned.
glm::vec3 Rigidbody::GetPointVelocity(const glm::vec3& worldPoint) const {
    if (!body_) return pendingVelocity_;
    return ToGlm(body_->getVelocityInLocalPoint(ToBt(worldPoint) - body_->getWorldTransform().getOrigin()));
}

// Forces wake a sleeping body but leave an awake one's sleep timer alone, so a body that a
// script keeps pushing to no effect can still come to rest.
static void WakeIfSleeping(btRigidBody& body) {
    if (body.getActivationState() == ISLAND_SLEEPING) body.activate(true);
}

// Force and Acceleration gather until the step applies them over its length; Impulse and
// VelocityChange alter the velocity at once. Multiplying by mass cancels Bullet's division:
// acceleration 3 on mass 2 becomes force 6. Kinematic or missing bodies ignore the call.
void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (!body_ || appliedKinematic_) return;
    WakeIfSleeping(*body_);
    switch (mode) {
        case ForceMode::Force: body_->applyCentralForce(ToBt(force)); break;
        case ForceMode::Acceleration: body_->applyCentralForce(ToBt(force * mass)); break;
        case ForceMode::Impulse: body_->applyCentralImpulse(ToBt(force)); break;
        case ForceMode::VelocityChange: body_->applyCentralImpulse(ToBt(force * mass)); break;
    }
}

// Uses the rotation of the simulation pose, not that of the Transform, which may differ.
void Rigidbody::AddRelativeForce(const glm::vec3& force, ForceMode mode) { AddForce(rotation_ * force, mode); }

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
    if (!body_ || appliedKinematic_) return;
    WakeIfSleeping(*body_);
    // The lever arm starts at the centre of mass: a force (0, 10, 0) at offset (1, 0, 0) adds a
    // torque of (0, 0, 10).
    const btVector3 rel = ToBt(worldPoint) - body_->getWorldTransform().getOrigin();
    switch (mode) {
        case ForceMode::Force: body_->applyForce(ToBt(force), rel); break;
        case ForceMode::Acceleration: body_->applyForce(ToBt(force * mass), rel); break;
        case ForceMode::Impulse: body_->applyImpulse(ToBt(force), rel); break;
        case ForceMode::VelocityChange: body_->applyImpulse(ToBt(force * mass), rel); break;
    }
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (!body_ || appliedKinematic_) return;
    WakeIfSleeping(*body_);
    const btVector3 t = ToBt(torque);
    // Bullet stores the inverse, so it is inverted back to turn an angular acceleration into a
    // torque. A kinematic body has a zero inverse, which can't be inverted; the return above keeps
    // it out.
    const btMatrix3x3 inertia = body_->getInvInertiaTensorWorld().inverse();
    switch (mode) {
        case ForceMode::Force: body_->applyTorque(t); break;
        case ForceMode::Acceleration: body_->applyTorque(inertia * t); break;
        case ForceMode::Impulse: body_->applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange: body_->applyTorqueImpulse(inertia * t); break;
    }
}

void Rigidbody::AddRelativeTorque(const glm::vec3& torque, ForceMode mode) { AddTorque(rotation_ * torque, mode); }

// A Transform move made before the request is taken first, so the one made last wins.
void Rigidbody::MovePosition(const glm::vec3& p) {
    AdoptMovedTransform();
    // The first request fills the other half with the current pose, so a position move alone holds
    // the rotation. If MoveRotation came first, its target is kept.
    if (!hasMoveTarget_) moveRotation_ = rotation_;
    hasMoveTarget_ = true;
    movePosition_ = p;
}

void Rigidbody::MoveRotation(const glm::quat& q) {
    AdoptMovedTransform();
    if (!hasMoveTarget_) movePosition_ = position_;
    hasMoveTarget_ = true;
    // Normalised because callers may pass a quaternion that isn't unit length.
    moveRotation_ = glm::normalize(q);
}

// Velocities are cleared so the body doesn't resume its old motion on waking. Kinematic bodies are
// left out, as they are kept from deactivating.
void Rigidbody::Sleep() {
    if (!body_ || appliedKinematic_) return;
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (body_) body_->activate(true);
}

// A missing body counts as awake.
bool Rigidbody::IsSleeping() const { return body_ && body_->getActivationState() == ISLAND_SLEEPING; }

}  // namespace furrow

FURROW_REGISTER_COMPONENT(furrow::Rigidbody)
