/*
 * Runs the cargo exchanges of a trailer as timed steps. Entering a zone calls a Start method,
 * which checks the load and raises a flag; wood is the exception and is sold on the spot.
 * AfterFrame then reads the flags, eases the visible load towards its level and lets a transfer or
 * sale tick through once the shared timer has run out. The ticks change percent_loaded on the
 * Trailer, and the last one clears the flag and saves the game. Leaving a zone brings its marker
 * back but stops no exchange.
 */
#include "farming/trailer_cargo.h"

#include <algorithm>
#include <cmath>

#include "core/level.h"
#include "farming/field_host.h"
#include "farming/trailer.h"
#include "frontend/minimap.h"
#include "frontend/point_panels.h"
#include "frontend/tutorial.h"
#include "platform/physics/collider.h"
#include "platform/render/animator.h"
#include "platform/render/particle_system.h"
#include "platform/services/achievements.h"
#include "vehicles/cargo_rules.h"
#include "vehicles/point.h"
#include "vehicles/vehicle.h"

namespace furrow {

namespace {
// MoveLoad closes a share of the remaining gap per frame, so it nears the target without landing
// on it exactly; this threshold lets the movement end.
constexpr float kSettled = 0.001f;  // metres: the visible load has reached its level

void ShowPointPanel(PointPanel which) {
    if (PointPanels* panels = PointPanels::Find()) panels->Show(which);
}

void AddMoney(int amount) { Level::SetMoney(Level::GetMoney() + amount); }
}  // namespace

// A fraction despite the name: 25 units of a capacity of 100 give 0.25. A capacity of zero or less
// counts as full, which avoids the division and makes StartTransfer refuse.
float TrailerCargo::LoadPercent(const Trailer& t) const {
    return trailer_load_capacity > 0.0f ? t.percent_loaded / trailer_load_capacity : 1.0f;
}

void TrailerCargo::WriteState(DumpValue& entry) const {
    entry["wood_loaded"] = wood_loaded;
    entry["unloading"] = unload_from_combine;
    entry["selling"] = unload_harvest;
    entry["hay_loaded"] = hay_loaded;
}

// ---------------------------------------------------------------- zones

void TrailerCargo::EnterZone(Trailer& t, const Collider& zone) {
    if (!zones_.Enter(zone)) return;
    const std::string& tag = zone.gameObject()->tag();
    const bool harvest = CargoRules::CarriesHarvest(t.trailer_id);
    if (tag == kUnloadZoneTag && harvest) {
        if (Vehicle* from = zone.gameObject()->GetComponentInParent<Vehicle>()) StartTransfer(t, *from);
    } else if (tag == kSellTag && harvest) {
        // The marker is hidden before the sale is tried, so it goes even when StartSale refuses
        // for lack of harvest.
        HideZoneMarker(zone);
        StartSale(t);
    } else if (tag == kSellWoodTag) {
        HideZoneMarker(zone);
        SellWood();
    }
}

void TrailerCargo::ExitZone(Trailer&, const Collider& zone) {
    if (!zones_.Exit(zone)) return;
    const std::string& tag = zone.gameObject()->tag();
    // The unload zone hides no marker, so there is nothing to restore on leaving it.
    if (tag != kSellTag && tag != kSellWoodTag) return;
    if (Point* marker = current_point.get()) marker->Unhide();
    current_point = nullptr;
}

void TrailerCargo::HideZoneMarker(const Collider& zone) {
    Point* marker = Point::Of(zone);
    if (marker) marker->Hide();
    // Stored even when null, so leaving a zone without a marker does not unhide one from an
    // earlier zone.
    current_point = marker;
}

// ---------------------------------------------------------------- starting the exchanges

bool TrailerCargo::StartTransfer(Trailer& t, Vehicle& from) {
    if (LoadPercent(t) >= 1.0f || wood_loaded) return false;
    // Remembered even when the tank turns out empty; AfterFrame also asks for unload_from_combine,
    // so this alone starts nothing.
    combine = &from;
    if (from.combine_harvest_progress <= 0.0f) return false;
    unload_from_combine = true;
    ShowLoad();
    from.UnloadCombine(true);
    return true;
}

bool TrailerCargo::StartSale(Trailer& t) {
    if (wood_loaded || t.percent_loaded <= 0.0f) return false;
    if (Animator* a = t.animator.get()) a->CrossFade("unload", 0.1f);
    if (ParticleSystem* p = remorca_particles.get()) p->Play();
    unload_harvest = true;
    return true;
}

// Both visible loads are switched off whichever was on board, and hay earns the same price as
// wood.
bool TrailerCargo::SellWood() {
    if (!wood_loaded) return false;
    wood_loaded = false;
    hay_loaded = false;
    AddMoney(CargoRules::kWoodPrice);
    if (GameObject* logs = Logs.get()) logs->SetActive(false);
    if (GameObject* hays = Hays.get()) hays->SetActive(false);
    ShowPointPanel(PointPanel::JobDoneWoodHays);
    return true;
}

void TrailerCargo::LoadWood(bool hay) {
    if (GameObject* load = (hay ? Hays : Logs).get()) load->SetActive(true);
    wood_loaded = true;
    hay_loaded = hay;
}

// ---------------------------------------------------------------- after every frame

void TrailerCargo::StopParticles() {
    if (ParticleSystem* p = remorca_particles.get()) p->Stop();
}

// A transfer takes precedence: while one runs, the sale branch is not reached. At most one tick
// happens per call, and the timer restarts from now, so a long frame is not made up for with extra
// ticks. Starting an exchange does not reset the timer, so its first tick can come in the very
// next call.
void TrailerCargo::AfterFrame(Trailer& t, double now, float dt) {
    if (GameObject* load = pamant_bena.get()) {
        const bool wanted = t.percent_loaded > 0.0f;
        if (load->activeSelf() != wanted) load->SetActive(wanted);
    }
    if (move_load) MoveLoad(t, dt);
    if (combine && unload_from_combine) {
        if (now - last_update_unload <= CargoRules::kTickSeconds) return;
        TransferTick(t);
        last_update_unload = now;
    } else if (unload_harvest && t.hitched()) {
        if (now - last_update_unload <= CargoRules::kTickSeconds) return;
        SaleTick(t);
        last_update_unload = now;
    }
}

void TrailerCargo::ShowLoad() {
    if (GameObject* load = pamant_bena.get()) load->SetActive(true);
}

// The load rises (or sinks) along its local -z, a full trailer's by height_multiplier. It
// keeps moving after the last tick until it has reached the level of what is on board.
void TrailerCargo::MoveLoad(const Trailer& t, float dt) {
    GameObject* load = pamant_bena.get();
    if (!load) return;
    glm::vec3 p = load->transform().localPosition();
    const float target = LevelFor(t);
    // At 2 per second, a frame of 0.05 s covers a tenth of the gap. The cap at 1 keeps a frame
    // longer than half a second from overshooting the target.
    p.z = glm::mix(p.z, target, std::min(1.0f, kLoadRate * dt));
    load->transform().SetLocalPosition(p);
    if (!unload_from_combine && !unload_harvest && std::abs(p.z - target) < kSettled) move_load = false;
}

// Negative because the load rises along -z: with a height_multiplier of 1 and a quarter load, the
// level is -0.25.
float TrailerCargo::LevelFor(const Trailer& t) const { return height_multiplier * -LoadPercent(t); }

void TrailerCargo::PlaceLoadAtLevel(const Trailer& t) {
    GameObject* load = pamant_bena.get();
    if (!load) return;
    glm::vec3 p = init_pos_pamant;
    // An empty trailer keeps the z of init_pos_pamant, which need not be the 0 that LevelFor gives
    // for no load.
    if (t.percent_loaded > 0.0f) p.z = LevelFor(t);
    load->transform().SetLocalPosition(p);
}

// Five tank units make one load unit; the tank never goes below empty.
void TrailerCargo::TransferTick(Trailer& t) {
    Vehicle& from = *combine;
    from.combine_harvest_progress = std::max(0.0f, from.combine_harvest_progress - CargoRules::kTankUnitsPerLoadUnit);
    t.percent_loaded += 1.0f;
    move_load = true;
    const bool full = t.percent_loaded >= trailer_load_capacity;
    if (!full && from.combine_harvest_progress > 0.0f) return;
    // Stopped before the save below, so the flag is down and the combine has been told to stop by
    // then.
    StopTransfer();
    if (full) Tutorial::Notify(TutorialEvent::TrailerFilled);
    // The tutorial keeps its step at once; the grain moved is kept with it, so a crash never
    // brings back a full-trailer step over an empty trailer and a full tank.
    if (FieldHost* host = t.Host()) host->SaveGame();
}

void TrailerCargo::StopTransfer() {
    unload_from_combine = false;
    if (Vehicle* from = combine.get()) from->UnloadCombine(false);
    combine = nullptr;
}

void TrailerCargo::SaleTick(Trailer& t) {
    if (t.percent_loaded > 0.0f) {
        // A last fraction is paid as a full unit: 2.5 goes to 1.5, 0.5 and 0, three payments. The
        // sale finishes in the same tick that empties the trailer.
        t.percent_loaded = std::max(0.0f, t.percent_loaded - 1.0f);
        AddMoney(static_cast<int>(CargoRules::kHarvestPrice));
        move_load = true;
    }
    if (t.percent_loaded <= 0.0f) FinishSale(t);
}

// The bed comes back down, the world is saved with the money, and a new player's first sale
// ends the tutorial.
void TrailerCargo::FinishSale(Trailer& t) {
    if (GameObject* load = pamant_bena.get()) {
        load->transform().SetLocalPosition(init_pos_pamant);
        load->SetActive(false);
    }
    StopParticles();
    if (Animator* a = t.animator.get()) a->CrossFade("return", 0.1f);
    unload_harvest = false;
    // Must follow the move_load = true in SaleTick; left set, the next frame would pull the load
    // from its empty position towards LevelFor's 0.
    move_load = false;
    FieldHost* host = t.Host();
    if (host) host->SaveGame();
    ShowPointPanel(PointPanel::JobDone);
    if (Minimap* minimap = Minimap::Find()) minimap->DestroyLine();
    if (Tutorial::Notify(TutorialEvent::HarvestSold)) Achievements::Unlock(kHarvestSoldAchievement);
    if (host) {
        // Saved a second time because the tutorial event comes after the first save; this one runs
        // before the ad is shown.
        host->SaveGame();
        host->ShowFullAd();
    }
}

}  // namespace furrow
