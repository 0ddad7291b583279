// The zones of the world a cargo trailer reacts to: a combine's unload zone, the sale points.
#include "farming/trailer.h"
#include "platform/physics/collider.h"
#include "vehicles/cargo_rules.h"

namespace furrow {

void Trailer::OnTriggerEnter(Collider& other) {
    if (CargoRules::CarriesCargo(trailer_id)) cargo.EnterZone(*this, other);
}

void Trailer::OnTriggerExit(Collider& other) {
    if (CargoRules::CarriesCargo(trailer_id)) cargo.ExitZone(*this, other);
}

}  // namespace furrow
