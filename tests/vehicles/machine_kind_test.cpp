// The kind of each machine as its model's three content flags name it.
#include "support/vehicle_fixture.h"

namespace furrow::testing {
namespace {

using MachineKindTest = VehicleWorld;

TEST_F(MachineKindTest, EachModelIsTheKindItsFlagsName) {
    struct Case {
        const char* model;
        MachineKind kind;
        bool tractor, other, pickup, combine;
    } cases[] = {
        {"tractor0", MachineKind::Tractor, true, false, false, false},
        {"truck0", MachineKind::Truck, false, true, false, false},
        {"pickup0", MachineKind::Pickup, false, true, true, false},  // a pickup is a road vehicle too
        {"combina0", MachineKind::Combine, false, false, false, true},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        const Vehicle& v = Spawn(c.model, glm::vec3(x += 20.0f, 0, 0));
        EXPECT_EQ(v.kind(), c.kind);
        EXPECT_EQ(v.isTractor(), c.tractor);
        EXPECT_EQ(v.isOther(), c.other);
        EXPECT_EQ(v.isPickup(), c.pickup);
        EXPECT_EQ(v.isCombine(), c.combine);
    }
}

}  // namespace
}  // namespace furrow::testing
