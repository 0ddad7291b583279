#pragma once
#include <limits>

#include "platform/content/field_table.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "vehicles/machine_kind.h"

namespace furrow {

class Collider;
class Trailer;
class Vehicle;

// The hitch eye of a towed machine, on a child of the machine with a trigger volume: a
// vehicle whose hitch point (a collider tagged "Vehicle_Attach") enters it hitches the
// machine, when it is a kind of vehicle that may tow it, tows nothing yet and the machine
// was not let go in the last two seconds.
class TrailerAttach : public Component {
public:
    // ---- content ----
    bool only_combines = false;         // a harvesting header: combines (and road vehicles) only
    bool pickup_compatibility = false;  // a pickup may tow it

    // ---- state ----
    Ref<Trailer> trailer;               // the machine on the parent, found when created
    Ref<Vehicle> vehicle;               // the vehicle whose hitch point touched it last
    double detachTime = -std::numeric_limits<double>::infinity();  // when it was last let go
    bool doOnce = true;                 // the machine may be hitched

    static constexpr const char* kHitchPointTag = "Vehicle_Attach";
    // A machine just let go is not hitched again at once by the hitch point still in its eye.
    static constexpr double kRehitchSeconds = 2.0;

    static void Describe(FieldTable<TrailerAttach>& t);

    // Whether a vehicle of this kind may tow a machine with these flags.
    static bool Compatible(MachineKind kind, bool onlyCombines, bool pickupCompatibility);
    // Whether the vehicle may hitch the machine now: it is parked, the vehicle may tow it and
    // tows nothing yet (a vehicle has one hitch), and the re-hitch wait is over.
    bool MayHitch(const Vehicle& v) const;
    // Hitches the machine to the vehicle when it may; true when it did.
    bool Hitch(Vehicle& v);

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace furrow
