/*
 * Takes one vehicle through a fuel stop: a prompt to stop the engine, a refill offer, then a timed
 * wait. current_point_id remembers that the prompt is pending and refilling that the wait runs.
 * Refill charges and fills at once, so RefillFinished, polled afterwards, only ends the sound and
 * the wait panel.
 */
#include "gameplay/fuel_point.h"

#include "core/level.h"
#include "platform/scene/time.h"
#include "vehicles/vehicle.h"

namespace furrow {

namespace {
constexpr int kAtFuelPoint = 1;
}  // namespace

void FuelPoint::AskToStopEngine() {
    current_point_id = kAtFuelPoint;
    if (Panel* p = Panel_Fuel_0.get()) p->Show();
}

void FuelPoint::OfferRefill() {
    if (Panel* p = Panel_Fuel_0.get()) p->Hide();
    if (Panel* p = Panel_Fuel_1.get()) p->Show();
}

// Switching the engine off at the fuel point brings the refill offer.
bool FuelPoint::EngineStoppedHere(const Vehicle& v) {
    // The id is cleared on the first call that sees the engine off, so the offer is reported once,
    // not on each later frame.
    if (current_point_id == 0 || v.engine_on) return false;
    const bool offer = current_point_id == kAtFuelPoint;
    current_point_id = 0;
    return offer;
}

bool FuelPoint::Refill(Vehicle& v) {
    const int money = Level::GetMoney();
    // The price must be exceeded: 1,000 is refused, 1,001 leaves 1.
    if (refilling || money <= kRefillPrice) return false;
    Level::SetMoney(money - kRefillPrice);
    if (AudioSource* sound = fuel_refill_audio.get()) sound->Play();
    last_update_timer = Time::time;
    refilling = true;
    if (Panel* p = Panel_Fuel_1.get()) p->Hide();
    if (Panel* p = Panel_Fuel_Wait.get()) p->Show();
    v.current_fuel_left = v.settings.fuel_tank_capacity;
    v.fuel_percent = 1.0f;
    return true;
}

bool FuelPoint::OfferStands(const Vehicle& v) const {
    const Panel* offer = Panel_Fuel_1.get();
    const bool offerOnScreen = offer && offer->isShown() && !offer->isHiding();
    // A panel already sliding away no longer counts as an offer.
    return offerOnScreen && !refilling && !v.engine_on && v.atFuelPoint();
}

bool FuelPoint::RefillFinished() {
    if (!refilling || Time::time - last_update_timer <= kRefillSeconds) return false;
    if (AudioSource* sound = fuel_refill_audio.get()) sound->Stop();
    refilling = false;
    if (Panel* p = Panel_Fuel_Wait.get()) p->Hide();
    return true;
}

}  // namespace furrow
