#pragma once
#include "platform/content/field_table.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace furrow {

class Drivetrain;
class Vehicle;

enum class NeedleReading { Speed, Rpm, Fuel };
template <> struct EnumNames<NeedleReading> {
    static constexpr const char* names[] = {"speed", "rpm", "fuel"};
};

// A needle of a cockpit dial: turns about its own +z axis (which runs from the driver into
// the dial) clockwise as the driver sees it, from where the model rests it (the dial's
// zero) by `sweep` degrees at `fullScale`, following the vehicle it belongs to: speed in
// km/h, engine rpm, or the fuel left as a share of the tank (full scale 1). Content:
//   { "node": "Interior/Dashboard/SpeedNeedle",
//     "components": [{ "type": "CockpitNeedle", "reading": "speed", "fullScale": 50, "sweep": 270 }] }
class CockpitNeedle : public Component {
public:
    NeedleReading reading = NeedleReading::Speed;
    float fullScale = 50.0f;
    float sweep = 270.0f;
    float response = 6.0f;  // 1/s: how quickly the needle catches up with the reading

    static void Describe(FieldTable<CockpitNeedle>& t);

    void Awake() override;
    void LateUpdate() override;
    // Degrees clockwise from rest that the needle shows now.
    float angle() const { return angle_; }
    // The reading as a share of full scale, 0..1.
    float Share() const;

private:
    Ref<Vehicle> vehicle_;
    Ref<Drivetrain> drivetrain_;
    glm::quat rest_{1.0f, 0.0f, 0.0f, 0.0f};
    float angle_ = 0.0f;
};

}  // namespace furrow
