#pragma once
#include "platform/content/field_table.h"
#include "platform/scene/input_mapper.h"
#include "platform/scene/ref.h"

namespace furrow {

class MainGameplay;
class Vehicle;
class VehicleController;
struct DriverInput;

// The frame's input mapping. It runs after the input devices are polled and before the fixed
// steps: it reads the keys, the mouse, the on-screen steering buttons and pedal sliders, the
// controller's axis and the device tilt once, turns presses into actions, and composes the
// driven vehicle's DriverInput, which the physics steps of the same frame drive with. Then
// every vehicle's own rules act on its input (auto drive, the engine brake).
// While the game is paused nothing but Escape is read; on foot the keys walk the driver.
//
// Desktop keys (the driven vehicle: the gameplay controller's or the test ground's, else the
// first in the world):
//   W / S      throttle / brake; W also starts a stopped engine
//   A / D      steer left / right
//   I          engine on / off
//   L          headlights: off, low, high      K (hold)  headlight flasher
//   Q / E      left / right turn signal         H         hazard lights
//   B (hold)   horn                             Space     handbrake on / off
//   R          forward / reverse                C         cruise control on / off
//   J          work mode on / off               U         auto drive on / off
//   Page Up / Page Down  manual gear up / down  X (hold)  engine brake
//   Left Shift (hold)  clutch, in the driving mode with a clutch (a controller: the left trigger)
//   N          wipers                           Escape    pause / resume
//   F          get out / back in                G         refuel at the fuel point
//   M          minimap zoom                     Enter     close the tutorial's hint
//   Z          close the pop-up of a place      1 to 4    crop: wheat, corn, sunflower, oat
//   Y          buy the field under the vehicle (while offered)
//   T          hitch the machine in reach (while the hint shows)
//   Backspace  detach the machine
//   O          jump to the harvest step of the tutorial (for testing)
//   on foot: W / A / S / D walk, the mouse or the arrow keys look around
class DrivingInput : public InputMapper {
public:
    static void Describe(FieldTable<DrivingInput>& t);

    // The vehicle the player drives now, or null.
    static Vehicle* Target();

    void MapInput() override;

private:
    MainGameplay* Gameplay();
    void GameplayKeys(MainGameplay& main);
    void PanelKeys(MainGameplay& main);
    void TestGroundKeys();
    void Drive(MainGameplay* main, Vehicle& v);
    void MapDriving(MainGameplay* main, Vehicle& v, VehicleController& c);
    void SteeringKeys(DriverInput& in, VehicleController& c);
    void SteeringDevices(DriverInput& in, const VehicleController& c) const;
    void ClutchPedal(DriverInput& in, const VehicleController& c);
    void Gears(MainGameplay* main, Vehicle& v, VehicleController& c);
    void Engine(MainGameplay* main, Vehicle& v);
    void Lamps(MainGameplay* main, Vehicle& v);
    void Signal(MainGameplay* main, Vehicle& v, int dir);
    void Aids(Vehicle& v);
    void ApplyRules(MainGameplay* main);

    Ref<MainGameplay> main_;
    // The vehicle whose steering the A and D keys hold, until it is back at the centre; the
    // tilt or the controller steers otherwise.
    Ref<VehicleController> keyboardSteers_;
    float clutchKey_ = 0.0f;  // where the clutch key holds the pedal, 0 up .. 1 down
};

}  // namespace furrow
