#pragma once
#include "platform/scene/component.h"

namespace furrow {

class FieldArea;
class GameSession;
class Transform;
class Vehicle;

// What a vehicle, and the views and controls that follow it, ask of the game it is part of:
// which vehicle the player drives, the weather, the engine switch, the fuel point and the
// offer of a field. The gameplay controller is the game's host, the test ground another; a
// scene without either leaves vehicles on their own.
class VehicleHost : public Component {
public:
    // The host of the running game, or null.
    static VehicleHost* Find();

    // The vehicle the player drives now, or null before the fleet exists.
    virtual Vehicle* CurrentVehicle() const = 0;
    virtual bool IsRaining() const = 0;
    // The engine switch of the driven vehicle, with what the driving screen shows of it.
    virtual void StartStopEngine(bool start) = 0;
    // The driven vehicle has driven onto the fuel point.
    virtual void PointFuel() = 0;
    // The driven vehicle has driven into a field: the player is offered it when not its owner.
    virtual void OfferFarm(const FieldArea& field) = 0;
    // The driven vehicle has driven into the animal farm's zone: its panel opens.
    virtual void ShowAnimalsPanel(bool /*on*/) {}
    // The driven vehicle crashed: the view from outside shakes.
    virtual void CrashShake() {}
    // A vehicle drove into water (the splash sounds) or out of it (it stops).
    virtual void WaterSplashSound(bool /*play*/) {}
    // The game's shared state (pause, start-up), or null.
    virtual GameSession* session() const = 0;
    // A loop of waypoints any vehicle may auto-drive round without a field (a test ground's);
    // the game has none: there auto drive follows the field worked.
    virtual Transform* DrivingLoop() const { return nullptr; }
};

}  // namespace furrow
