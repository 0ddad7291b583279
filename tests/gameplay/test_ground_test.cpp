// The vehicle test ground as a tester uses it: every machine that drives itself stands there,
// Tab goes round them, the state dump shows them, and U sends the one driven round the loop.
#include <regex>
#include <set>

#include "core/vehicle_catalogue.h"
#include "gameplay/test_ground.h"
#include "platform/app/state_dump.h"
#include "platform/input/input.h"
#include "platform/scene/scene_manager.h"
#include "support/game_test.h"
#include "vehicles/vehicle.h"
#include "vehicles/vehicle_controller.h"

namespace furrow::testing {
namespace {

// Each test starts from a freshly loaded test scene that has run for a second, with the ground
// object found and its first machine driven. The tests then act through key presses and read back
// the fleet index, the vehicles' speeds and positions, or the state dump. The driven vehicle is
// looked up anew at each call, so a test that needs the same machine after a switch keeps its own
// reference or pointer.
class TestGroundScene : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        NewWorld().sceneManager().LoadScene("VehicleTest");
        Step(1.0f);
        ground_ = TestGround::Find();
        ASSERT_NE(ground_, nullptr);
    }
    Vehicle& driven() { return *ground_->CurrentVehicle(); }
    TestGround* ground_ = nullptr;
};

TEST_F(TestGroundScene, EveryMachineThatDrivesItselfStandsThereAndTheDumpListsThem) {
    std::set<int> catalogue;
    for (const auto& entry : VehicleCatalogue::Entries()) {
        if (entry.selfPropelled) catalogue.insert(entry.id);
    }
    const DumpValue dump = StateDump::Build(*world_);
    const DumpValue& game = *dump.Get("game");
    ASSERT_NE(game.Get("vehicles"), nullptr);
    const std::string vehicles = game.Get("vehicles")->ToJson(0);
    std::set<int> dumped;
    // Captures the number after each veh_id key, allowing blanks around the colon and a minus
    // sign, so an invalid negative id would show up as a difference from the catalogue.
    const std::regex id(R"("veh_id"\s*:\s*(-?[0-9]+))");
    for (auto it = std::sregex_iterator(vehicles.begin(), vehicles.end(), id); it != std::sregex_iterator(); ++it) {
        dumped.insert(std::stoi((*it)[1].str()));
    }
    EXPECT_EQ(dumped, catalogue);
    // The set above swallows repeated ids, so a machine listed twice is noticed only by comparing
    // the list's length.
    EXPECT_EQ(game.Get("vehicles")->size(), catalogue.size()) << "each once";
    EXPECT_EQ(game.Get("currVehicle")->ToJson(0), "0");
}

TEST_F(TestGroundScene, TabGoesRoundTheMachinesAndOnlyTheOneDrivenIsAwake) {
    const size_t count = ground_->fleet.vehicles.size();
    Vehicle* first = &driven();
    for (size_t i = 1; i <= count; ++i) {
        Tap("Tab");
        // The index wraps at the end: with three machines, the presses give 1, 2 and then 0.
        EXPECT_EQ(ground_->fleet.currVehicle, static_cast<int>(i % count));
    }
    EXPECT_EQ(&driven(), first) << "round to the first again";

    // The key drives the one switched to, and the one left behind stays put.
    Tap("Tab");
    Vehicle& second = driven();
    Input::FeedKey("W", true);
    Step(3.0f);
    Input::FeedKey("W", false);
    EXPECT_GT(second.SpeedKmh(), 5.0f);
    EXPECT_LT(first->SpeedKmh(), 0.5f);
    // Low speed alone could mean a braked vehicle, so this also checks that the key never reached
    // the first machine's controller.
    EXPECT_EQ(first->vehicleController->driverInput().throttle, 0.0f);
}

TEST_F(TestGroundScene, UDrivesTheLoopAndUAgainStops) {
    Vehicle& tractor = driven();
    const glm::vec3 start = tractor.transform().position();
    Tap("U");
    EXPECT_TRUE(tractor.auto_driving);
    Step(5.0f);
    // Measured in a straight line from the start, not along the path, so the time stepped has to
    // be short enough that the vehicle is not already back round.
    EXPECT_GT(glm::distance(tractor.transform().position(), start), 10.0f) << "round the loop";
    Tap("U");
    EXPECT_FALSE(tractor.auto_driving);
}

}  // namespace
}  // namespace furrow::testing
