// Auto drive round the test loop of waypoints.
#include <set>

#include "platform/physics/rigidbody.h"
#include "vehicles/auto_drive.h"
#include "support/vehicle_fixture.h"

namespace furrow::testing {
namespace {

class AutoDriveTest : public VehicleWorld {
protected:
    // Places the waypoint prefab and returns its root transform, which Drive takes as the route.
    Transform& Loop(glm::vec3 at = glm::vec3(0)) {
        return Resources::Load("Waypoints/test_loop")->Instantiate(*world_, at, glm::quat(1, 0, 0, 0))->transform();
    }
    // Starts the script directly, bypassing Vehicle::AutoDrive and its need for work mode, so the
    // hands-off flag has to be set here as well.
    void Start(Vehicle& v, Transform& loop) {
        Adapter(v).ChangeDriverInput([](DriverInput& in) { in.handsOff = true; });
        v.work.auto_drive_script->Drive(true, &loop);
    }
};

TEST_F(AutoDriveTest, FollowsTheLoopRoundAndRoundBelowItsTopSpeed) {
    Transform& loop = Loop();
    Vehicle& v = Spawn("tractor0", glm::vec3(-22, 0, -14), 90.0f);
    Step(0.5f);
    Start(v, loop);
    AutoDrive& ad = *v.work.auto_drive_script;
    EXPECT_EQ(ad.currentWaypoint, 0) << "the nearest waypoint";
    // Holds each waypoint once as it becomes the target. Twenty entries are more than the sixteen
    // of the loop, so the step from 15 back to 0 is covered too.
    std::vector<int> order{0};
    float fastest = 0.0f;
    // Gives up after 3600 frames, one minute of driving, so a stuck tractor fails the size check
    // below instead of hanging the test.
    for (int i = 0; i < 60 * 60 && order.size() < 20; ++i) {
        Step(1.0f / 60.0f);
        fastest = std::max(fastest, glm::length(v.body()->velocity()));
        if (ad.currentWaypoint != order.back()) order.push_back(ad.currentWaypoint);
    }
    ASSERT_GE(order.size(), 20u) << "stuck before waypoint " << order.back();
    for (size_t i = 1; i < order.size(); ++i) EXPECT_EQ(order[i], (order[i - 1] + 1) % 16);
    EXPECT_LE(fastest, ad.max_speed + 0.05f);
    // The lower bound catches a drive that keeps the limit merely by crawling.
    EXPECT_GT(fastest, ad.max_speed * 0.8f);
}

TEST_F(AutoDriveTest, NearestWaypointAndReachRules) {
    Transform& loop = Loop();
    Vehicle& v = Spawn("tractor0", glm::vec3(21, 0, 5), 0.0f);
    // Kinematic, the tractor stays where the test puts it while the script runs, so distances are
    // exact.
    v.body()->isKinematic = true;
    Step(0.1f);
    AutoDrive& ad = *v.work.auto_drive_script;
    ad.Drive(true, &loop);
    EXPECT_EQ(ad.currentWaypoint, 7) << "(20, 4) is nearest";

    v.transform().SetPosition(glm::vec3(9000, 0, 0));
    EXPECT_EQ(ad.GetNearestWaypoint(), 0) << "all 5000 or more away: start at the first";

    // A waypoint 1.4 m beside and behind counts as reached.
    v.transform().SetPosition(glm::vec3(20 + 1.0f, 0, 4 + 0.98f));
    // The far-away check may have left another target, so waypoint 7 is set again. The offsets 1.0
    // and 0.98 give a distance of 1.4 m, and reaching 7 must move the target on to 8.
    ad.currentWaypoint = 7;
    Step(0.05f);
    EXPECT_EQ(ad.currentWaypoint, 8);

    // Stopping needs no route, so null is accepted here and must not clear the waypoints already
    // loaded.
    ad.Drive(false, nullptr);
    EXPECT_FALSE(ad.driving);
    EXPECT_EQ(ad.waypoints.size(), 16u) << "stopping keeps the list";
}

}  // namespace
}  // namespace furrow::testing
