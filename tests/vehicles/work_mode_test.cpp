// Work mode on a field with a tool behind: the tool works and the vehicle goes at half its
// top speed while the field is its own, auto drive takes over only from work mode, and
// ending work mode hands the vehicle back to the driver.
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/drivetrain.h"
#include "support/vehicle_fixture.h"
#include "vehicles/auto_drive.h"

namespace furrow::testing {
namespace {

class WorkModeTest : public VehicleWorld {
protected:
    void SetUp() override {
        VehicleWorld::SetUp();
        v_ = &Spawn("tractor0");
        field_ = world_->CreateGameObject("Field")->AddComponent<TestField>();
        tool_ = world_->CreateGameObject("Tool")->AddComponent<ToolBehind>();
        v_->trailer = tool_;
        v_->current_farm = field_;
        Step(0.2f);
    }
    Vehicle* v_ = nullptr;
    TestField* field_ = nullptr;
    ToolBehind* tool_ = nullptr;
};

TEST_F(WorkModeTest, OnlyOnAFieldThePlayerOwns) {
    field_->owned = false;
    v_->Work(true);
    EXPECT_FALSE(v_->working);
    field_->owned = true;
    v_->Work(true);
    EXPECT_TRUE(v_->working);
    EXPECT_TRUE(tool_->open);
    EXPECT_FALSE(v_->drivetrain()->automatic) << "the driver chooses the gears while working";
}

TEST_F(WorkModeTest, TheToolWorksAtHalfTheTopSpeedWhileTheFieldIsTheVehiclesOwn) {
    const float top = v_->settings.init_maxSpeed;
    ASSERT_GT(top, 0.0f);
    v_->Work(true);
    Frame();
    EXPECT_GT(tool_->actions, 0);
    EXPECT_FLOAT_EQ(v_->aids.maxSpeed, top * 0.5f);
    v_->current_farm = nullptr;  // the tools clear it on leaving the field
    const int actions = tool_->actions;
    Frame();
    EXPECT_TRUE(v_->working);
    EXPECT_FLOAT_EQ(v_->aids.maxSpeed, top) << "off the field the full top speed again";
    EXPECT_EQ(tool_->actions, actions);
}

TEST_F(WorkModeTest, AutoDriveStartsOnlyFromWorkModeAndEndsWithIt) {
    v_->AutoDrive();
    EXPECT_FALSE(v_->auto_driving);
    v_->Work(true);
    v_->AutoDrive();
    EXPECT_TRUE(v_->auto_driving);
    EXPECT_TRUE(Asked(*v_).handsOff);
    EXPECT_TRUE(v_->work.auto_drive_script->driving);
    EXPECT_FALSE(tool_->colliderOn) << "the tool's collider is off while the vehicle drives itself";

    v_->Work(false);
    EXPECT_FALSE(v_->working);
    EXPECT_FALSE(v_->auto_driving);
    EXPECT_FALSE(Asked(*v_).handsOff) << "the driver has the vehicle again";
    EXPECT_FALSE(v_->work.auto_drive_script->driving);
    EXPECT_TRUE(tool_->colliderOn);
    EXPECT_FALSE(tool_->open);
    EXPECT_EQ(tool_->stopActions, 1);
    EXPECT_TRUE(v_->drivetrain()->automatic);
}

}  // namespace
}  // namespace furrow::testing
