// The fields in the real gameplay scene: what a new game starts with, driving into a field
// and buying it, a painted stage completing under a working vehicle, and what survives
// leaving the game and coming back.
#include <algorithm>
#include <cmath>

#include "controls/input_controller.h"
#include "core/game_session.h"
#include "core/image_saver.h"
#include "core/plant_saver.h"
#include "farming/basic_painting.h"
#include "farming/farm.h"
#include "farming/plant.h"
#include "frontend/minimap_farm.h"
#include "support/gameplay_test.h"
#include "platform/render/texture2d.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"

namespace furrow::testing {
namespace {

class FieldsInGame : public RunningGame {
protected:
    Farm& Field(int id) {
        Farm* farm = main().map->farms.at(static_cast<size_t>(id))->GetComponent<Farm>();
        EXPECT_NE(farm, nullptr);
        return *farm;
    }
    // The driven vehicle set down at rest, facing along yaw (degrees, 0 is +z).
    void PlaceVehicle(glm::vec3 at, float yaw) {
        Vehicle& v = current();
        v.transform().SetPositionAndRotation(at, Transform::EulerToQuat({0.0f, yaw, 0.0f}));
        v.body()->SetVelocity(glm::vec3(0.0f));
        Step(1.5f);
    }
    // Leaving the game and coming back: the scene ends, the process and its stores stay.
    void Reenter() {
        EnterAndWaitForGo();
        Step(0.7f);
    }
    BasicPainting& Painter() { return *main().basic_painting; }
};

TEST_F(FieldsInGame, ANewGameOwnsAFieldToPloughAndOneOfRipeWheat) {
    const auto& farms = main().map->farms;
    ASSERT_GE(farms.size(), 12u);
    int big = 0;
    for (size_t id = 0; id < farms.size(); ++id) {
        const Farm& farm = Field(static_cast<int>(id));
        EXPECT_EQ(farm.farm_id, static_cast<int>(id)) << "the map lists its fields by id";
        EXPECT_GT(farm.farm_price, 0);
        EXPECT_EQ(farm.Owned(), id < 2) << "field " << id;
        big += farm.big_farm;
    }
    EXPECT_GE(big, 4);

    const Farm& plough = Field(0);
    EXPECT_EQ(plough.Status(), Farm::kNeedsPloughing);
    EXPECT_EQ(plough.PlantCount(), 0);

    Farm& wheat = Field(1);
    EXPECT_EQ(wheat.Status(), Farm::kReady);
    EXPECT_EQ(wheat.SeedType(), 0);
    ASSERT_EQ(wheat.PlantCount(), 1444);
    EXPECT_FLOAT_EQ(wheat.wheat_parent_pos->localPosition().y, Farm::kMatureHeight);
    int mature = 0;
    for (const auto& row : wheat.plants) {
        for (const Ref<Plant>& plant : row) mature += plant->shownModel() == Plant::kBig && plant->stage == Plant::kBig ? 1 : 0;
    }
    EXPECT_EQ(mature, 1444);
    // Standing on the field's ground, inside the field.
    const Plant& corner = *wheat.plants[0][0];
    const glm::vec3 origin = wheat.transform().position();
    EXPECT_NEAR(corner.transform().position().y, 0.05f, 0.01f);
    EXPECT_GT(corner.transform().position().x, origin.x);
    EXPECT_GT(corner.transform().position().z, origin.z);
}

// Each field's auto-drive loop stays inside the field and sweeps it in passes a tool's width
// apart, from one edge to the other.
TEST_F(FieldsInGame, EveryAutoDriveLoopSweepsItsField) {
    for (const Ref<GameObject>& object : main().map->farms) {
        const Farm& farm = *object->GetComponent<Farm>();
        SCOPED_TRACE("field " + std::to_string(farm.farm_id));
        const glm::vec3 corner = farm.transform().position();
        const float side = farm.Side();
        std::vector<float> passes;
        for (const Transform* point : farm.auto_drive_waypoints->children()) {
            const glm::vec3 p = point->position() - corner;
            EXPECT_TRUE(p.x > 0 && p.x < side && p.z > 0 && p.z < side) << p.x << "," << p.z;
            passes.push_back(std::round(p.x * 10.0f) / 10.0f);
        }
        std::sort(passes.begin(), passes.end());
        passes.erase(std::unique(passes.begin(), passes.end()), passes.end());
        ASSERT_GE(passes.size(), 2u);
        EXPECT_LT(passes.front(), 6.0f);
        EXPECT_GT(passes.back(), side - 6.0f);
        for (size_t i = 1; i < passes.size(); ++i) EXPECT_LE(passes[i] - passes[i - 1], 3.1f);
    }
}

// Driving into a field the player does not own offers it at its price; too little money
// shows the notice and changes nothing; enough buys it; buying it again does nothing.
TEST_F(FieldsInGame, DrivingIntoAFieldOffersItAndBuyingNeedsTheMoney) {
    Level::SetTutorial(2);
    Farm& farm = Field(5);
    const glm::vec3 corner = farm.transform().position();
    PlaceVehicle(corner + glm::vec3(-8.0f, 0.6f, 30.0f), 90.0f);
    ASSERT_EQ(current().current_farm.get(), nullptr);
    Input::FeedKey("W", true);
    for (int frame = 0; frame < 600 && !current().current_farm; ++frame) Frame();
    Input::FeedKey("W", false);
    Step(0.5f);
    ASSERT_EQ(current().current_farm.get(), &farm) << "driven in at " << current().transform().position().x;
    ASSERT_TRUE(main().display.Panel_UnlockCurrentFarm->isShown());
    EXPECT_EQ(main().display.val_unlock_farm_price->text, "55,000 §");
    EXPECT_EQ(Level::GetTutorial(), 3);

    ASSERT_EQ(Level::GetMoney(), 5000);
    InputController::Find()->Click("BtnUnlockCurrentFarm");
    Step(0.2f);
    ASSERT_EQ(PluginsBridge::NoticesShown().size(), 1u);
    EXPECT_EQ(PluginsBridge::NoticesShown().back(), "金额不足");
    EXPECT_EQ(Level::GetMoney(), 5000);
    EXPECT_FALSE(farm.Owned());
    EXPECT_TRUE(farm.minimap_farm->isLocked());
    EXPECT_TRUE(main().display.Panel_UnlockCurrentFarm->isShown());

    Level::SetMoney(60000);
    Tap("Y");
    Step(1.0f);
    EXPECT_EQ(Level::GetMoney(), 5000);
    EXPECT_TRUE(farm.Owned());
    EXPECT_EQ(farm.Status(), Farm::kNeedsPloughing);
    EXPECT_FALSE(farm.minimap_farm->isLocked());
    EXPECT_FALSE(main().display.Panel_UnlockCurrentFarm->isShown());

    main().UnlockCurrentFarm();
    EXPECT_EQ(Level::GetMoney(), 5000) << "a field the player owns is not sold again";
    EXPECT_EQ(PluginsBridge::NoticesShown().size(), 1u);
}

// The paint that crosses the mark under a working vehicle ends work mode in the same frame,
// saves the world and moves the tutorial on.
TEST_F(FieldsInGame, PloughingThatCompletesStopsTheWorkAndSaves) {
    Level::SetTutorial(3);
    Farm& farm = Field(0);
    current().current_farm = &farm;
    current().working = true;
    farm.paintedPixels = 43990;
    Level::SetFarmPaintedPixels(0, 43990);
    ASSERT_EQ(Level::GetSavedOnce(), 0);

    const glm::vec3 point = farm.transform().position() + glm::vec3(20.0f, 0.0f, 20.0f);
    ASSERT_TRUE(Painter().Paint(farm, point, BasicPainting::kPlowColour, 3));
    EXPECT_FALSE(current().working);
    EXPECT_EQ(farm.Status(), Farm::kPloughed);
    EXPECT_EQ(farm.minimap_farm->state, Farm::kPloughed);
    EXPECT_EQ(Level::GetSavedOnce(), 1);
    EXPECT_EQ(Level::GetTutorial(), 4);
    EXPECT_EQ(farm.GetProgressBar(), 0);
}

// Leaving to the menu and coming back finds each field's mask and cut plants as they were;
// durable values come from the store as always.
TEST_F(FieldsInGame, LeavingAndComingBackKeepsMasksAndCutPlants) {
    Farm& plough = Field(0);
    const glm::vec3 corner = plough.transform().position();
    Painter().Paint(plough, corner + glm::vec3(30.0f, 0.0f, 50.0f), BasicPainting::kPlowColour, 10);
    const int painted = plough.paintedPixels;
    ASSERT_EQ(painted, 441);
    const glm::ivec2 brush = Painter().BrushCentre(plough, corner + glm::vec3(30.0f, 0.0f, 50.0f));
    Farm& wheat = Field(1);
    for (int j = 0; j < 30; ++j) {
        Plant& plant = *wheat.plants[3][static_cast<size_t>(j)];
        plant.SetPlantStage(Plant::kCut);
        plant.SetActivePlant(Plant::kCut);
    }
    Tap("Escape");  // the pause saves the world
    ASSERT_TRUE(GameSession::IsPaused(main().session()));

    Reenter();
    Farm& plough2 = Field(0);
    EXPECT_EQ(plough2.paintedPixels, painted);
    EXPECT_TRUE(glm::all(glm::lessThan(glm::abs(plough2.tmpTexture->GetPixel(brush.x, brush.y) - glm::vec4(0, 1, 0, 0)),
                                       glm::vec4(0.01f))));
    EXPECT_TRUE(glm::all(glm::lessThan(glm::abs(plough2.tmpTexture->GetPixel(brush.x + 40, brush.y) - glm::vec4(1, 0, 0, 0)),
                                       glm::vec4(0.01f))));
    Farm& wheat2 = Field(1);
    EXPECT_EQ(wheat2.CutPlantCount(), 30);
    EXPECT_EQ(wheat2.plants[3][5]->shownModel(), Plant::kCut);
    EXPECT_EQ(wheat2.plants[4][5]->shownModel(), Plant::kBig);
}

}  // namespace
}  // namespace furrow::testing
