// The vehicle's entry in a state dump.
#include "platform/vehicle/drivetrain.h"
#include "vehicles/field_area.h"
#include "vehicles/towed_machine.h"
#include "vehicles/vehicle.h"
#include "vehicles/vehicle_light.h"

namespace furrow {

namespace {
bool AnyLit(const std::vector<Ref<VehicleLight>>& lamps) {
    for (const Ref<VehicleLight>& ref : lamps) {
        if (const VehicleLight* lamp = ref.get(); lamp && lamp->isLit()) return true;
    }
    return false;
}
}  // namespace

DumpValue Vehicle::DumpState() const {
    DumpValue entry = DumpValue::Object();
    entry["veh_id"] = veh_id;
    entry["position"] = transform().position();
    entry["euler"] = transform().eulerAngles();
    entry["speed_kmh"] = SpeedKmh();
    const Drivetrain* d = drivetrain();
    entry["gear"] = d ? d->gear : 1;
    entry["fuel"] = current_fuel_left;
    entry["engine_on"] = engine_on;
    entry["working"] = working;
    entry["auto_driving"] = auto_driving;
    const TowedMachine* t = trailer.get();
    entry["trailer_id"] = t ? t->TrailerId() : -1;
    const FieldArea* field = current_farm.get();
    entry["current_farm"] = field ? field->FieldId() : -1;
    entry["top_speed_kmh"] = maxSpeed * 3.6f;
    const GameObject* hitch = vehicle_attach.get();
    entry["hitch_point"] = hitch ? hitch->transform().position() : transform().position();
    entry["headlight_phase"] = headlight_phase;
    DumpValue lamps = DumpValue::Object();
    lamps["low_beam"] = AnyLit(low_beam);
    lamps["high_beam"] = AnyLit(high_beam);
    lamps["brake"] = brakelights;
    lamps["reversing"] = rearlights;
    lamps["left"] = AnyLit(blinkers_left);
    lamps["right"] = AnyLit(blinkers_right);
    entry["lamps"] = std::move(lamps);
    entry["leftBlinkers"] = leftBlinkers;
    entry["rightBlinkers"] = rightBlinkers;
    entry["hazards"] = hazards;
    entry["handbrake"] = handbrake;
    entry["cruiseControl"] = cruiseControl;
    entry["combine_harvest_progress"] = combine_harvest_progress;
    return entry;
}

}  // namespace furrow
