// A combine's grain tank: the gauge, and a full tank ending work and auto drive, for the
// combine the player drives or one left working on its own.
#include "support/vehicle_fixture.h"
#include "vehicles/grain_tank.h"

namespace furrow::testing {
namespace {

TEST(GrainTankGauge, ReadsHowFullAndWhenFull) {
    struct Case {
        float grain, capacity, gauge;
        bool full;
    } cases[] = {
        {0, 200, 0.0f, false},
        {50, 200, 0.25f, false},
        {200, 200, 1.0f, true},
        {260, 200, 1.0f, true},  // the headers may overfill it
        {10, 0, 1.0f, false},    // a machine without a tank never fills up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.grain << " of " << c.capacity);
        GrainTank tank;
        tank.combine_harvest_progress = c.grain;
        EXPECT_FLOAT_EQ(tank.GetCombineProgress(c.capacity), c.gauge);
        EXPECT_EQ(tank.Full(c.capacity), c.full);
    }
}

using GrainTankTest = VehicleWorld;

TEST_F(GrainTankTest, AFullTankEndsWorkAndAutoDriveOfACombineNobodyDrives) {
    Vehicle& combine = Spawn("combina0");
    ASSERT_TRUE(combine.isCombine());
    auto* field = world_->CreateGameObject("Field")->AddComponent<TestField>();
    auto* header = world_->CreateGameObject("Header")->AddComponent<ToolBehind>();
    combine.trailer = header;
    combine.current_farm = field;
    Step(0.2f);
    combine.Work(true);
    combine.AutoDrive();
    ASSERT_TRUE(combine.working && combine.auto_driving);
    Step(1.0f);
    EXPECT_TRUE(combine.working) << "a tank with room keeps working";
    combine.combine_harvest_progress = combine.settings.combine_capacity;
    Frame();
    EXPECT_FALSE(combine.working);
    EXPECT_FALSE(combine.auto_driving);
    EXPECT_FALSE(Asked(combine).handsOff);
    EXPECT_EQ(header->stopActions, 1);
}

}  // namespace
}  // namespace furrow::testing
