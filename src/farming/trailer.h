#pragma once
#include <string>
#include <vector>

#include "platform/content/field_table.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "vehicles/towed_machine.h"

namespace furrow {

class Animator;
class ParticleSystem;
class Vehicle;
class VehicleLight;

// A towed machine the player owns: plough, seeder, sprayer, header or cargo trailer. Its
// model carries its catalogue id, which names every key the world save writes for it. The
// tools and headers are built on it and give StartAction and StopAction their work; hitching
// comes with the implements.
class Trailer : public TowedMachine {
public:
    // ---- content ----
    int trailer_id = 0;          // catalogue id
    float percent_loaded = 0.0f; // load of a cargo trailer
    bool isHeader = false;       // a harvesting header: the towing vehicle leaves its lamps alone
    Ref<GameObject> trailer_collider;  // switched off while the vehicle drives itself
    Ref<Animator> animator;
    std::string open_animation, close_animation;
    std::vector<Ref<VehicleLight>> stops, blinkers_left, blinkers_right, rear_lights, pozitii_spate;
    std::vector<Ref<ParticleSystem>> dust;

    // ---- state ----
    Ref<Vehicle> vehicle;        // the towing vehicle; none while unhitched

    static void Describe(FieldTable<Trailer>& t);

    int TrailerId() const final { return trailer_id; }
    float PercentLoaded() const final { return percent_loaded; }
    // Nothing to unhitch until implements hitch.
    void Detach() override {}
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

private:
    void SwitchLamps(const std::vector<Ref<VehicleLight>>& lamps, bool on) const;
};

}  // namespace furrow
