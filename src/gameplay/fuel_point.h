#pragma once
#include "platform/audio/audio_source.h"
#include "platform/scene/ref.h"
#include "platform/ui/panel.h"

namespace furrow {

class Vehicle;

// The fuel point: arriving with the engine running asks for it to be stopped, arriving (or
// stopping) with it off offers a full tank for 1,000, and the paid refill runs 5 seconds.
class FuelPoint {
public:
    // ---- content ----
    Ref<Panel> Panel_Fuel_0;         // at the fuel point with the engine running: stop it first
    Ref<Panel> Panel_Fuel_1;         // the refill offer
    Ref<Panel> Panel_Fuel_Wait;      // refilling
    Ref<AudioSource> fuel_refill_audio;

    // ---- state ----
    int current_point_id = 0;        // 1: at the fuel point with the engine running
    bool refilling = false;          // a paid refill is under way
    double last_update_timer = 0.0;  // when the refill started

    static constexpr int kRefillPrice = 1000;
    static constexpr float kRefillSeconds = 5.0f;

    // The vehicle stands on the fuel point with its engine running: stop it first.
    void AskToStopEngine();
    // The vehicle stands there with its engine off (the driving screen is already away).
    void OfferRefill();
    // After a frame: whether the engine was just switched off at the point (the offer is due).
    bool EngineStoppedHere(const Vehicle& v);
    // Buys a full tank when the player has more than the price; false when refused.
    bool Refill(Vehicle& v);
    // Whether the refill offer stands for this vehicle: it is on the fuel point with its
    // engine off and the offer is on screen (not a refill already under way).
    bool OfferStands(const Vehicle& v) const;
    // After a frame: whether the refill has just finished (the wait panel is gone).
    bool RefillFinished();
};

}  // namespace furrow
