#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/content/field_table.h"
#include "platform/content/prefab_ref.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"
#include "farming/trailer_cargo.h"
#include "vehicles/towed_machine.h"

namespace furrow {

class Animator;
class CharacterJoint;
class FieldHost;
class ParticleSystem;
class Rigidbody;
class TrailerAttach;
class Vehicle;
class VehicleLight;

// A towed machine the player owns: plough, seeder, sprayer, header or cargo trailer. Its
// model carries its catalogue id, which names every key the world save writes for it.
//
// Parked, its body is kinematic and its stand and sign show; hitched, it hangs on a ball
// joint at the vehicle's hitch point, free to swing and twist within its limits, and follows.
// The tools and headers are built on it and give StartAction and StopAction their work; the
// cargo trailers carry harvest, wood or hay in their `cargo` (TrailerCargo).
// Creation, lamps and the after-frame work are in trailer.cpp, hitching in trailer_hitch.cpp,
// the cargo's zones in trailer_zones.cpp.
class Trailer : public TowedMachine {
public:
    // ---- content: who it is, what it carries ----
    int trailer_id = 0;          // catalogue id
    float percent_loaded = 0.0f; // load of a cargo trailer
    bool isHeader = false;       // a harvesting header: the towing vehicle leaves its lamps alone

    // ---- content: the hitch ----
    Ref<Transform> center_of_trailer;  // the point under the machine the tools paint at
    glm::vec3 swing_axis{0.0f};        // the joint's twist axis, and its swing axis
    float swing_limit1 = 0.0f;         // degrees either way about the swing axis
    float swing_limit2 = 0.0f;         // degrees either way about the third axis
    float high_twist = 0.0f;           // twist limits in transport (raised), degrees
    float low_twist = 0.0f;
    Ref<GameObject> trailer_collider;  // off while the joint is set up and while the vehicle drives itself
    Ref<GameObject> foot;              // the parking stand, shown only while parked
    Ref<GameObject> info_plate;        // the sign above it, shown only while parked

    // ---- content: looks ----
    Ref<Animator> animator;
    std::string open_animation, close_animation;
    std::vector<Ref<VehicleLight>> stops, blinkers_left, blinkers_right, rear_lights, pozitii_spate;
    std::vector<Ref<ParticleSystem>> dust;
    std::vector<Ref<Transform>> rotable_wheels_L, rotable_wheels_R;
    PrefabRef icon_minimap;

    // ---- content and state: what a cargo trailer carries ----
    TrailerCargo cargo;

    // ---- state ----
    Ref<Vehicle> vehicle;                // the towing vehicle; none while parked
    Ref<CharacterJoint> trailer_joint;   // on the towing vehicle while hitched
    Ref<GameObject> icon_minimap_instance;

    // Wheels turn this many degrees per frame for every metre per second of speed.
    static constexpr float kWheelDegreesPerSpeed = 4.5f;
    static constexpr float kIconHeight = 1005.0f;

    static void Describe(FieldTable<Trailer>& t);
    void CheckContent() const override;

    // ---- the machine as the vehicle sees it ----
    int TrailerId() const final { return trailer_id; }
    float PercentLoaded() const final { return percent_loaded; }
    float LoadPercent() const final { return cargo.LoadPercent(*this); }
    bool CarriesWood() const final { return cargo.wood_loaded; }
    void LoadWood(bool hay) final { cargo.LoadWood(hay); }
    void Detach() override;
    void SetColliderActive(bool on) final;
    void StopLamps(bool on) final { SwitchLamps(stops, on); }
    void ReversingLamps(bool on) final { SwitchLamps(rear_lights, on); }
    void PositionLamps(bool on) final { SwitchLamps(pozitii_spate, on); }
    void TurnLamps(int side, bool lit) final { SwitchLamps(side < 0 ? blinkers_left : blinkers_right, lit); }
    // A plain trailer has no work of its own.
    void StartAction() override {}
    void StopAction() override {}
    void AnimateWork(bool open) final;
    void PlayDust(bool play) final;

    // ---- hitch ----
    // Hitches the machine to the vehicle: it is set at the vehicle's hitch point on a joint
    // whose rest pose is the machine in line with the vehicle. The caller has checked that the
    // vehicle may tow it (TrailerAttach).
    void Attach(Vehicle& m_vehicle);
    bool hitched() const { return static_cast<bool>(vehicle); }
    // The hitch eye the vehicle's hitch point meets, and where it is in the world.
    TrailerAttach* HitchEye() const;
    glm::vec3 HitchEyePosition() const;
    // Set while a tool is lowered for work (its working twist limits on the joint).
    bool lowered() const { return lowered_; }
    // The machine's whole weight hangs on the hitch (a tool), rather than on its own wheels.
    virtual bool CarriedOnHitch() const { return false; }

    Rigidbody* body() const;
    // Ground speed of the machine's body, metres per second.
    float Speed() const;

    // The game this machine is part of, or null in a scene without one.
    FieldHost* Host() const;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    // The cargo zones of the world, for the cargo trailers (trailer_zones.cpp).
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

protected:
    // The content fields every machine has, for its own type and for the machines built on it
    // (their sources include the headers of the referenced component types).
    template <class T> static void DescribeMachine(FieldTable<T>& t) {
        t.template Field<int>("trailer_id", &T::trailer_id)
            .template Field<float>("percent_loaded", &T::percent_loaded)
            .template Field<bool>("isHeader", &T::isHeader)
            .template Field<Ref<Transform>>("center_of_trailer", &T::center_of_trailer)
            .template Field<glm::vec3>("swing_axis", &T::swing_axis)
            .template Field<float>("swing_limit1", &T::swing_limit1)
            .template Field<float>("swing_limit2", &T::swing_limit2)
            .template Field<float>("high_twist", &T::high_twist)
            .template Field<float>("low_twist", &T::low_twist)
            .template Field<Ref<GameObject>>("trailer_collider", &T::trailer_collider)
            .template Field<Ref<GameObject>>("foot", &T::foot)
            .template Field<Ref<GameObject>>("info_plate", &T::info_plate)
            .template Field<Ref<Animator>>("animator", &T::animator)
            .template Field<std::string>("open_animation", &T::open_animation)
            .template Field<std::string>("close_animation", &T::close_animation)
            .template Field<std::vector<Ref<VehicleLight>>>("stops", &T::stops)
            .template Field<std::vector<Ref<VehicleLight>>>("blinkers_left", &T::blinkers_left)
            .template Field<std::vector<Ref<VehicleLight>>>("blinkers_right", &T::blinkers_right)
            .template Field<std::vector<Ref<VehicleLight>>>("rear_lights", &T::rear_lights)
            .template Field<std::vector<Ref<VehicleLight>>>("pozitii_spate", &T::pozitii_spate)
            .template Field<std::vector<Ref<ParticleSystem>>>("dust", &T::dust)
            .template Field<std::vector<Ref<Transform>>>("rotable_wheels_L", &T::rotable_wheels_L)
            .template Field<std::vector<Ref<Transform>>>("rotable_wheels_R", &T::rotable_wheels_R)
            .template Field<PrefabRef>("icon_minimap", &T::icon_minimap);
    }

    // The plain machine's start: lamps out, its minimap icon made.
    void SwitchOffLamps();
    void CreateMapIcon();
    // After every frame: the wheels turn with the speed, the load is looked after, the icon
    // follows the machine.
    void TurnWheels();
    void PlaceMapIcon();
    // The cargo of a harvest trailer, each frame and at its start; nothing on other machines.
    void HandleLoad();
    void StopUnloading();

    // The tools: lowered to work (their working twist limits) or raised for transport.
    void SetTwistLimits(float high, float low, bool lowered);
private:
    void SwitchLamps(const std::vector<Ref<VehicleLight>>& lamps, bool on) const;
    // Hitching, step by step (trailer_hitch.cpp).
    void PlaceEyeAt(const glm::vec3& hitchPoint, const glm::quat& rotation);
    CharacterJoint& AddHitchJoint(Vehicle& v, const glm::vec3& hitchPoint);
    void Park();
    void ZoomCamera(bool zoomout);

    mutable Ref<FieldHost> host_;  // found on first use
    bool lowered_ = false;
};

}  // namespace furrow
