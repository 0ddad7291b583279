// Keyboard steering as a player feels it: the wheel turns in over a moment, and the faster
// the vehicle goes the less lock the keys give, so a full turn at speed is a wide circle.
#include <algorithm>
#include <cmath>
#include <vector>

#include "controls/driving_input.h"
#include "support/gameplay_test.h"
#include "support/vehicle_fixture.h"

namespace furrow::testing {
namespace {

// Holds the speed near `kmh` with the W key, as a player feathering the throttle.
void HoldSpeed(Vehicle& v, float kmh) {
    const bool fast = v.SpeedKmh() > kmh;
    if (fast == Input::GetKey("W")) Input::FeedKey("W", !fast);
}

class KeyboardCircle : public VehicleWorld {
protected:
    void SetUp() override {
        VehicleWorld::SetUp();
        world_->CreateGameObject("Input")->AddComponent<DrivingInput>();
    }
    // The diameter of the circle the vehicle drives with D held at that speed (m).
    float CircleAt(Vehicle& v, float kmh) {
        Step(0.5f);
        for (int i = 0; i < 600 && v.SpeedKmh() < kmh; ++i) {
            HoldSpeed(v, kmh);
            Frame();
        }
        Input::FeedKey("D", true);
        for (int i = 0; i < 120; ++i) {  // into the turn
            HoldSpeed(v, kmh);
            Frame();
        }
        std::vector<glm::vec3> path;
        float turned = 0.0f, yaw = v.Yaw();
        for (int i = 0; i < 3600 && turned < 360.0f; ++i) {
            HoldSpeed(v, kmh);
            Frame();
            turned += std::fmod(v.Yaw() - yaw + 540.0f, 360.0f) - 180.0f;
            yaw = v.Yaw();
            path.push_back(v.transform().position());
        }
        float diameter = 0.0f;
        for (const glm::vec3& a : path) {
            for (const glm::vec3& b : path) diameter = std::max(diameter, glm::distance(a, b));
        }
        return diameter;
    }
};

TEST_F(KeyboardCircle, FullLockAtThirtyIsACircleOfTwentyToThirtyMetres) {
    Vehicle& tractor = Spawn("tractor0");
    const float at30 = CircleAt(tractor, 30.0f);
    EXPECT_GT(at30, 20.0f) << "full lock at 30 km/h";
    EXPECT_LT(at30, 30.0f) << "full lock at 30 km/h";
}

TEST_F(KeyboardCircle, AtWalkingPaceTheKeysGiveNearlyFullLock) {
    Vehicle& tractor = Spawn("tractor0");
    const float at6 = CircleAt(tractor, 6.0f);
    EXPECT_LT(at6, 12.0f) << "a tractor turns on the spot at walking pace";
}

using KeyboardSteering = RunningGame;

TEST_F(KeyboardSteering, StandingStillTheWheelTurnsInOverAMoment) {
    VehicleController& adapter = *current().vehicleController;
    Input::FeedKey("D", true);
    Frame();
    EXPECT_LT(adapter.driverInput().steer, 0.2f) << "no snap to full lock";
    Step(0.5f);
    EXPECT_NEAR(adapter.driverInput().steer, 1.0f, 1e-3f) << "full lock standing";
    Input::FeedKey("D", false);
    Input::FeedKey("A", true);
    Frame();
    EXPECT_GT(adapter.driverInput().steer, 0.5f) << "the other key turns the wheel back over a moment too";
    Step(1.0f);
    EXPECT_NEAR(adapter.driverInput().steer, -1.0f, 1e-3f);
    Input::FeedKey("A", false);
    Step(0.5f);
    EXPECT_EQ(adapter.driverInput().steer, 0.0f) << "let go, the wheel comes back to the centre";
}

}  // namespace
}  // namespace furrow::testing
