#pragma once
#include <cstdint>

namespace furrow {

// What kind of machine a vehicle is. Content names it with three flags (isTractor, isOther
// for the road vehicles, isPickup), which are the bits of the kind: a pickup is a road
// vehicle too. A vehicle with neither of the first two is a combine harvester.
enum class MachineKind : uint8_t {
    Combine = 0,
    Tractor = 1,
    Truck = 2,
    Pickup = 2 | 4,
};

namespace machine_kind {
constexpr uint8_t kTractorBit = 1, kOtherBit = 2, kPickupBit = 4;

constexpr bool Has(MachineKind kind, uint8_t bit) { return (static_cast<uint8_t>(kind) & bit) != 0; }
constexpr MachineKind With(MachineKind kind, uint8_t bit, bool on) {
    const uint8_t bits = static_cast<uint8_t>(kind);
    return static_cast<MachineKind>(on ? bits | bit : bits & ~bit);
}
// Whether the flags content gave name one of the four kinds.
constexpr bool IsKnown(MachineKind kind) {
    return kind == MachineKind::Combine || kind == MachineKind::Tractor || kind == MachineKind::Truck ||
           kind == MachineKind::Pickup;
}
}  // namespace machine_kind

}  // namespace furrow
