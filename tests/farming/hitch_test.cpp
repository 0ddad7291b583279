// Hitching a towed machine: which vehicles may tow what, the touch of the hitch point, the
// joint the machine then follows on, unhitching, the wait before the same machine hitches
// again, one machine per vehicle, and the tutorial steps a hitch completes.
#include <string>
#include <vector>

#include "farming/implement_fixture.h"
#include "farming/sprayer.h"
#include "platform/physics/character_joint.h"
#include "platform/render/animator.h"
#include "platform/render/particle_system.h"
#include "platform/vehicle/drivetrain.h"
#include "vehicles/vehicle_light.h"

namespace furrow::testing {
namespace {

class HitchTest : public ImplementWorld {
protected:
    static float Distance(const glm::vec3& a, const glm::vec3& b) { return glm::length(a - b); }
    static glm::vec3 HitchPoint(const Vehicle& v) { return v.vehicle_attach->transform().position(); }
    static bool Parked(const Trailer& m) {
        return !m.hitched() && m.body()->isKinematic && m.foot->activeSelf() && m.info_plate->activeSelf();
    }
    // The machine's pitch relative to the vehicle, degrees; positive: its rear down.
    static float RearDrop(const Vehicle& v, const Trailer& m) {
        const glm::vec3 back = glm::inverse(v.transform().rotation()) * (m.transform().rotation() * glm::vec3(0, 0, -1));
        return glm::degrees(std::asin(-back.y));
    }
};

TEST_F(HitchTest, EachKindOfVehicleTowsOnlyTheMachinesMadeForIt) {
    const std::vector<std::string> vehicles = {"tractor0", "truck0", "pickup0", "combina0"};
    // A header, a tool, the trailer a pickup may tow, and another trailer.
    const std::vector<std::string> machines = {"wheat_small", "plug0", "remorca2", "remorca0"};
    const bool tows[4][4] = {
        {false, true, true, true},    // tractor: no header
        {true, true, true, true},     // truck: anything
        {true, false, true, false},   // pickup: headers and its own trailers
        {true, false, false, false},  // combine: only headers
    };
    for (size_t i = 0; i < vehicles.size(); ++i) {
        for (size_t j = 0; j < machines.size(); ++j) {
            SCOPED_TRACE(vehicles[i] + " with " + machines[j]);
            FreshWorld();
            Vehicle& v = SpawnVehicle(vehicles[i]);
            Frames(1);
            Trailer& m = PlaceBehind(v, machines[j]);
            EXPECT_EQ(m.HitchEye()->Hitch(v), tows[i][j]);
            Frames(2);
            EXPECT_EQ(v.trailer.get(), tows[i][j] ? &m : nullptr);
            EXPECT_EQ(m.hitched(), tows[i][j]);
            if (!tows[i][j]) {
                EXPECT_TRUE(Parked(m)) << "a machine the vehicle may not tow stays parked";
            }
        }
    }
}

// Backing the tractor's hitch point into the plough's eye hitches it: the plough is lifted on
// the joint and follows, held level for transport, its stand and sign put away; detaching sets
// it down where it is, parked again.
TEST_F(HitchTest, BackingIntoTheEyeHitchesAndTheMachineFollowsUntilItIsLetGo) {
    Vehicle& tractor = SpawnVehicle("tractor0");
    Trailer& plough = SpawnMachine("plug0", glm::vec3(0, 0, -4.0f));
    Step(1.0f);
    ASSERT_TRUE(Parked(plough));
    Adapter(tractor).GearReverse();
    Throttle(tractor, 0.3f);
    for (int i = 0; i < 600 && !plough.hitched(); ++i) Frame();
    Throttle(tractor, 0.0f);
    Brake(tractor, 1.0f);
    ASSERT_TRUE(plough.hitched()) << "the tractor stopped at z " << tractor.transform().position().z;
    EXPECT_EQ(tractor.trailer.get(), &plough);
    EXPECT_FALSE(plough.body()->isKinematic);
    EXPECT_FALSE(plough.foot->activeSelf());
    EXPECT_FALSE(plough.info_plate->activeSelf());
    EXPECT_EQ(host_->zoomOuts, 1) << "the view steps back for the driven vehicle's machine";
    Step(1.0f);
    ASSERT_TRUE(plough.trailer_joint && plough.trailer_joint->attached());

    Brake(tractor, 0.0f);
    Adapter(tractor).GearForward();
    Throttle(tractor, 0.6f);
    float worstGap = 0.0f, lowest = 10.0f;
    for (int i = 0; i < 300; ++i) {
        Frame();
        worstGap = std::max(worstGap, Distance(plough.HitchEyePosition(), HitchPoint(tractor)));
        lowest = std::min(lowest, plough.transform().position().y);
    }
    EXPECT_GT(tractor.transform().position().z, 10.0f) << "the tractor pulled away";
    EXPECT_LT(worstGap, 0.05f) << "the eye stays on the hitch point";
    EXPECT_GT(lowest, 0.1f) << "carried clear of the ground";
    EXPECT_NEAR(RearDrop(tractor, plough), 0.0f, 1.0f) << "held level for transport";

    Throttle(tractor, 0.0f);
    Brake(tractor, 1.0f);
    Step(2.0f);
    tractor.Detach();
    EXPECT_EQ(tractor.trailer.get(), nullptr);
    EXPECT_TRUE(Parked(plough));
    EXPECT_EQ(host_->zoomIns, 1);
    EXPECT_NEAR(plough.transform().position().y, 0.0f, 0.02f) << "set down on the ground";
    EXPECT_NEAR(plough.transform().eulerAngles().x, 0.0f, 0.01f);
    Frames(1);
    EXPECT_EQ(tractor.GetComponent<CharacterJoint>(), nullptr) << "the joint goes with the machine";
    const glm::vec3 left = plough.transform().position();
    Brake(tractor, 0.0f);
    Throttle(tractor, 0.6f);
    Step(2.0f);
    EXPECT_LT(Distance(plough.transform().position(), left), 1e-3f) << "a parked machine stays where it was let go";
}

// The weight of a mounted tool on its hitch; left in neutral, the tractor still stands where
// it stopped.
TEST_F(HitchTest, ATractorCarryingAMountedToolStandsStillInNeutral) {
    Vehicle& tractor = SpawnVehicle("tractor0");
    Step(0.5f);
    HitchBehind(tractor, "plug2");
    Step(2.0f);
    ASSERT_EQ(tractor.drivetrain()->gear, 1);
    const glm::vec3 stood = tractor.transform().position();
    Step(10.0f);
    EXPECT_LT(Distance(tractor.transform().position(), stood), 0.05f);
}

// A machine let go is not hitched again in the next two seconds, although the hitch point
// may still be in its eye; then it is.
TEST_F(HitchTest, AMachineLetGoHitchesAgainOnlyAfterTwoSeconds) {
    Vehicle& tractor = SpawnVehicle("tractor0");
    Step(0.5f);
    Trailer& plough = HitchBehind(tractor, "plug0");
    tractor.Detach();
    TrailerAttach& eye = *plough.HitchEye();
    Step(1.9f);
    EXPECT_FALSE(eye.Hitch(tractor)) << "1.9 s after";
    EXPECT_TRUE(Parked(plough));
    Step(0.2f);
    EXPECT_TRUE(eye.Hitch(tractor)) << "2.1 s after";
    EXPECT_EQ(tractor.trailer.get(), &plough);
}

// A vehicle tows one machine: the hitch point of a tractor towing a plough meeting a seeder's
// eye leaves the seeder parked.
TEST_F(HitchTest, AVehicleThatTowsRefusesASecondMachine) {
    Vehicle& tractor = SpawnVehicle("tractor0");
    Step(0.5f);
    Trailer& plough = HitchBehind(tractor, "plug0");
    Step(0.5f);
    Trailer& seeder = PlaceBehind(tractor, "semanatoare0");
    Step(1.0f);
    EXPECT_EQ(tractor.trailer.get(), &plough);
    EXPECT_TRUE(plough.hitched());
    EXPECT_TRUE(Parked(seeder));
    EXPECT_FALSE(seeder.HitchEye()->Hitch(tractor));
}

// Letting go of a tool at work ends the work first: the sprayer stops spraying, folds its boom
// and is raised, and auto drive stops, before the joint goes.
TEST_F(HitchTest, DetachingDuringWorkEndsWorkFirst) {
    Farm& field = MakeField({.status = Farm::kSeeded, .seedType = 0, .stage = 1});
    Vehicle& tractor = SpawnVehicle("tractor0", InField(40.0f, 20.0f));
    Step(0.5f);
    Sprayer& sprayer = HitchBehind<Sprayer>(tractor, "sprayer0");
    Step(0.5f);
    ASSERT_EQ(tractor.current_farm.get(), &field);
    tractor.Work(true);
    tractor.AutoDrive();
    Step(0.3f);
    ASSERT_TRUE(tractor.working && tractor.auto_driving && sprayer.lowered());
    ASSERT_TRUE(sprayer.spray_particles.front()->isPlaying());

    tractor.Detach();
    EXPECT_FALSE(tractor.working);
    EXPECT_FALSE(tractor.auto_driving);
    EXPECT_FALSE(sprayer.lowered());
    for (const Ref<ParticleSystem>& jet : sprayer.spray_particles) EXPECT_FALSE(jet->isPlaying());
    EXPECT_EQ(sprayer.animator->currentState(), "close");
    EXPECT_TRUE(Parked(sprayer));
}

// A cargo trailer rolls behind on its own wheels, swinging on its joint through a turn; its
// lamps light with the tractor's and its wheels turn, while a parked trailer's stand still.
TEST_F(HitchTest, ACargoTrailerRollsBehindOnItsWheelsWithTheTractorsLamps) {
    Vehicle& tractor = SpawnVehicle("tractor0");
    Trailer& parked = SpawnMachine("remorca0", glm::vec3(20, 0, 0));
    Step(0.5f);
    Trailer& trailer = HitchBehind(tractor, "remorca0");
    const glm::quat wheelAtRest = trailer.rotable_wheels_L.front()->localRotation();
    const glm::quat parkedWheel = parked.rotable_wheels_L.front()->localRotation();
    tractor.StopLights(true);
    EXPECT_TRUE(trailer.stops.front()->isLit());
    tractor.StopLights(false);
    EXPECT_FALSE(trailer.stops.front()->isLit());

    Throttle(tractor, 0.5f);
    Step(4.0f);
    Adapter(tractor).ChangeDriverInput([](DriverInput& in) { in.steer = 1.0f; });
    float widest = 0.0f;
    for (int i = 0; i < 240; ++i) {
        Frame();
        const float relative = Transform::QuatToEuler(glm::inverse(tractor.transform().rotation()) * trailer.transform().rotation()).y;
        widest = std::max(widest, std::abs(relative > 180.0f ? relative - 360.0f : relative));
    }
    EXPECT_GT(widest, 10.0f) << "it swings behind the turning tractor";
    EXPECT_LT(widest, 71.0f) << "within its swing limit";
    EXPECT_LT(Distance(trailer.HitchEyePosition(), HitchPoint(tractor)), 0.05f);
    EXPECT_GT(trailer.transform().position().y, -0.05f) << "on its wheels, not through the ground";
    EXPECT_GT(glm::angle(trailer.rotable_wheels_L.front()->localRotation() * glm::inverse(wheelAtRest)), 0.01f);
    EXPECT_LT(glm::angle(parked.rotable_wheels_L.front()->localRotation() * glm::inverse(parkedWheel)), 1e-6f);
}

// The hitches the tutorial waits for, each moving it on by one; any other leaves it.
TEST_F(HitchTest, HitchingTheTutorialsMachineMovesTheTutorialOn) {
    struct Case {
        int step;
        const char* vehicle;
        const char* machine;
        int after;
    } cases[] = {
        {1, "tractor0", "plug0", 2},
        {4, "tractor0", "semanatoare0", 5},
        {7, "combina0", "wheat_small", 8},
        {9, "tractor0", "remorca0", 10},
        {4, "tractor0", "plug0", 4},
        {1, "tractor0", "plug1", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.machine) + " at step " + std::to_string(c.step));
        FreshWorld();
        Level::SetTutorial(c.step);
        Vehicle& v = SpawnVehicle(c.vehicle);
        Frames(1);
        HitchBehind(v, c.machine);
        EXPECT_EQ(Level::GetTutorial(), c.after);
    }
}

}  // namespace
}  // namespace furrow::testing
