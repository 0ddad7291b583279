// The machine behind a vehicle: its lamps go with the vehicle's, its work ends with work
// mode, and the detach button reaches it.
#include "farming/trailer.h"
#include "platform/physics/rigidbody.h"
#include "support/vehicle_fixture.h"
#include "vehicles/vehicle_light.h"

namespace furrow::testing {
namespace {

// A tool that counts what its vehicle asks of it.
class CountingTool : public Trailer {
public:
    // The overrides don't call Trailer's own versions, so a call from the vehicle changes these
    // counts and nothing else on the tool.
    int stopActions = 0, detaches = 0;
    void StopAction() override { ++stopActions; }
    void Detach() override { ++detaches; }
};

class TowedMachineTest : public VehicleWorld {
protected:
    void SetUp() override {
        VehicleWorld::SetUp();
        v_ = &Spawn("tractor0");
        // A kinematic body isn't moved by gravity or forces, so the vehicle holds its pose while
        // its lamps are switched.
        v_->body()->isKinematic = true;
        GameObject* go = world_->CreateGameObject("Tool", nullptr);
        tool_ = go->AddComponent<CountingTool>();
        Trailer& t = *tool_;
        // The five lists are walked by address so that each gets one lamp. Lit() reads front(),
        // which is undefined on an empty list.
        for (std::vector<Ref<VehicleLight>>* lamps :
             {&t.stops, &t.rear_lights, &t.pozitii_spate, &t.blinkers_left, &t.blinkers_right}) {
            lamps->emplace_back(world_->CreateGameObject("Lamp", &go->transform())->AddComponent<VehicleLight>());
        }
        v_->trailer = tool_;
        Step(0.1f);
    }
    static bool Lit(const std::vector<Ref<VehicleLight>>& lamps) { return lamps.front()->isLit(); }
    Vehicle* v_ = nullptr;
    CountingTool* tool_ = nullptr;
};

TEST_F(TowedMachineTest, ItsLampsGoOnAndOffWithTheVehicles) {
    struct Case {
        const char* what;
        void (*act)(Vehicle&, bool);
        // A pointer to member names the list without a tool at hand; tool_->*c.lamps picks it from
        // the current tool.
        std::vector<Ref<VehicleLight>> Trailer::*lamps;
    } cases[] = {
        {"brake", [](Vehicle& v, bool on) { v.StopLights(on); }, &Trailer::stops},
        {"reversing", [](Vehicle& v, bool on) { v.RearLights(on); }, &Trailer::rear_lights},
        {"position", [](Vehicle& v, bool on) { v.Headlights(on ? 1 : 0); }, &Trailer::pozitii_spate},
        {"left signal", [](Vehicle& v, bool on) { v.Blinkers(-1, on); }, &Trailer::blinkers_left},
        {"right signal", [](Vehicle& v, bool on) { v.Blinkers(1, on); }, &Trailer::blinkers_right},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act(*v_, true);
        EXPECT_TRUE(Lit(tool_->*c.lamps));
        c.act(*v_, false);
        EXPECT_FALSE(Lit(tool_->*c.lamps));
    }
}

// The flag is set when the tool is already the trailer, so the vehicle has to respect it at the
// moment the lamps are switched.
TEST_F(TowedMachineTest, AHarvestingHeadersLampsAreLeftAlone) {
    tool_->isHeader = true;
    v_->StopLights(true);
    v_->Headlights(1);
    EXPECT_FALSE(Lit(tool_->stops));
    EXPECT_FALSE(Lit(tool_->pozitii_spate));
}

TEST_F(TowedMachineTest, EndingWorkStopsTheToolAndTheDetachButtonReachesIt) {
    // Work mode was never started here, yet ending it must still reach the tool, exactly once.
    v_->Work(false);
    EXPECT_EQ(tool_->stopActions, 1);
    v_->Detach();
    EXPECT_EQ(tool_->detaches, 1);
    // With no trailer both calls have to get by without a tool; the count stays at the 1 from the
    // first Work(false).
    v_->trailer = nullptr;
    v_->Work(false);
    v_->Detach();
    EXPECT_EQ(tool_->stopActions, 1) << "without a machine behind it nothing is called";
}

}  // namespace
}  // namespace furrow::testing
