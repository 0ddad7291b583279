// What a vehicle throws into the air, step by step as the ground, the speed and the work
// change: tyre spray only where it is wet, the tool's dust only while working wet ground,
// and exhaust smoke above the engine speed its kind smokes at.
#include "platform/render/particle_system.h"
#include "support/vehicle_fixture.h"
#include "vehicles/vehicle_effects.h"

namespace furrow::testing {
namespace {

class VehicleEffectsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        NewWorld();
        for (const char* wheel : {"SprayL", "SprayR"}) effects_.wheels_smoke.emplace_back(System(wheel));
        effects_.smoke_system = System("Exhaust");
        tool_ = world_->CreateGameObject("Tool")->AddComponent<ToolBehind>();
    }
    // As the models have them: still until the vehicle plays them.
    ParticleSystem* System(const char* name) {
        auto* p = world_->CreateGameObject(name)->AddComponent<ParticleSystem>();
        p->Stop();
        return p;
    }
    bool Spraying() const {
        for (const Ref<ParticleSystem>& p : effects_.wheels_smoke) {
            if (!p->isPlaying()) return false;
        }
        return true;
    }
    VehicleEffects effects_;
    ToolBehind* tool_ = nullptr;
};

TEST_F(VehicleEffectsTest, SprayAndDustFollowTheGroundTheSpeedAndTheWork) {
    struct Step {
        const char* what;
        float kmh;
        bool wet, working;
        bool spray, dust;
    } steps[] = {
        {"dry and fast", 30, false, false, false, false},
        {"wet and fast", 30, true, false, true, false},
        {"wet and slow", 8, true, false, false, false},
        {"working wet ground", 8, true, true, false, true},
        {"working on dry ground: the dust is left as it is", 8, false, true, false, true},
        {"working wet ground at walking pace", 3, true, true, false, false},
        {"working wet ground fast", 20, true, true, true, true},
        {"out of the rain, still working", 20, false, true, false, true},
        {"work ended on dry ground", 20, false, false, false, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        effects_.TyreSprayAndDust(s.kmh, s.wet, s.working, tool_);
        EXPECT_EQ(Spraying(), s.spray);
        EXPECT_EQ(effects_.smoking_tyres, s.spray);
        EXPECT_EQ(tool_->dust, s.dust);
    }
}

TEST_F(VehicleEffectsTest, ExhaustSmokesFromLowerRevsOnASmokyEngine) {
    for (bool smokey : {false, true}) {
        SCOPED_TRACE(smokey ? "smoky" : "clean");
        VehicleEffects e;
        e.smoke_system = System("Exhaust");
        e.Create(smokey);
        e.ExhaustSmoke(1200.0f);
        EXPECT_EQ(e.smoke_system->isPlaying(), smokey);
        e.ExhaustSmoke(1700.0f);
        EXPECT_TRUE(e.smoke_system->isPlaying());
        e.ExhaustSmoke(900.0f);
        EXPECT_FALSE(e.smoke_system->isPlaying());
    }
}

}  // namespace
}  // namespace furrow::testing
