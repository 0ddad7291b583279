// The vehicle's entry in a state dump.
#include "platform/vehicle/drivetrain.h"
#include "vehicles/field_area.h"
#include "vehicles/towed_machine.h"
#include "vehicles/vehicle.h"

namespace furrow {

// The keys are the same whether or not a drivetrain, trailer, field or hitch is present; a missing
// one gets a fallback value.
DumpValue Vehicle::DumpState() const {
    DumpValue entry = DumpValue::Object();
    entry["veh_id"] = veh_id;
    entry["position"] = transform().position();
    entry["euler"] = transform().eulerAngles();
    entry["speed_kmh"] = SpeedKmh();
    const Drivetrain* d = drivetrain();
    // 1 is neutral in the physics gear numbering, where 0 would mean reverse.
    entry["gear"] = d ? d->gear : 1;
    entry["fuel"] = engine.current_fuel_left;
    entry["engine_on"] = engine.engine_on;
    entry["working"] = work.working;
    entry["auto_driving"] = work.auto_driving;
    const TowedMachine* t = work.trailer.get();
    entry["trailer_id"] = t ? t->TrailerId() : -1;
    const FieldArea* field = work.current_farm.get();
    // Driving out of a field does not clear it, so an id here does not prove the vehicle is still
    // on that field.
    entry["current_farm"] = field ? field->FieldId() : -1;
    // Metres per second to km/h: a maxSpeed of 10 is written as 36.
    entry["top_speed_kmh"] = aids.maxSpeed * 3.6f;
    const GameObject* hitch = work.vehicle_attach.get();
    // Without a hitch object this equals the vehicle's own position.
    entry["hitch_point"] = hitch ? hitch->transform().position() : transform().position();
    entry["headlight_phase"] = lamps.headlight_phase;
    entry["lamps"] = lamps.LitLamps();
    entry["leftBlinkers"] = lamps.leftBlinkers;
    entry["rightBlinkers"] = lamps.rightBlinkers;
    entry["hazards"] = lamps.hazards;
    entry["handbrake"] = aids.handbrake;
    entry["cruiseControl"] = aids.cruiseControl;
    entry["combine_harvest_progress"] = grainTank.combine_harvest_progress;
    entry["combine_capacity"] = settings.combine_capacity;
    entry["in_water"] = effects.inWater;
    return entry;
}

}  // namespace furrow
