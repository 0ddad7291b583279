/*
 * Turns a dial needle to follow a vehicle reading. Awake() keeps the modelled rotation and looks
 * for the vehicle and drivetrain up the hierarchy. Each LateUpdate() scales Share() to degrees,
 * eases angle_ toward that and sets the rotation afresh from the rest pose, so no error builds up.
 */
#include "vehicles/cockpit_needle.h"

#include <algorithm>
#include <cmath>

#include "platform/content/component_registry.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"
#include "platform/vehicle/drivetrain.h"
#include "vehicles/vehicle.h"

namespace furrow {

void CockpitNeedle::Describe(FieldTable<CockpitNeedle>& t) {
    t.Field("reading", &CockpitNeedle::reading)
        .Field("fullScale", &CockpitNeedle::fullScale)
        .Field("sweep", &CockpitNeedle::sweep)
        .Field("response", &CockpitNeedle::response);
}

void CockpitNeedle::Awake() {
    rest_ = transform().localRotation();
    vehicle_ = GetComponentInParent<Vehicle>();
    drivetrain_ = GetComponentInParent<Drivetrain>();
}

// A missing source leaves the value at 0. For speed, 10 m/s becomes 36 km/h, and with a fullScale
// of 50 the share is 36 / 50 = 0.72.
float CockpitNeedle::Share() const {
    float value = 0.0f;
    switch (reading) {
        case NeedleReading::Speed:
            if (const Drivetrain* d = drivetrain_.get()) value = d->speed() * 3.6f;
            break;
        case NeedleReading::Rpm:
            if (const Drivetrain* d = drivetrain_.get()) value = d->engineRunning() ? d->rpm() : 0.0f;
            break;
        case NeedleReading::Fuel:
            // The fuel left, not the HUD's share: that one keeps its last value when the tank runs dry.
            if (const Vehicle* v = vehicle_.get(); v && v->settings.fuel_tank_capacity > 0.0f) {
                value = v->current_fuel_left / v->settings.fuel_tank_capacity;
            }
            break;
    }
    return fullScale > 0.0f ? std::clamp(value / fullScale, 0.0f, 1.0f) : 0.0f;
}

void CockpitNeedle::LateUpdate() {
    const float target = Share() * sweep;
    // A 0.02 s frame at response 6 closes 0.12 of the gap. The cap at 1 stops a long frame from
    // overshooting, and a response of 0 or less jumps straight to the target.
    const float follow = response > 0.0f ? std::min(1.0f, Time::deltaTime * response) : 1.0f;
    angle_ += (target - angle_) * follow;
    // Clockwise as seen from the driver, who looks along the needle's +z.
    transform().SetLocalRotation(rest_ * glm::angleAxis(glm::radians(-angle_), glm::vec3(0.0f, 0.0f, 1.0f)));
}

}  // namespace furrow

FURROW_REGISTER_COMPONENT(furrow::CockpitNeedle)
