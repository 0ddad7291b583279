// The hitch by key: which machine the hint offers, and only when the vehicle all but stands
// with its hitch point in reach of a machine it may tow.
#include <string>
#include <vector>

#include "farming/trailer.h"
#include "farming/trailer_attach.h"
#include "gameplay/hitch_assist.h"
#include "platform/content/prefab.h"
#include "support/vehicle_fixture.h"

namespace furrow::testing {
namespace {

class HitchAssistTest : public VehicleWorld {
protected:
    // A parked machine turned like the vehicle, its hitch eye `gap` metres behind the hitch point.
    Trailer& MachineBehind(Vehicle& v, const std::string& model, float gap) {
        GameObject* go = Resources::Load("Vehicles/" + model)->Instantiate(*world_, glm::vec3(0), v.transform().rotation());
        Trailer& m = *go->GetComponent<Trailer>();
        const glm::vec3 eye = m.HitchEyePosition() - m.transform().position();
        const glm::vec3 hitch = v.vehicle_attach->transform().position() - v.transform().forward() * gap;
        m.transform().SetPosition(hitch - eye);
        machines_.emplace_back(&m);
        return m;
    }
    std::vector<Ref<Trailer>> machines_;
};

TEST_F(HitchAssistTest, TheHintOffersTheMachineInReachOfAStandingVehicleThatMayTowIt) {
    struct Case {
        const char* what;
        const char* machine;
        float gap;    // metres from the hitch point to the eye
        float speed;  // km/h
        bool offered;
    } cases[] = {
        {"in reach, standing", "plug0", 1.4f, 0.0f, true},
        {"out of reach", "plug0", 1.6f, 0.0f, false},
        {"creeping", "semanatoare0", 1.0f, 2.9f, true},
        {"too fast", "semanatoare0", 1.0f, 3.1f, false},
        {"a header, which a tractor does not tow", "wheat_small", 1.0f, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewWorld();
        machines_.clear();
        Vehicle& tractor = Spawn("tractor0");
        Step(0.5f);
        Trailer& machine = MachineBehind(tractor, c.machine, c.gap);
        tractor.vehicleController->vehicleSpeed_Km = c.speed;
        HitchAssist assist;
        assist.Refresh(&tractor, machines_);
        EXPECT_EQ(assist.inReach.get(), c.offered ? machine.HitchEye() : nullptr);
        EXPECT_EQ(assist.Hitch(&tractor), c.offered);
        EXPECT_EQ(tractor.trailer.get(), c.offered ? &machine : nullptr);
    }
}

// A vehicle that tows is offered nothing more, and nobody on foot is offered anything.
TEST_F(HitchAssistTest, NothingIsOfferedToAVehicleThatTowsOrToADriverOnFoot) {
    Vehicle& tractor = Spawn("tractor0");
    Step(0.5f);
    Trailer& plough = MachineBehind(tractor, "plug0", 0.5f);
    HitchAssist assist;
    assist.Refresh(nullptr, machines_);
    EXPECT_FALSE(assist.inReach);
    assist.Refresh(&tractor, machines_);
    ASSERT_TRUE(assist.Hitch(&tractor));
    ASSERT_EQ(tractor.trailer.get(), &plough);
    MachineBehind(tractor, "semanatoare0", 1.0f);
    assist.Refresh(&tractor, machines_);
    EXPECT_FALSE(assist.inReach);
    EXPECT_FALSE(assist.Hitch(&tractor));
}

}  // namespace
}  // namespace furrow::testing
