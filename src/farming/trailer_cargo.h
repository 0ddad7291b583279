#pragma once
#include <glm/glm.hpp>

#include "platform/app/dump_value.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "vehicles/zone_overlaps.h"

namespace furrow {

class Collider;
class ParticleSystem;
class Point;
class Trailer;
class Vehicle;

// What a cargo trailer carries and how it changes hands. Harvest counts in whole load units
// (the trailer's `percent_loaded`): it comes from a combine's tank through the combine's
// unload zone, five tank units to a unit every tick, and goes unit by unit for money at a
// sale point while the bed is tipped. Wood and hay come in one load at the wood and hay
// points and go in one piece at the wood sale point. Each of these runs on by itself once
// started, in or out of the zone; a sale waits while the trailer stands unhitched.
//
// A part of the Trailer, which hands it the zones it drives into and its after-frame work;
// only the cargo trailers (CargoRules) have any.
class TrailerCargo {
public:
    // ---- content ----
    float trailer_load_capacity = 100.0f;  // load units
    float height_multiplier = 1.0f;        // how far the visible load rises from empty to full
    Ref<GameObject> pamant_bena;           // the visible load in the bed; rises along its local -z
    glm::vec3 init_pos_pamant{0.0f};       // its local position when empty
    Ref<ParticleSystem> remorca_particles; // what falls from the tipped bed
    Ref<GameObject> Logs, Hays;            // the visible wood and hay loads (hay optional)

    // ---- state ----
    bool move_load = false;            // the visible load is moving to its level
    Ref<Vehicle> combine;              // the combine unloading into this trailer
    bool unload_from_combine = false;  // a transfer runs
    bool unload_harvest = false;       // a sale runs
    double last_update_unload = 0.0;   // the last transfer or sale tick
    Ref<Point> current_point;          // the marker of the sale zone entered last
    bool wood_loaded = false;          // wood or hay on board
    bool hay_loaded = false;           // and it is hay

    static constexpr const char* kUnloadZoneTag = "point_unload_combine";
    static constexpr const char* kSellTag = "point_sell";
    static constexpr const char* kSellWoodTag = "point_sell_wood";
    static constexpr const char* kHarvestSoldAchievement = "Tq8vXe2LwPz0NbA1QA";
    static constexpr float kLoadRate = 2.0f;  // per second, the visible load's approach

    float LoadPercent(const Trailer& t) const;

    // ---- the zones (only the cargo trailers come here) ----
    void EnterZone(Trailer& t, const Collider& zone);
    void ExitZone(Trailer& t, const Collider& zone);

    // ---- the exchanges, as the zones start them ----
    // The combine starts filling the trailer when the trailer has room and no wood, and the
    // tank holds grain. True when it started.
    bool StartTransfer(Trailer& t, Vehicle& from);
    // The bed tips and the sale runs, when there is harvest and no wood on board.
    bool StartSale(Trailer& t);
    // The wood or hay on board is sold at once for kWoodPrice. True when there was some.
    bool SellWood();
    // Logs (or hay) go on board.
    void LoadWood(bool hay);

    // The state dump's cargo fields of the trailer's entry.
    void WriteState(DumpValue& entry) const;

    // ---- after every frame, for the harvest trailers ----
    void AfterFrame(Trailer& t, double now, float dt);
    // Before the first frame: nothing falls from the bed, and what is on board (a restored
    // load) shows at its level.
    void StopParticles();
    void PlaceLoadAtLevel(const Trailer& t);

private:
    void ShowLoad();
    void MoveLoad(const Trailer& t, float dt);
    // The visible load's local z for what is on board.
    float LevelFor(const Trailer& t) const;
    void TransferTick(Trailer& t);
    void StopTransfer();
    void SaleTick(Trailer& t);
    void FinishSale(Trailer& t);
    void HideZoneMarker(const Collider& zone);
    ZoneOverlaps zones_;
};

}  // namespace furrow
