#pragma once
#include <vector>

#include "platform/content/field_table.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/vehicle/axle.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/drivetrain.h"
#include "platform/vehicle/vehicle_input.h"

namespace furrow {

class Rigidbody;

// Drives one vehicle: once per physics step it asks the CarController for the driver's
// input (without a controller, as on a trailer, the wheels roll freely), runs the Drivetrain, casts a ray per wheel for the suspension and pushes the
// Rigidbody with suspension and tyre forces. A stopped vehicle with its brakes on is held
// still (it may fall asleep), and a set handbrake holds it against full throttle (it takes
// the drive off the wheels); side forces act near the centre of mass height and the axles
// carry anti-roll bars, so a tractor does not tip over in a tight turn.
class VehiclePhysics : public Component {
public:
    static void Describe(FieldTable<VehiclePhysics>& t);

    std::vector<Axle> axles;          // the first one is the front axle
    float maxSteerAngle = 35.0f;      // degrees at full steering
    float maxBrakeTorque = 12000.0f;  // N·m over all wheels at full brake
    float handbrakeTorque = 8000.0f;  // N·m per handbrake wheel
    float rollInfluence = 0.3f;       // 0: side forces at the centre of mass height, 1: at the ground
    float rollDamping = 3.0f;         // 1/s, damping of the body's roll rate
    float dragArea = 1.5f;            // m², drag coefficient × frontal area
    float holdSpeed = 0.3f;           // m/s under which brakes hold the vehicle still
    Ref<CarController> controller;    // found on the same object when left empty
    Ref<Drivetrain> drivetrain;       // found on the same object when left empty

    // Forward speed in m/s: `speed` never negative, `signedSpeed` negative when backing up.
    float speed() const { return signedSpeed_ < 0.0f ? -signedSpeed_ : signedSpeed_; }
    float signedSpeed() const { return signedSpeed_; }
    const VehicleInput& input() const { return input_; }
    bool holding() const { return holding_; }
    const Axle* frontAxle() const { return axles.empty() ? nullptr : &axles.front(); }
    std::vector<WheelCollider*> wheels() const;

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    void ApplyDriverInput(const VehicleInput& in);
    void DistributeTorque(float axleTorque);
    void ApplyAntiRoll(Rigidbody& body);
    void HoldStill(Rigidbody& body, const std::vector<WheelCollider*>& wheels);
    void DampRoll(Rigidbody& body);
    float DrivenWheelRpm() const;

    VehicleInput input_;
    float signedSpeed_ = 0.0f;
    bool holding_ = false;
    bool suspensionSized_ = false;
};

}  // namespace furrow
