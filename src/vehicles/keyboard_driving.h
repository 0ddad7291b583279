#pragma once
#include "platform/content/field_table.h"
#include "platform/scene/component.h"

namespace furrow {

class Vehicle;
class VehicleController;

// Desktop keys for driving the current vehicle (the gameplay controller's, else the first
// vehicle in the world) until the on-screen controls are bound to the keyboard:
//   W / S      throttle / brake: read by the gameplay controller; W here also starts a
//              stopped engine
//   A / D      steer left / right
//   I          engine on / off
//   L          headlights: off, low, high      K (hold)  headlight flasher
//   Q / E      left / right turn signal         H         hazard lights
//   B (hold)   horn                             Space     handbrake on / off
//   R          forward / reverse                C         cruise control on / off
//   J          work mode on / off               U         auto drive on / off
//   Page Up / Page Down  manual gear up / down  X (hold)  engine brake
//   N          wipers
class KeyboardDriving : public Component {
public:
    static void Describe(FieldTable<KeyboardDriving>& t);

    // The vehicle the keys act on now, or null.
    static Vehicle* Target();

    void Update() override;

private:
    static void Pedals(VehicleController& c);
    static void Steering(VehicleController& c);
    static void Engine(Vehicle& v);
    static void Lamps(Vehicle& v);
    static void Signal(Vehicle& v, int dir);
    static void Gears(Vehicle& v, VehicleController& c);
    static void Aids(Vehicle& v);
};

}  // namespace furrow
