// The field tools at work: what each does to the plants it meets, the seeder's field and crop
// question, the sprayer on fields it has nothing to do on, and a tool leaving its field.
#include <string>

#include "farming/implement_fixture.h"
#include "farming/plow.h"
#include "farming/seeder.h"
#include "farming/sprayer.h"
#include "platform/physics/character_joint.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"

namespace furrow::testing {
namespace {

class FieldToolsTest : public ImplementWorld {
protected:
    // A tractor in the field, towing the tool, with its field known.
    template <class T> T& WorkingIn(Farm& field, const std::string& tool, Vehicle*& tractor) {
        tractor = &SpawnVehicle("tractor0", InField(40.0f, 20.0f));
        Step(0.5f);
        T& machine = HitchBehind<T>(*tractor, tool);
        Step(0.5f);
        EXPECT_EQ(tractor->current_farm.get(), &field);
        return machine;
    }
    static Collider& ColliderOf(const Ref<GameObject>& model) { return *model->GetComponent<Collider>(); }
    static Collider& Volume(Farm& field) { return *field.GetComponent<Collider>(); }
};

// Ploughing turns standing wheat and any stubble under, leaves corn and sunflowers as stubble
// and oats standing, in that order of tags; the seeder clears stubble; a tool that is not
// working touches nothing.
TEST_F(FieldToolsTest, EachToolDoesToThePlantsItMeetsWhatItsTagsSay) {
    struct Case {
        const char* what;
        const char* tool;
        int crop;
        bool stubble;  // the plant was cut: the tool meets its stubble
        bool working;
        int stage;     // the plant's stage afterwards
    } cases[] = {
        {"plough, wheat", "plug0", 0, false, true, Plant::kNone},
        {"plough, corn", "plug0", 1, false, true, Plant::kCut},
        {"plough, sunflower", "plug0", 2, false, true, Plant::kCut},
        {"plough, oat", "plug0", 3, false, true, Plant::kBig},
        {"plough, corn stubble", "plug0", 1, true, true, Plant::kNone},
        {"plough not working, wheat", "plug0", 0, false, false, Plant::kBig},
        {"seeder, stubble", "semanatoare0", 0, true, true, Plant::kNone},
        {"seeder, wheat", "semanatoare0", 0, false, true, Plant::kBig},
        {"seeder not working, stubble", "semanatoare0", 0, true, false, Plant::kCut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshWorld();
        Farm& field = MakeField({.status = Farm::kReady, .seedType = c.crop, .stage = Plant::kBig});
        Vehicle& tractor = SpawnVehicle("tractor0", glm::vec3(-50, 0, 0));
        Frames(2);
        Trailer& tool = HitchBehind(tractor, c.tool);
        tractor.current_farm = &field;
        if (c.working) tractor.Work(true);
        ASSERT_EQ(tractor.working, c.working);
        Plant& plant = PlantAt(field, 5, 7);
        ASSERT_EQ(plant.stage, Plant::kBig);
        if (c.stubble) {
            plant.SetActivePlant(Plant::kCut);
            plant.SetPlantStage(Plant::kCut);
        }
        tool.OnTriggerEnter(ColliderOf(c.stubble ? plant.planta_taiata : plant.planta_mare));
        EXPECT_EQ(plant.stage, c.stage);
        EXPECT_EQ(plant.shownModel(), c.stage);
    }
}

// Entering a field counts for a seeder only when the player drives its tractor: then the field
// becomes the tractor's and, the crop not chosen yet, the crop question comes up.
TEST_F(FieldToolsTest, ASeederEnteringAFieldCountsOnlyForTheVehicleThePlayerDrives) {
    Farm& field = MakeField({.status = Farm::kPloughed});
    Vehicle& towing = SpawnVehicle("tractor0", glm::vec3(-50, 0, 0));
    Vehicle& other = SpawnVehicle("tractor1", glm::vec3(-80, 0, 0));
    Frames(2);
    Seeder& seeder = HitchBehind<Seeder>(towing, "semanatoare0");
    host_->driven = &other;
    seeder.OnTriggerEnter(Volume(field));
    EXPECT_EQ(towing.current_farm.get(), nullptr);
    EXPECT_EQ(host_->seedPanelShows, 0);

    host_->driven = &towing;
    seeder.OnTriggerEnter(Volume(field));
    EXPECT_EQ(towing.current_farm.get(), &field);
    EXPECT_EQ(host_->seedPanelShows, 1);
}

// With no crop chosen the seeder asks on its first working frame and sows nothing; from the
// next frame, the question showing, it sows.
TEST_F(FieldToolsTest, TheSeederAsksForTheCropFirstAndSowsFromTheNextFrame) {
    Farm& field = MakeField({.status = Farm::kPloughed});
    Vehicle* tractor = nullptr;
    WorkingIn<Seeder>(field, "semanatoare0", tractor);
    host_->seedPanelShows = 0;
    host_->seedPanel = false;
    tractor->Work(true);
    Frames(1);
    EXPECT_EQ(host_->seedPanelShows, 1);
    EXPECT_EQ(field.paintedPixels, 0);
    Frames(1);
    EXPECT_EQ(host_->seedPanelShows, 1);
    EXPECT_GT(field.paintedPixels, 0);
}

// The sprayer sprays wherever it works, but only a seeded field's spraying counts.
TEST_F(FieldToolsTest, TheSprayerSpraysOnAnyFieldButCountsOnlyOnASeededOne) {
    struct Case {
        int status;
        bool counts;
    } cases[] = {{Farm::kPloughed, false}, {Farm::kReady, false}, {Farm::kSeeded, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("status " + std::to_string(c.status));
        FreshWorld();
        Farm& field = MakeField({.status = c.status, .seedType = 0, .stage = 1});
        Vehicle* tractor = nullptr;
        Sprayer& sprayer = WorkingIn<Sprayer>(field, "sprayer0", tractor);
        const glm::ivec2 under = painter_->BrushCentre(field, sprayer.center_of_trailer->position());
        const glm::vec4 before = MaskAt(field, under.x, under.y);
        tractor->Work(true);
        Step(0.5f);
        for (const Ref<ParticleSystem>& jet : sprayer.spray_particles) EXPECT_TRUE(jet->isPlaying());
        EXPECT_EQ(field.Status(), c.status);
        EXPECT_EQ(field.paintedPixels > 0, c.counts);
        EXPECT_EQ(Is(MaskAt(field, under.x, under.y), before), !c.counts);
    }
}

// A plough working a field is lowered and turns the ground over; driven out of the field it
// stops painting and the tractor has its full top speed again, though work mode stays on.
TEST_F(FieldToolsTest, LeavingTheFieldEndsTheWorkThereThoughWorkModeStaysOn) {
    Farm& field = MakeField({.status = Farm::kNeedsPloughing});
    Vehicle& tractor = SpawnVehicle("tractor0", InField(40.0f, 64.0f));
    Step(0.5f);
    Plow& plough = HitchBehind<Plow>(tractor, "plug0");
    Step(0.5f);
    ASSERT_EQ(tractor.current_farm.get(), &field);
    tractor.Work(true);
    Throttle(tractor, 0.5f);
    Step(1.0f);
    EXPECT_TRUE(plough.lowered());
    EXPECT_EQ(plough.trailer_joint->highTwistLimit, plough.work_high_twist);
    EXPECT_GT(field.paintedPixels, 0);
    EXPECT_FLOAT_EQ(tractor.aids.maxSpeed, tractor.settings.init_maxSpeed * 0.5f);

    const float side = Farm::kNormalSide;
    for (int i = 0; i < 900 && plough.transform().position().z < Corner().z + side + 8.0f; ++i) Frame();
    ASSERT_GT(plough.transform().position().z, Corner().z + side + 4.0f) << "the plough left the field";
    EXPECT_EQ(tractor.current_farm.get(), nullptr);
    EXPECT_TRUE(tractor.working);
    const int painted = field.paintedPixels;
    Step(1.0f);
    EXPECT_EQ(field.paintedPixels, painted);
    EXPECT_FLOAT_EQ(tractor.aids.maxSpeed, tractor.settings.init_maxSpeed);

    tractor.Work(false);
    EXPECT_FALSE(plough.lowered());
    EXPECT_EQ(plough.trailer_joint->highTwistLimit, plough.high_twist);
}

// The dearer ploughs are wider: driven across a field by hand for the same time, each turns
// over more ground than the one before, so it needs fewer passes.
TEST_F(FieldToolsTest, EachLargerPloughTurnsOverMoreGroundInAPass) {
    int previous = 0;
    for (const char* model : {"plug0", "plug1", "plug2"}) {
        SCOPED_TRACE(model);
        FreshWorld();
        Farm& field = MakeField({.status = Farm::kNeedsPloughing});
        Vehicle& tractor = SpawnVehicle("tractor0", InField(40.0f, 10.0f));
        Step(0.5f);
        HitchBehind(tractor, model);
        Step(0.5f);
        tractor.Work(true);
        Throttle(tractor, 0.5f);
        Step(8.0f);
        EXPECT_GT(field.paintedPixels, previous * 5 / 4);
        previous = field.paintedPixels;
    }
}

}  // namespace
}  // namespace furrow::testing
