// Skid marks as a player leaves them: none from driving along or stopping, dark strips from
// a handbrake turn at speed, from whichever vehicle of the fleet does it.
#include "support/gameplay_test.h"
#include "vehicles/skid_marks.h"

namespace furrow::testing {
namespace {

using SkidMarksTest = RunningGame;

TEST_F(SkidMarksTest, AHandbrakeTurnLeavesMarksAndDrivingAlongDoesNot) {
    Vehicle& tractor = current();
    ASSERT_NE(tractor.skidmarks.get(), nullptr);
    EXPECT_EQ(vehicle(1).skidmarks.get(), tractor.skidmarks.get()) << "the fleet shares one set of marks";
    SkidMarks& marks = *tractor.skidmarks;

    // Open ground south-west of the yard, heading east into field 11: nothing to hit.
    tractor.transform().SetPositionAndRotation(glm::vec3(-150.0f, 0.2f, -230.0f), Transform::EulerToQuat({0.0f, 90.0f, 0.0f}));
    Step(0.5f);
    Input::FeedKey("W", true);
    Step(8.0f);
    Input::FeedKey("W", false);
    ASSERT_GT(tractor.SpeedKmh(), 25.0f);
    EXPECT_EQ(marks.markCount(), 0) << "rolling tyres leave nothing";

    Input::FeedKey("S", true);
    Step(3.0f);
    Input::FeedKey("S", false);
    EXPECT_EQ(marks.markCount(), 0) << "the brakes stop a tractor without locking its wheels";

    // Round a tight bend at full throttle, then the handbrake.
    Input::FeedKey("W", true);
    Step(8.0f);
    ASSERT_GT(tractor.SpeedKmh(), 25.0f);
    Input::FeedKey("D", true);
    Step(3.0f);
    Tap("Space");
    Step(3.0f);
    Input::FeedKey("D", false);
    Input::FeedKey("W", false);
    EXPECT_GT(marks.markCount(), 0) << "the locked rear wheels slid round";
}

}  // namespace
}  // namespace furrow::testing
