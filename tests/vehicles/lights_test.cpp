// Headlights, flasher, brake and reversing lamps, turn signals and hazards on a real model.
#include "platform/audio/audio_source.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "support/vehicle_fixture.h"
#include "vehicles/lamps_and_signals.h"
#include "vehicles/vehicle_light.h"

namespace furrow::testing {
namespace {

// An empty list is not lit, so a model that lacks the lamps fails a Lit check instead of passing
// it by default. Lit and Dark are not opposites: a list with some lamps on is neither.
bool Lit(const std::vector<Ref<VehicleLight>>& lamps) {
    bool all = !lamps.empty();
    for (const auto& l : lamps) all = all && l->isLit();
    return all;
}
// True for an empty list, unlike Lit.
bool Dark(const std::vector<Ref<VehicleLight>>& lamps) {
    for (const auto& l : lamps) {
        if (l->isLit()) return false;
    }
    return true;
}

// Runs each test on a freshly spawned tractor whose heading is set by TurnTo. The body is
// kinematic so that physics does not turn it away from that heading between steps.
class LightsTest : public VehicleWorld {
protected:
    void SetUp() override {
        VehicleWorld::SetUp();
        v_ = &Spawn("tractor0");
        v_->body()->isKinematic = true;  // turned by hand below
        Step(0.1f);
    }
    void TurnTo(float yaw) { v_->transform().SetEulerAngles(glm::vec3(0, yaw, 0)); }
    // Needs a model with a projection light that carries a Light component; both are dereferenced
    // unchecked.
    Light& Projector() { return *v_->lamps.projection_light->GetComponent<Light>(); }
    // The angle is relative to the parent, so the vehicle's own heading does not enter into it. In
    // these tests a larger pitch goes with a shorter reach: 8 degrees with 48, 3 degrees with 115.
    float ProjectorPitch() { return v_->lamps.projection_light->transform().localEulerAngles().x; }
    Vehicle* v_ = nullptr;
};

TEST_F(LightsTest, AllLampsAreOffBeforeTheFirstFrame) {
    EXPECT_EQ(v_->headlight_phase, 0);
    for (auto* list : {&v_->lamps.low_beam, &v_->lamps.high_beam, &v_->lamps.stops, &v_->lamps.rear_lights, &v_->lamps.blinkers_left, &v_->lamps.blinkers_right}) {
        EXPECT_TRUE(Dark(*list));
    }
    EXPECT_FALSE(v_->lamps.projection_light->activeSelf());
}

TEST_F(LightsTest, HeadlightPhases) {
    // Phases are applied in order, because the result depends on the path as well as on the last
    // phase. Pitch and reach are compared just when the projector is on, so those in the row
    // ending in 0 are not checked.
    struct Case {
        std::vector<int> phases;
        bool low, high, projector;
        float pitch, reach;
    } cases[] = {
        {{1}, true, false, true, 8, 48},
        {{2}, false, true, true, 3, 115},     // straight to high: only the high beam
        {{1, 2}, true, true, true, 3, 115},   // through low: the low beam stays lit
        {{1, 2, 0}, false, false, false, 3, 115},
        {{1, 7}, true, false, true, 8, 48},   // an unknown phase changes no lamp
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "last phase " << c.phases.back());
        // The cases share one vehicle, so each starts from off; otherwise a low beam left lit by
        // one would carry into the next.
        v_->Headlights(0);
        for (int p : c.phases) v_->Headlights(p);
        // The phase is stored even when it is unknown: after 1 and then 7 it reads 7, while the
        // lamps stay as phase 1 left them.
        EXPECT_EQ(v_->headlight_phase, c.phases.back());
        EXPECT_EQ(Lit(v_->lamps.low_beam), c.low);
        EXPECT_EQ(Lit(v_->lamps.high_beam), c.high);
        EXPECT_EQ(v_->lamps.projection_light->activeSelf(), c.projector);
        if (c.projector) {
            EXPECT_NEAR(ProjectorPitch(), c.pitch, 1e-3f);
            EXPECT_FLOAT_EQ(Projector().farDistance, c.reach);
        }
    }
}

TEST_F(LightsTest, SwitchCyclesOffLowHigh) {
    EXPECT_EQ(v_->HeadlightSwitch(), 1);
    EXPECT_EQ(v_->HeadlightSwitch(), 2);
    EXPECT_EQ(v_->HeadlightSwitch(), 0);
    EXPECT_TRUE(Dark(v_->lamps.low_beam));
}

TEST_F(LightsTest, FlasherInHighBeamLowersTheConeAndLeavesTheLowBeamLit) {
    // Going straight to high leaves the low beam dark, so it is the flasher that lights it below.
    // Letting go raises the cone again but does not put the low beam out.
    v_->Headlights(2);
    v_->Blitz(true);
    EXPECT_NEAR(ProjectorPitch(), 8.0f, 1e-3f);
    EXPECT_FLOAT_EQ(Projector().farDistance, 48.0f);
    EXPECT_TRUE(Lit(v_->lamps.low_beam));
    v_->Blitz(false);
    EXPECT_EQ(v_->headlight_phase, 2);
    EXPECT_NEAR(ProjectorPitch(), 3.0f, 1e-3f);
    EXPECT_TRUE(Lit(v_->lamps.low_beam));

    v_->Headlights(0);
    v_->Blitz(true);  // from off: a high-beam flash
    EXPECT_TRUE(v_->lamps.projection_light->activeSelf());
    EXPECT_TRUE(Lit(v_->lamps.high_beam));
    v_->Blitz(false);
    EXPECT_FALSE(v_->lamps.projection_light->activeSelf());
}

// The lamps follow the brake when the world steps, hence a frame after each change. The two brake
// levels lie on either side of the switching point: 0.1 lights the lamps and 0.04 does not.
TEST_F(LightsTest, BrakeLampsFollowTheBrakeAndCancelCruise) {
    v_->aids.cruiseControl = true;
    v_->aids.cruise_speed = 10.0f;
    Brake(*v_, 0.1f);  // engine braking level already counts
    Step(1.0f / 60.0f);
    EXPECT_TRUE(v_->lamps.brakelights);
    EXPECT_TRUE(Lit(v_->lamps.stops));
    EXPECT_FALSE(v_->aids.cruiseControl);
    EXPECT_EQ(v_->aids.cruise_speed, 0.0f);
    Brake(*v_, 0.04f);
    Step(1.0f / 60.0f);
    EXPECT_TRUE(Dark(v_->lamps.stops));
}

TEST_F(LightsTest, ReversingLampsOnlyInReverse) {
    // Gear 0 is reverse. It comes both first and last, so the lamps are seen going out and coming
    // on again.
    for (int gear : {0, 1, 2, 0}) {
        v_->drivetrain()->gear = gear;
        // The wanted gear is set along with the actual one, so there is no pending change to move
        // the gearbox during the step.
        Adapter(*v_).gear_to_change = gear;
        Adapter(*v_).settings.realmode = true;  // hold the gear while the world steps
        Step(1.0f / 60.0f);
        EXPECT_EQ(v_->lamps.rearlights, gear == 0) << "gear " << gear;
        EXPECT_EQ(Lit(v_->lamps.rear_lights), gear == 0) << "gear " << gear;
    }
}

TEST_F(LightsTest, TurnSignalFlashesDarkThenLit) {
    v_->TurnSignals(-1);
    // Starts the flash cycle at the present time, so the checks fall at known points in it: 0.5 s
    // is within the dark part and 0.75 s is past its end at 0.65 s.
    v_->lamps.last_update_blinkers = Time::time;
    Step(0.5f);
    EXPECT_TRUE(Dark(v_->lamps.blinkers_left)) << "dark for the first 0.65 s of the cycle";
    Step(0.25f);
    EXPECT_TRUE(Lit(v_->lamps.blinkers_left));
    EXPECT_TRUE(Dark(v_->lamps.blinkers_right));
    EXPECT_TRUE(v_->lamps.sound_blink->isPlaying());
}

TEST_F(LightsTest, ChangingSidesDarkensTheOtherSideAtOnce) {
    v_->TurnSignals(1);
    // Waits until the right side is really lit, so that the Dark check after the change of side
    // proves something. The 1.5 s limit leaves room for the dark part of a cycle.
    ASSERT_TRUE(StepUntil([&] { return Lit(v_->lamps.blinkers_right); }, 1.5f));
    v_->TurnSignals(-1);
    // There is no Step in between: TurnSignals itself must put out the lamps of the side it
    // leaves.
    EXPECT_TRUE(Dark(v_->lamps.blinkers_right));
    EXPECT_TRUE(v_->leftBlinkers);
    EXPECT_FALSE(v_->rightBlinkers);
    EXPECT_TRUE(StepUntil([&] { return Lit(v_->lamps.blinkers_left); }, 1.5f));
    EXPECT_TRUE(Dark(v_->lamps.blinkers_right));
}

TEST_F(LightsTest, SignalCancelsAfterTheTurn) {
    // The heading is set before the signal, since the turn is measured from the heading at which
    // the signal was switched on. Starting at 350 makes the turn pass through 360, so the
    // difference must be taken across the wrap.
    TurnTo(350.0f);
    v_->TurnSignals(1);
    // Turn right through 90 degrees at 30 degrees per second.
    double passed75 = -1.0;
    // Half a degree per frame reaches 90 at frame 180, and the heading then holds. The loop stops
    // as soon as the signal cancels, which leaves Time::time at that moment; the limit of 300
    // frames ends it if the signal never does.
    for (int i = 1; i <= 300 && v_->rightBlinkers; ++i) {
        const float yaw = std::fmod(350.0f + std::min(90.0f, i * 0.5f), 360.0f);
        TurnTo(yaw);
        Step(1.0f / 60.0f);
        if (passed75 < 0 && i * 0.5f > 75.0f) passed75 = Time::time;
    }
    ASSERT_GT(passed75, 0.0);
    EXPECT_FALSE(v_->rightBlinkers);
    // The 75 degree mark is passed at frame 151 (75.5 degrees), and the signal is expected to go
    // out 0.8 s, about 48 frames, later. The tolerance covers a few frames either way.
    EXPECT_NEAR(Time::time - passed75, 0.8, 0.06);
    EXPECT_TRUE(Dark(v_->lamps.blinkers_right));
}

TEST_F(LightsTest, SignalSetWhileDrivingStraightStaysOn) {
    v_->TurnSignals(-1);
    TurnTo(40.0f);  // a bend, not a turn
    // Far longer than the 0.8 s a completed turn needs to cancel, so a signal that was going to
    // end would have ended by now.
    Step(5.0f);
    EXPECT_TRUE(v_->leftBlinkers);
}

TEST_F(LightsTest, HazardsFlashBothSidesAndEndWithATurnSignal) {
    v_->TurnSignals(-1);
    v_->Hazards();
    EXPECT_TRUE(v_->lamps.hazards);
    EXPECT_FALSE(v_->leftBlinkers) << "hazards end the turn signal";
    // Waiting on the left side and then checking the right in the same frame shows that the two
    // sides flash together, both coming on and going out.
    ASSERT_TRUE(StepUntil([&] { return Lit(v_->lamps.blinkers_left); }, 1.5f));
    EXPECT_TRUE(Lit(v_->lamps.blinkers_right));
    ASSERT_TRUE(StepUntil([&] { return Dark(v_->lamps.blinkers_left); }, 1.5f));
    EXPECT_TRUE(Dark(v_->lamps.blinkers_right));

    v_->TurnSignals(1);
    EXPECT_FALSE(v_->lamps.hazards);
    EXPECT_TRUE(v_->lamps.sound_blink->isPlaying()) << "the turn signal ticks on";
    v_->TurnSignals(0);
    EXPECT_FALSE(v_->lamps.sound_blink->isPlaying());
}

// A model may leave out any lamp, the cone and the sounds, and may tow nothing: the switches,
// the brake and reversing lamps and the signals still keep their state.
TEST(LampsAndSignalsWithoutLamps, SwitchesAndSignalsStillWork) {
    LampsAndSignals l;
    l.Headlights(2, nullptr);
    l.Blitz(true, nullptr);
    l.Blitz(false, nullptr);
    EXPECT_EQ(l.headlight_phase, 2);
    // The return value marks the moment the brake lamps come on, not that they are on, so the same
    // call repeated gives false.
    EXPECT_TRUE(l.FollowBrakeAndGear(1.0f, true, nullptr)) << "the brake lamps came on";
    EXPECT_FALSE(l.FollowBrakeAndGear(1.0f, true, nullptr)) << "and are on: cruise control is ended once";
    EXPECT_TRUE(l.brakelights && l.rearlights);
    l.TurnSignals(-1, 10.0f, nullptr);
    l.FlashSignals(0.0, 100.0f, nullptr);  // the heading has turned 90 degrees
    // The turn was noticed at time 0.0, with the heading 100 against 10 at the start, and this
    // call comes at 1.0, after the delay. Without the FlashSignals call first there would be no
    // turn to cancel on.
    l.CancelTurnSignal(1.0, nullptr);
    EXPECT_FALSE(l.leftBlinkers) << "the signal cancels after the turn";
    l.Hazards(nullptr);
    // Nothing is asserted about the horn; getting past the call without a sound is the check.
    l.Horn(true);
    EXPECT_TRUE(l.hazards);
}

// A lamp whose mesh has two material slots (two renderers on its object): a plain lamp swaps
// the first, a two-slot lamp both, a halo lamp neither (only its flare shows).
TEST_F(LightsTest, ALampSwapsTheMaterialsOfItsSlots) {
    struct Case {
        const char* kind;
        bool doubleMat, halo;
        bool firstSwaps, secondSwaps;
    };
    const Case cases[] = {
        {"plain", false, false, true, false},
        {"two slots", true, false, true, true},
        {"halo", false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        GameObject* lamp = world_->CreateGameObject(c.kind);
        // The order matters: the renderer added first is the first material slot and the next one
        // the second.
        auto* glass = lamp->AddComponent<MeshRenderer>();
        auto* rim = lamp->AddComponent<MeshRenderer>();
        GameObject* flare = world_->CreateGameObject("Flare", &lamp->transform());
        auto* light = lamp->AddComponent<VehicleLight>();
        light->doubleMat = c.doubleMat;
        light->halo = c.halo;
        light->has_flares = true;
        light->flares = {flare};
        // Gives the lit material an emission of its own, so a swap shows up in the comparison.
        light->matOn.emission = glm::vec3(1.0f, 0.8f, 0.5f);
        const glm::vec3 unlit = light->matOff.emission;
        light->TurnLight(true);
        // A slot that does not swap is expected to match the unlit emission as well, since its
        // renderer still has the material it was created with.
        EXPECT_EQ(glass->material.emission, c.firstSwaps ? light->matOn.emission : unlit);
        EXPECT_EQ(rim->material.emission, c.secondSwaps ? light->matOn.emission : unlit);
        EXPECT_TRUE(flare->activeSelf());
        light->TurnLight(false);
        EXPECT_EQ(glass->material.emission, unlit);
        EXPECT_EQ(rim->material.emission, unlit);
        EXPECT_FALSE(flare->activeSelf());
    }
}

}  // namespace
}  // namespace furrow::testing
