// The frame's input mapping: the desktop keys reach the vehicle the player drives.
#include "controls/driving_input.h"
#include "support/vehicle_fixture.h"

namespace furrow::testing {
namespace {

class KeyboardTest : public VehicleWorld {
protected:
    void SetUp() override {
        VehicleWorld::SetUp();
        world_->CreateGameObject("Keys")->AddComponent<DrivingInput>();
        v_ = &Spawn("tractor0");
        Step(0.5f);
    }
    void Key(const char* key, bool down) {
        Input::FeedKey(key, down);
        Frame();
    }
    // The physics runs at 50 Hz and the frames at 60: frames until the next one has a step.
    void UntilTheNextFrameSteps() {
        while (world_->fixedAccumulator() + kDt < Time::fixedDeltaTime) Frame();
    }
    Vehicle* v_ = nullptr;
};

TEST_F(KeyboardTest, DrivesSteersAndBrakes) {
    EXPECT_EQ(DrivingInput::Target(), v_) << "without a gameplay controller the first vehicle";
    Key("W", true);
    EXPECT_FLOAT_EQ(Asked(*v_).throttle, 1.0f);
    Key("D", true);
    Step(1.0f);
    EXPECT_GT(Asked(*v_).steer, 0.5f);
    EXPECT_GT(Adapter(*v_).vehicleSpeed_Km, 3.0f);
    Key("D", false);
    Step(0.5f);
    EXPECT_FLOAT_EQ(Asked(*v_).steer, 0.0f);
    Key("W", false);
    Key("S", true);
    EXPECT_FLOAT_EQ(Asked(*v_).throttle, 0.0f);
    EXPECT_FLOAT_EQ(Asked(*v_).brake, 1.0f);
}

// The physics steps of a frame drive with the input mapped in that frame, not the last one.
TEST_F(KeyboardTest, APedalPressedMovesThePhysicsOfTheSameFrame) {
    const VehicleInput& used = Adapter(*v_).current();  // what the last physics step drove with
    UntilTheNextFrameSteps();
    Key("W", true);
    EXPECT_GT(used.throttle, 0.0f);
    Key("W", false);
    UntilTheNextFrameSteps();
    Key("S", true);
    EXPECT_GT(used.brake, 0.0f);
    EXPECT_LT(used.throttle, 1.0f) << "the throttle is on its way back";
}

TEST_F(KeyboardTest, SwitchKeys) {
    Tap("I");
    EXPECT_FALSE(v_->engine_on);
    Key("W", true);  // the throttle starts a stopped engine
    EXPECT_TRUE(v_->engine_on);
    Key("W", false);
    Tap("L");
    EXPECT_EQ(v_->headlight_phase, 1);
    Tap("Q");
    EXPECT_TRUE(v_->leftBlinkers);
    Tap("E");
    EXPECT_TRUE(v_->rightBlinkers);
    Tap("E");
    EXPECT_FALSE(v_->rightBlinkers) << "the same side again switches off";
    Tap("H");
    EXPECT_TRUE(v_->lamps.hazards);
    Tap("Space");
    EXPECT_TRUE(v_->handbrake);
    Tap("R");
    EXPECT_EQ(Adapter(*v_).gear_to_change, 0);
}

// The keys by the names the window gives them ("PageUp", as SDL spells it).
TEST_F(KeyboardTest, PageUpAndPageDownShiftTheGears) {
    v_->drivetrain()->gear = 3;
    Tap("PageUp");
    EXPECT_EQ(Adapter(*v_).gear_to_change, 4);
    v_->drivetrain()->gear = 3;
    Tap("PageDown");
    EXPECT_EQ(Adapter(*v_).gear_to_change, 2);
}

}  // namespace
}  // namespace furrow::testing
