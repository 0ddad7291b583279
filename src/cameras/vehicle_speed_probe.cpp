/*
 * Copies the readings from the drive adapter found upward from the anchor, so a probe is a
 * snapshot and must be taken again to see later changes.
 */
#include "cameras/vehicle_speed_probe.h"

#include <cmath>

#include "platform/scene/game_object.h"
#include "vehicles/vehicle_controller.h"

namespace furrow {

VehicleSpeedProbe VehicleSpeedProbe::Of(const Transform& anchor) {
    VehicleSpeedProbe probe;
    if (const VehicleController* adapter = anchor.gameObject()->GetComponentInParent<VehicleController>()) {
        probe.speedKmh = std::abs(adapter->vehicleSpeed_Km);  // reversing counts as speed too
        probe.brake = adapter->driverInput().brake;
        probe.steer = adapter->driverInput().steer;
    }
    return probe;
}

}  // namespace furrow
