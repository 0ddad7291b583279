// Hitching and unhitching a towed machine.
#include "farming/field_host.h"
#include "farming/trailer.h"
#include "farming/trailer_attach.h"
#include "frontend/tutorial.h"
#include "platform/physics/character_joint.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/log.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "vehicles/vehicle.h"

namespace furrow {

namespace {
// How far above and below a parked machine's root the ground is looked for.
constexpr float kGroundSearch = 3.0f;
}  // namespace

// The machine is moved, unturned, so that its hitch eye sits on the point.
void Trailer::PlaceEyeAt(const glm::vec3& hitchPoint, const glm::quat& rotation) {
    Transform& t = transform();
    const glm::vec3 eyeLocal = t.InverseTransformPoint(HitchEyePosition());
    t.SetPositionAndRotation(hitchPoint - rotation * eyeLocal, rotation);
}

CharacterJoint& Trailer::AddHitchJoint(Vehicle& v, const glm::vec3& hitchPoint) {
    CharacterJoint* joint = v.gameObject()->AddComponent<CharacterJoint>();
    joint->anchor = v.transform().InverseTransformPoint(hitchPoint);
    trailer_joint = joint;
    return *joint;
}

void Trailer::Attach(Vehicle& m_vehicle) {
    vehicle = &m_vehicle;
    Rigidbody* b = body();
    if (b) {
        b->isKinematic = false;
        b->SetFreezeRotation(false);
        b->freezePositionX = b->freezePositionY = b->freezePositionZ = false;
    }
    const GameObject* point = m_vehicle.vehicle_attach.get();
    const glm::vec3 hitch = point ? point->transform().position() : m_vehicle.transform().position();
    PlaceEyeAt(hitch, transform().rotation());
    ZoomCamera(true);
    if (GameObject* plate = info_plate.get()) plate->SetActive(false);
    const glm::quat stoodAt = transform().rotation();

    // The joint's rest pose is the machine in line with the vehicle; its limits then pull
    // the machine in from the way it stood.
    CharacterJoint& joint = AddHitchJoint(m_vehicle, hitch);
    PlaceEyeAt(hitch, m_vehicle.transform().rotation());
    joint.axis = swing_axis;
    joint.swingAxis = swing_axis;
    joint.swing1Limit = swing_limit1;
    joint.swing2Limit = swing_limit2;
    joint.highTwistLimit = high_twist;
    joint.lowTwistLimit = low_twist;
    joint.autoConfigureConnectedAnchor = true;
    joint.connectedBody = b;
    joint.CaptureRestPose();
    lowered_ = false;
    m_vehicle.trailer = this;
    // A tractor takes front weights for a tool it carries (weighed in line with it).
    Rigidbody* towing = m_vehicle.body();
    if (b && towing && CarriedOnHitch() && m_vehicle.isTractor()) m_vehicle.suspension.BalanceCarriedTool(*towing, *b);

    PlaceEyeAt(hitch, stoodAt);
    if (GameObject* stand = foot.get()) stand->SetActive(false);
    // The first plough, seeder, wheat header and grain trailer each move the tutorial on.
    Tutorial::Notify(TutorialEvent::MachineAttached, trailer_id);
}

void Trailer::Detach() {
    Vehicle* v = vehicle.get();
    if (!v) return;
    ZoomCamera(false);
    // The tool is raised and the work animation closes before it lets go.
    if (v->working) v->Work(false);
    Log::Info("dettach");
    TrailerAttach* eye = HitchEye();
    if (eye) eye->detachTime = Time::time;
    if (CharacterJoint* joint = trailer_joint.get()) {
        joint->connectedBody = nullptr;
        joint->SetEnabled(false);
        if (World* world = World::Current()) world->Destroy(joint);
    }
    trailer_joint = nullptr;
    if (eye) {
        eye->vehicle = nullptr;
        eye->doOnce = true;
    }
    if (v->trailer.get() == this) v->trailer = nullptr;
    if (Rigidbody* towing = v->body()) v->suspension.DropCarriedTool(*towing);
    vehicle = nullptr;
    lowered_ = false;
    Park();
}

// A parked machine stands still where it was let go, set down level on the ground below it
// (a mounted tool would otherwise hang in the air at the height the hitch carried it).
void Trailer::Park() {
    Rigidbody* b = body();
    if (b) {
        b->SetVelocity(glm::vec3(0.0f));
        b->SetAngularVelocity(glm::vec3(0.0f));
        b->isKinematic = true;
    }
    Transform& t = transform();
    const glm::quat level = Transform::EulerToQuat({0.0f, t.eulerAngles().y, 0.0f});
    glm::vec3 place = t.position();
    RaycastHit hit;
    PhysicsWorld* physics = PhysicsWorld::Find(World::Current());
    if (physics && physics->Raycast(place + glm::vec3(0.0f, kGroundSearch, 0.0f), glm::vec3(0, -1, 0), 2.0f * kGroundSearch,
                                    0xFFFFFFFFu, &hit, QueryTriggers::Ignore, b)) {
        place.y = hit.point.y;
    }
    t.SetPositionAndRotation(place, level);
    if (GameObject* plate = info_plate.get()) plate->SetActive(true);
    if (GameObject* stand = foot.get()) stand->SetActive(true);
}

void Trailer::ZoomCamera(bool zoomout) {
    // The view follows the vehicle the player drives; a machine hitched to another one
    // leaves it alone.
    FieldHost* host = Host();
    if (host && vehicle && host->CurrentVehicle() == vehicle.get()) host->ZoomTrailer(zoomout);
}

}  // namespace furrow
