// A crop plant: the model each stage shows, where the field draws it, and what a header's
// trigger meets when it passes.
#include <string>
#include <vector>

#include "farming/field_fixture.h"
#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "platform/physics/rigidbody.h"

namespace furrow::testing {
namespace {

// A header's trigger: what it met, and the plant on each collider's parent.
class SweepProbe : public Component {
public:
    std::vector<std::string> tags;
    std::vector<Plant*> plants;
    void OnTriggerEnter(Collider& other) override {
        tags.push_back(other.gameObject()->tag());
        Transform* parent = other.transform().parent();
        plants.push_back(parent ? parent->gameObject()->GetComponent<Plant>() : nullptr);
    }
};

class PlantTest : public FieldWorld {
protected:
    Plant& MakePlant(const std::string& path, glm::vec3 at = glm::vec3(0.0f)) {
        GameObject* holder = world_->CreateGameObject("Holder");
        batch_ = holder->AddComponent<ChunkedBatch>();
        batch_->SetInstanceCount(1);
        GameObject* object = Resources::Load(path)->Instantiate(*world_, at, glm::quat(1, 0, 0, 0), &holder->transform());
        Plant* plant = object->GetComponent<Plant>();
        batch_->SetModels(plant->models);
        plant->DrawWith(*batch_, 0);
        return *plant;
    }
    // Passes a header-sized trigger on a kinematic body along x, through the origin or
    // wherever it is told to start, 12 m in all.
    SweepProbe& Sweep(glm::vec3 from = {-6.0f, 0.6f, 0.0f}) {
        GameObject* header = world_->CreateGameObject("Header");
        header->transform().SetPosition(from);
        auto* body = header->AddComponent<Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        auto* box = header->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = {1.8f, 1.2f, 5.0f};
        auto* probe = header->AddComponent<SweepProbe>();
        for (int i = 0; i < 120; ++i) {
            body->MovePosition(body->position() + glm::vec3(0.1f, 0.0f, 0.0f));
            Frames(1);
        }
        return *probe;
    }
    ChunkedBatch* batch_ = nullptr;
};

TEST_F(PlantTest, EachStageShowsItsModelWithTheStaticHint) {
    struct Row {
        int stage;
        int batchModel;  // the look the field draws, -1 none
        bool mature, stubble;
        bool isStatic;
        int cutShown;    // GetActivePlant
    };
    const std::vector<Row> table = {
        {0, -1, false, false, true, 0},
        {1, 0, false, false, false, 0},
        {2, 1, false, false, false, 0},
        {3, 2, true, false, true, 0},
        {4, 3, false, true, true, 1},
    };
    Plant& plant = MakePlant("Plante/wheat");
    plant.SetPlantStage(2);
    for (const Row& row : table) {
        SCOPED_TRACE("stage " + std::to_string(row.stage));
        plant.SetActivePlant(row.stage);
        EXPECT_EQ(batch_->GetInstanceModel(0), row.batchModel);
        EXPECT_EQ(plant.planta_mare->activeSelf(), row.mature);
        EXPECT_EQ(plant.planta_taiata->activeSelf(), row.stubble);
        EXPECT_EQ(plant.modelsStatic(), row.isStatic);
        EXPECT_EQ(plant.GetActivePlant(), row.cutShown);
        EXPECT_EQ(plant.stage, 2) << "showing a model leaves the stage alone";
    }
    plant.SetActivePlant(7);
    EXPECT_EQ(batch_->GetInstanceModel(0), 3) << "an unknown stage changes nothing";
    EXPECT_EQ(plant.shownModel(), Plant::kCut);
}

// What a header's trigger meets: the mature plant by its crop's name, stubble as
// "cut_plant", nothing while the plant is growing or gone; the plant is on the collider's
// parent every time.
TEST_F(PlantTest, AHeadersTriggerMeetsThePlantByItsCropOrItsStubble) {
    struct Crop {
        const char* path;
        const char* tag;
    };
    for (const Crop& crop : {Crop{"Plante/wheat", "Wheat"}, Crop{"Plante/corn", "Corn"}, Crop{"Plante/sun", "Sunflower"},
                             Crop{"Plante/oat", "Oat"}}) {
        SCOPED_TRACE(crop.path);
        Fresh();
        Plant& plant = MakePlant(crop.path);
        struct Pass {
            int shown;
            std::vector<std::string> met;
        };
        for (const Pass& pass : {Pass{Plant::kBig, {crop.tag}}, Pass{Plant::kCut, {"cut_plant"}}, Pass{Plant::kMedium, {}},
                                 Pass{Plant::kNone, {}}}) {
            plant.SetActivePlant(pass.shown);
            SweepProbe& probe = Sweep();
            EXPECT_EQ(probe.tags, pass.met) << "showing model " << pass.shown;
            for (Plant* met : probe.plants) EXPECT_EQ(met, &plant);
            world_->Destroy(probe.gameObject());
            Frames(1);
        }
    }
}

// Standing plants keep their colliders out of the physics world until a machine is on their
// field; then a header meets them as any other plant.
TEST_F(PlantTest, AFieldsPlantsCanBeMetWhileAMachineIsOnIt) {
    Farm& farm = MakeField({.id = 1, .status = Farm::kReady, .seedType = 0, .stage = 3});
    Frames(2);
    Plant& plant = PlantAt(farm, 5, 10);
    ASSERT_EQ(plant.shownModel(), Plant::kBig);
    EXPECT_FALSE(plant.planta_mare->activeSelf());
    EXPECT_FALSE(farm.hasMachinesOn());

    // From just outside the field's edge across its first rows, over column 10.
    const glm::vec3 row10 = PlantAt(farm, 0, 10).transform().position();
    SweepProbe& probe = Sweep({Corner().x - 3.0f, 0.6f, row10.z});
    EXPECT_TRUE(farm.hasMachinesOn());
    EXPECT_TRUE(plant.planta_mare->activeSelf());
    ASSERT_GE(probe.tags.size(), 4u);
    EXPECT_EQ(probe.tags.front(), "farm") << "the field's own volume comes first";
    for (size_t i = 1; i < probe.tags.size(); ++i) {
        EXPECT_EQ(probe.tags[i], "Wheat");
        ASSERT_NE(probe.plants[i], nullptr);
        EXPECT_EQ(probe.plants[i]->current_farm.get(), &farm);
    }

    world_->Destroy(probe.gameObject());
    Frames(1);
    EXPECT_FALSE(farm.hasMachinesOn());
    EXPECT_FALSE(plant.planta_mare->activeSelf());
    EXPECT_EQ(plant.shownModel(), Plant::kBig) << "the field still draws it";
}

}  // namespace
}  // namespace furrow::testing
