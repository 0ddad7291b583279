#pragma once
#include "platform/content/field_table.h"
#include "platform/scene/component.h"

namespace furrow {

// The glass of a lamp modelled with its lit glow (a model's lamp glass carries its glow as
// emission). When created it gives the lamp (the VehicleLight on the same object) the
// glass's own material as the lit one and the same without the glow as the unlit one, and
// shows it unlit; the lamp then swaps them as it is switched. Content:
//   { "node": "Chassis/BrakeL", "components": [{ "type": "VehicleLight" }, { "type": "LampGlass" }] }
class LampGlass : public Component {
public:
    static void Describe(FieldTable<LampGlass>& t);
    void Awake() override;
};

}  // namespace furrow
