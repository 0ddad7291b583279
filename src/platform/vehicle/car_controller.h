#pragma once
#include "platform/content/field_table.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/vehicle/drivetrain.h"
#include "platform/vehicle/vehicle_input.h"

namespace furrow {

// How quickly a vehicle's controls follow the driver: the *Time fields are the seconds to go
// from 0 to full, the *ReleaseTime fields from full back to 0 (0 = at once).
struct InputSmoothing {
    float steerTime = 0.0f, steerReleaseTime = 0.0f;
    float throttleTime = 0.1f, throttleReleaseTime = 0.1f;
    float brakesTime = 0.1f, brakesReleaseTime = 0.1f;
};

// The driver of a vehicle. Once per physics step the vehicle asks ReadInput for the
// driver's wishes and moves its pedals and steering toward them with `smoothing`. While the controller is disabled the vehicle gets no player input: it rolls to a halt
// with the brakes held.
class CarController : public Component {
public:
    static void Describe(FieldTable<CarController>& t);

    InputSmoothing smoothing;    // the times in use
    Ref<Drivetrain> drivetrain;  // found on the same object when left empty

    // The smoothed values the vehicle drives with.
    const VehicleInput& current() const { return current_; }

    // Called by the vehicle: reads the driver (or the parked input) and smooths it.
    const VehicleInput& Sample(float dt, bool playerInput);

protected:
    void Awake() override;
    // Fill in what the driver wants now. The default drives nothing and keeps the gear.
    virtual void ReadInput(VehicleInput& input);

    // The content names of the smoothing times, read into `times` (which starts as InputSmoothing).
    template <class T, class S> static void DescribeSmoothing(FieldTable<T>& t, S T::*times) {
        t.template Field<S, float>("steerTime", times, &S::steerTime)
            .template Field<S, float>("steerReleaseTime", times, &S::steerReleaseTime)
            .template Field<S, float>("throttleTime", times, &S::throttleTime)
            .template Field<S, float>("throttleReleaseTime", times, &S::throttleReleaseTime)
            .template Field<S, float>("brakesTime", times, &S::brakesTime)
            .template Field<S, float>("brakesReleaseTime", times, &S::brakesReleaseTime)
            .template Field<Ref<Drivetrain>>("drivetrain", &T::drivetrain);
    }

private:
    int CurrentGear() const;
    VehicleInput current_;
};

}  // namespace furrow
