// Creation, content checks, lamps, dust and the after-frame work of a towed machine.
#include "farming/trailer.h"

#include <stdexcept>

#include "core/vehicle_catalogue.h"
#include "farming/field_host.h"
#include "farming/trailer_attach.h"
#include "platform/content/component_registry.h"
#include "platform/content/prefab.h"
#include "platform/physics/character_joint.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animator.h"
#include "platform/render/particle_system.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "vehicles/cargo_rules.h"
#include "vehicles/vehicle_light.h"

namespace furrow {

// The cargo's content keys are the trailer's own.
void Trailer::Describe(FieldTable<Trailer>& t) {
    DescribeMachine(t);
    using C = TrailerCargo;
    // These take two member pointers, first to cargo and then to the field inside it, so content
    // lists the keys flat beside trailer_id.
    t.Field("trailer_load_capacity", &Trailer::cargo, &C::trailer_load_capacity)
        .Field("height_multiplier", &Trailer::cargo, &C::height_multiplier)
        .Field("pamant_bena", &Trailer::cargo, &C::pamant_bena)
        .Field("init_pos_pamant", &Trailer::cargo, &C::init_pos_pamant)
        .Field("remorca_particles", &Trailer::cargo, &C::remorca_particles)
        .Field("Logs", &Trailer::cargo, &C::Logs)
        .Field("Hays", &Trailer::cargo, &C::Hays);
}

// A machine the game cannot hitch, or one the world save would file under another machine's
// keys, is no machine at all.
void Trailer::CheckContent() const {
    const auto entry = VehicleCatalogue::Find(trailer_id);
    // An id the catalogue lacks and an id of a self-propelled vehicle are refused alike.
    if (!entry || entry->selfPropelled) {
        throw std::runtime_error("trailer_id " + std::to_string(trailer_id) + " names no towed machine of the catalogue");
    }
    if (!GetComponent<Rigidbody>()) throw std::runtime_error("a towed machine needs a Rigidbody on its root");
    const TrailerAttach* eye = HitchEye();
    if (!eye) throw std::runtime_error("a towed machine needs a hitch eye: a child with a TrailerAttach");
    // One trigger among the eye's colliders is enough; the others may be solid.
    bool trigger = false;
    for (const Collider* c : eye->gameObject()->GetComponents<Collider>()) trigger = trigger || c->isTrigger;
    if (!trigger) throw std::runtime_error("the hitch eye '" + eye->gameObject()->name() + "' needs a trigger collider");
    // Inequality catches both mismatches: a header whose eye is not limited to combines, and any
    // other machine whose eye is.
    if (eye->only_combines != isHeader) {
        throw std::runtime_error("a harvesting header (isHeader) hitches only to combines (only_combines), and only it");
    }
}

// ---------------------------------------------------------------- links

Rigidbody* Trailer::body() const { return GetComponent<Rigidbody>(); }

// A missing or kinematic body counts as standing still, so TurnWheels does nothing for a parked
// machine.
float Trailer::Speed() const {
    const Rigidbody* b = body();
    return b && !b->isKinematic ? glm::length(b->velocity()) : 0.0f;
}

TrailerAttach* Trailer::HitchEye() const { return GetComponentInChildren<TrailerAttach>(true); }

// Without an eye the machine's own origin stands in, so callers get a usable point either way.
glm::vec3 Trailer::HitchEyePosition() const {
    const TrailerAttach* eye = HitchEye();
    return eye ? eye->transform().position() : transform().position();
}

FieldHost* Trailer::Host() const {
    // A search that finds nothing leaves host_ empty, so the next call searches again.
    if (!host_) host_ = FieldHost::Find();
    return host_.get();
}

// ---------------------------------------------------------------- creation

// Every machine comes into the world parked: it stays where it is until it is hitched.
void Trailer::Awake() {
    // A machine that already has a vehicle by now keeps its body as it is; making it kinematic
    // would stop it following the joint.
    if (Rigidbody* b = body(); b && !vehicle) b->isKinematic = true;
}

void Trailer::Start() {
    // The result is dropped on purpose: the call only fills the cached host early.
    Host();
    SwitchOffLamps();
    StopUnloading();
    CreateMapIcon();
}

void Trailer::SwitchOffLamps() {
    for (const auto* lamps : {&blinkers_right, &blinkers_left, &rear_lights, &pozitii_spate, &stops}) {
        SwitchLamps(*lamps, false);
    }
}

void Trailer::CreateMapIcon() {
    World* world = World::Current();
    // The instance test keeps a second call from adding another icon, and a machine without an
    // icon prefab simply gets none.
    if (icon_minimap.empty() || !world || icon_minimap_instance) return;
    // The position given here is provisional: PlaceMapIcon sets the real one after each frame.
    GameObject* icon = icon_minimap.get()->Instantiate(*world, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    icon->transform().SetParent(&transform(), true);
    icon_minimap_instance = icon;
}

// ---------------------------------------------------------------- after every frame

void Trailer::HandleLoad() {
    // This asks CarriesHarvest, while StopUnloading asks CarriesCargo, so the per-frame work and
    // the reset at start are gated by separate rules.
    if (CargoRules::CarriesHarvest(trailer_id)) cargo.AfterFrame(*this, Time::time, Time::deltaTime);
}

void Trailer::StopUnloading() {
    if (!CargoRules::CarriesCargo(trailer_id)) return;
    cargo.StopParticles();
    // Sets the visible load to match the cargo's level from the start, before any frame has run.
    cargo.PlaceLoadAtLevel(*this);
}

void Trailer::LateUpdate() {
    // HarvestHeader overrides this and keeps only the icon step, so a step added here does not
    // reach headers.
    TurnWheels();
    HandleLoad();
    PlaceMapIcon();
}

// Per frame, not per second: the wheels of a parked machine stand still.
void Trailer::TurnWheels() {
    // At 2 metres per second this is 9 degrees a frame. Speed has no sign, so the wheels turn the
    // same way when the machine is backing.
    const float degrees = kWheelDegreesPerSpeed * Speed();
    if (degrees == 0.0f) return;
    for (const Ref<Transform>& wheel : rotable_wheels_L) {
        if (Transform* w = wheel.get()) w->Rotate(glm::vec3(1, 0, 0), -degrees);
    }
    // The right-hand list turns by the opposite sign to the left-hand one, so a wheel put in the
    // wrong list spins backwards.
    for (const Ref<Transform>& wheel : rotable_wheels_R) {
        if (Transform* w = wheel.get()) w->Rotate(glm::vec3(1, 0, 0), degrees);
    }
}

void Trailer::PlaceMapIcon() {
    GameObject* icon = icon_minimap_instance.get();
    if (!icon) return;
    const glm::vec3 p = transform().position();
    // Only x and z follow the machine; the height is fixed in world space, so slopes do not move
    // the icon up or down.
    icon->transform().SetPosition(glm::vec3(p.x, kIconHeight, p.z));
}

// ---------------------------------------------------------------- lamps, dust, work pose

// Harvesting headers carry no lamps and are never touched.
void Trailer::SwitchLamps(const std::vector<Ref<VehicleLight>>& lamps, bool on) const {
    // StopLamps, ReversingLamps, PositionLamps, TurnLamps and SwitchOffLamps all come through
    // here, so this one test covers them.
    if (isHeader) return;
    for (const Ref<VehicleLight>& ref : lamps) {
        if (VehicleLight* lamp = ref.get()) lamp->TurnLight(on);
    }
}

void Trailer::SetColliderActive(bool on) {
    if (GameObject* c = trailer_collider.get()) c->SetActive(on);
}

void Trailer::AnimateWork(bool open) {
    const std::string& state = open ? open_animation : close_animation;
    // An empty state name means the machine has no such animation, and the call does nothing.
    if (Animator* a = animator.get(); a && !state.empty()) a->CrossFade(state, 0.1f);
}

void Trailer::PlayDust(bool play) {
    for (const Ref<ParticleSystem>& ref : dust) {
        if (ParticleSystem* p = ref.get()) play ? p->Play() : p->Stop();
    }
}

void Trailer::SetTwistLimits(float high, float low, bool lowered) {
    // Recorded before the joint is looked at, so lowered() follows the last request even when
    // there is no joint to set. Field tools call this on every working frame, so it must stay
    // cheap and repeatable.
    lowered_ = lowered;
    CharacterJoint* joint = trailer_joint.get();
    if (!joint) return;
    joint->highTwistLimit = high;
    joint->lowTwistLimit = low;
}

FURROW_REGISTER_COMPONENT(Trailer)

}  // namespace furrow
