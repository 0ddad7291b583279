#pragma once
#include "platform/content/field_table.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/vehicle/drivetrain.h"
#include "platform/vehicle/vehicle_input.h"

namespace furrow {

// The driver of a vehicle. Once per physics step the vehicle asks ReadInput for the
// driver's wishes and moves its pedals and steering toward them: the *Time fields are the
// seconds to go from 0 to full, the *ReleaseTime fields from full back to 0 (0 = at once).
// While the controller is disabled the vehicle gets no player input: it rolls to a halt
// with the brakes held.
class CarController : public Component {
public:
    static void Describe(FieldTable<CarController>& t);

    float steerTime = 0.0f, steerReleaseTime = 0.0f;
    float throttleTime = 0.1f, throttleReleaseTime = 0.1f;
    float brakesTime = 0.1f, brakesReleaseTime = 0.1f;
    Ref<Drivetrain> drivetrain;  // found on the same object when left empty

    // The smoothed values the vehicle drives with.
    const VehicleInput& current() const { return current_; }

    // Called by the vehicle: reads the driver (or the parked input) and smooths it.
    const VehicleInput& Sample(float dt, bool playerInput);

protected:
    void Awake() override;
    // Fill in what the driver wants now. The default drives nothing and keeps the gear.
    virtual void ReadInput(VehicleInput& input);

    template <class T> static void DescribeCommon(FieldTable<T>& t) {
        t.template Field<float>("steerTime", &T::steerTime)
            .template Field<float>("steerReleaseTime", &T::steerReleaseTime)
            .template Field<float>("throttleTime", &T::throttleTime)
            .template Field<float>("throttleReleaseTime", &T::throttleReleaseTime)
            .template Field<float>("brakesTime", &T::brakesTime)
            .template Field<float>("brakesReleaseTime", &T::brakesReleaseTime)
            .template Field<Ref<Drivetrain>>("drivetrain", &T::drivetrain);
    }

private:
    int CurrentGear() const;
    VehicleInput current_;
};

}  // namespace furrow
