#include "farming/trailer_attach.h"

#include "farming/trailer.h"
#include "platform/content/component_registry.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"
#include "vehicles/vehicle.h"

namespace furrow {

void TrailerAttach::Describe(FieldTable<TrailerAttach>& t) {
    t.Field("only_combines", &TrailerAttach::only_combines).Field("pickup_compatibility", &TrailerAttach::pickup_compatibility);
}

void TrailerAttach::Awake() {
    if (!trailer) trailer = GetComponentInParent<Trailer>();
}

// Tractors tow tools and trailers but no header; combines only headers; trucks anything;
// pickups headers and the trailers made for them.
bool TrailerAttach::Compatible(MachineKind kind, bool onlyCombines, bool pickupCompatibility) {
    switch (kind) {
        case MachineKind::Tractor: return !onlyCombines;
        case MachineKind::Truck: return true;
        case MachineKind::Pickup: return onlyCombines || pickupCompatibility;
        case MachineKind::Combine: return onlyCombines;
    }
    return false;
}

bool TrailerAttach::MayHitch(const Vehicle& v) const {
    const Trailer* machine = trailer.get();
    if (!doOnce || !machine || machine->hitched() || v.trailer) return false;
    if (Time::time - detachTime <= kRehitchSeconds) return false;
    return Compatible(v.kind(), only_combines, pickup_compatibility);
}

bool TrailerAttach::Hitch(Vehicle& v) {
    vehicle = &v;
    if (!MayHitch(v)) return false;
    doOnce = false;
    trailer->Attach(v);
    return true;
}

void TrailerAttach::OnTriggerEnter(Collider& other) {
    if (other.gameObject()->tag() != kHitchPointTag || !doOnce) return;
    // The hitch point belongs to the vehicle at the root of its object.
    Vehicle* v = other.gameObject()->transform().root()->gameObject()->GetComponent<Vehicle>();
    if (v) Hitch(*v);
}

FURROW_REGISTER_COMPONENT(TrailerAttach)

}  // namespace furrow
