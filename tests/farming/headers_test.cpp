// The harvesting headers at work on a combine: which crops each cuts, what a touched plant
// does to the tank and to the plant, the wheat header's reel, and the combine's unloading pipe.
#include <string>

#include "farming/corn_header.h"
#include "farming/implement_fixture.h"
#include "farming/wheat_header.h"
#include "platform/physics/collider.h"
#include "platform/render/animator.h"
#include "platform/render/particle_system.h"

namespace furrow::testing {
namespace {

class HeadersTest : public ImplementWorld {
protected:
    // A combine beside a ripe field of the crop, with the header hitched and the field known.
    HarvestHeader& OnCombine(const std::string& header, int crop, bool working = true) {
        field_ = &MakeField({.status = Farm::kReady, .seedType = crop, .stage = Plant::kBig});
        combine_ = &SpawnVehicle("combina0", glm::vec3(-50, 0, 0));
        Frames(2);
        HarvestHeader& h = HitchBehind<HarvestHeader>(*combine_, header);
        combine_->current_farm = field_;
        if (working) combine_->Work(true);
        EXPECT_EQ(combine_->working, working);
        return h;
    }
    Plant& PlantHere() { return PlantAt(*field_, 5, 7); }
    static Collider& ColliderOf(const Ref<GameObject>& model) { return *model->GetComponent<Collider>(); }
    static void Cut(Plant& plant) {
        plant.SetActivePlant(Plant::kCut);
        plant.SetPlantStage(Plant::kCut);
    }

    Farm* field_ = nullptr;
    Vehicle* combine_ = nullptr;
};

// The wheat header cuts wheat and oats, the corn header corn and sunflowers: a cut plant is
// stubble at stage 4 and one unit in the tank; any other crop stands and adds nothing.
TEST_F(HeadersTest, EachHeaderCutsOnlyItsOwnCrops) {
    struct Case {
        const char* header;
        int crop;
        bool cuts;
    } cases[] = {
        {"wheat_small", 0, true},  {"wheat_small", 1, false}, {"wheat_small", 2, false}, {"wheat_small", 3, true},
        {"corn_small", 0, false},  {"corn_small", 1, true},   {"corn_small", 2, true},   {"corn_small", 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.header) + " on crop " + std::to_string(c.crop));
        FreshWorld();
        HarvestHeader& header = OnCombine(c.header, c.crop);
        Plant& plant = PlantHere();
        header.OnTriggerEnter(ColliderOf(plant.planta_mare));
        EXPECT_EQ(plant.stage, c.cuts ? Plant::kCut : Plant::kBig);
        EXPECT_EQ(plant.shownModel(), plant.stage);
        EXPECT_FLOAT_EQ(combine_->combine_harvest_progress, c.cuts ? 1.0f : 0.0f);
        if (c.cuts) {
            EXPECT_EQ(header.plant.get(), &plant);
            EXPECT_EQ(combine_->grainTank.harvested_plant_type, c.crop) << "the tank holds the crop cut";
        }
    }
}

// What one touched wheat plant does to the tank and to the plant: the unit that fills the
// tank leaves its plant standing; a full tank, stubble, a combine that is not working and a
// parked header take nothing.
TEST_F(HeadersTest, ATouchedPlantAddsOneUnitOnlyWhileTheTankHasRoom) {
    struct Case {
        const char* what;
        float tankBefore;
        bool working;
        bool alreadyCut;
        bool parked;
        float tankAfter;
        int stageAfter;
    } cases[] = {
        {"room in the tank", 150, true, false, false, 151, Plant::kCut},
        {"the last unit", 199, true, false, false, 200, Plant::kBig},
        {"a full tank", 200, true, false, false, 200, Plant::kBig},
        {"stubble passed again", 10, true, true, false, 10, Plant::kCut},
        {"work mode off", 10, false, false, false, 10, Plant::kBig},
        {"parked header", 10, true, false, true, 10, Plant::kBig},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshWorld();
        HarvestHeader& header = OnCombine("wheat_small", 0, c.working);
        combine_->combine_harvest_progress = c.tankBefore;
        Plant& plant = PlantHere();
        if (c.alreadyCut) Cut(plant);
        if (c.parked) header.Detach();
        header.OnTriggerEnter(ColliderOf(c.alreadyCut ? plant.planta_taiata : plant.planta_mare));
        EXPECT_FLOAT_EQ(combine_->combine_harvest_progress, c.tankAfter);
        EXPECT_EQ(plant.stage, c.stageAfter);
        EXPECT_EQ(plant.shownModel(), c.stageAfter);
    }
}

// The cut that fills the tank ends the work on the next frame; the field still counts only
// the plants that were cut.
TEST_F(HeadersTest, TheUnitThatFillsTheTankEndsTheWorkOnTheNextFrame) {
    HarvestHeader& header = OnCombine("wheat_small", 0);
    combine_->combine_harvest_progress = 198;
    header.OnTriggerEnter(ColliderOf(PlantAt(*field_, 1, 1).planta_mare));
    header.OnTriggerEnter(ColliderOf(PlantAt(*field_, 1, 2).planta_mare));
    EXPECT_TRUE(combine_->working);
    Frames(1);
    EXPECT_FALSE(combine_->working);
    EXPECT_FLOAT_EQ(combine_->GetCombineProgress(), 1.0f);
    EXPECT_EQ(field_->CutPlantCount(), 1);
}

// The reel turns at 150 degrees a second about its axle while the combine works, the way that
// sweeps the crop onto the knife, and stands still otherwise; the header's map icon follows it at the icons' height.
TEST_F(HeadersTest, TheReelTurnsOnlyWhileTheCombineWorks) {
    auto& header = dynamic_cast<WheatHeader&>(OnCombine("wheat_small", 0, false));
    ASSERT_TRUE(header.spiner);
    Transform& reel = *header.spiner;
    const auto turnIn = [&](float seconds) {
        const glm::quat before = reel.localRotation();
        Step(seconds);
        return glm::degrees(glm::angle(glm::inverse(before) * reel.localRotation()));
    };
    EXPECT_NEAR(turnIn(0.5f), 0.0f, 0.01f) << "hitched, not working";
    combine_->Work(true);
    ASSERT_TRUE(combine_->working);
    // The reel's top, a metre up from its axle.
    const glm::vec3 topLocal = reel.InverseTransformDirection(glm::vec3(0, 1, 0));
    const glm::vec3 topBefore = reel.TransformPoint(topLocal);
    EXPECT_NEAR(turnIn(0.5f), 75.0f, 2.0f) << "working";
    EXPECT_GT(glm::dot(reel.TransformPoint(topLocal) - topBefore, header.transform().forward()), 0.3f)
        << "the bats go forwards over the top and come down in front, sweeping the crop back onto the knife";
    combine_->Work(false);
    EXPECT_NEAR(turnIn(0.5f), 0.0f, 0.01f) << "work ended";

    ASSERT_TRUE(header.icon_minimap_instance);
    const glm::vec3 icon = header.icon_minimap_instance->transform().position();
    EXPECT_FLOAT_EQ(icon.y, Trailer::kIconHeight);
    EXPECT_NEAR(icon.x, header.transform().position().x, 0.01f);
    EXPECT_NEAR(icon.z, header.transform().position().z, 0.01f);
}

// Unloading swings the combine's pipe out and lets the grain flow; stopping brings it back.
TEST_F(HeadersTest, UnloadingSwingsThePipeOutWithTheGrainAndBack) {
    Vehicle& combine = SpawnVehicle("combina0", glm::vec3(-50, 0, 0));
    Frames(2);
    Animator& pipe = *combine.grainTank.animator_unload_combine;
    ParticleSystem& grain = *combine.grainTank.unload_particles;
    EXPECT_FALSE(grain.isPlaying());
    const glm::quat rest = pipe.transform().localRotation();
    const auto swing = [&] { return glm::degrees(glm::angle(glm::inverse(rest) * pipe.transform().localRotation())); };
    combine.UnloadCombine(true);
    Step(2.0f);
    EXPECT_GT(swing(), 60.0f) << "swung out";
    EXPECT_TRUE(grain.isPlaying());
    combine.UnloadCombine(false);
    Step(2.0f);
    EXPECT_LT(swing(), 1.0f) << "back in line";
    EXPECT_FALSE(grain.isPlaying());
}

}  // namespace
}  // namespace furrow::testing
