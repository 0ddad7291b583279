// The animal farm in the real gameplay scene, as a player finds it: driving up to the
// paddock's gate from the farm lane opens the panel, its buy button puts a cow in the paddock, Z closes it.
#include "farming/animals_management.h"
#include "frontend/point_panels.h"
#include "platform/input/input.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "support/gameplay_test.h"

namespace furrow::testing {
namespace {

class AnimalsInGame : public RunningGame {
protected:
    // From the farm lane south towards the gate in the paddock's north fence, until the
    // vehicle is in front of it, then braked to a stop.
    void DriveUpToTheGate() {
        Vehicle& v = current();
        v.transform().SetPositionAndRotation({72.0f, 0.5f, 0.0f}, Transform::EulerToQuat({0.0f, 180.0f, 0.0f}));
        v.body()->SetVelocity(glm::vec3(0.0f));
        Step(1.0f);
        Input::FeedKey("W", true);
        for (int frame = 0; frame < 600 && v.transform().position().z > -12.0f; ++frame) Frame();
        Input::FeedKey("W", false);
        Input::FeedKey("S", true);
        Step(2.0f);
        Input::FeedKey("S", false);
        Step(0.5f);
    }
    static std::string Text(const char* label) {
        PointPanels* panels = PointPanels::Find();
        for (Label* l : panels->Panel_Animals->gameObject()->GetComponentsInChildren<Label>(true)) {
            if (l->gameObject()->name() == label) return l->text;
        }
        return "(no label " + std::string(label) + ")";
    }
};

TEST_F(AnimalsInGame, AtThePaddockGateThePanelsBuyButtonPutsACowInThePaddock) {
    AnimalsManagement* farm = AnimalsManagement::Find();
    ASSERT_NE(farm, nullptr) << "the world scene has its animal farm";
    PointPanels& panels = *main().pointPanels;
    ASSERT_FALSE(panels.IsShown(PointPanel::Animals));

    DriveUpToTheGate();
    ASSERT_TRUE(panels.IsShown(PointPanel::Animals)) << "driven to z " << current().transform().position().z;
    EXPECT_FALSE(main().display.Panel_Dashboard->gameObject()->activeSelf()) << "the panel takes the driving screen's place";
    EXPECT_EQ(Text("cow_number"), "0");

    const int money = Level::GetMoney();
    Click("BtnBuyCows");
    EXPECT_EQ(Level::GetMoney(), money - 800);
    EXPECT_EQ(Level::GetCows(), 1);
    EXPECT_EQ(Text("cow_number"), "1");

    Step(2.0f);  // physics frames: the cow stays where it was put, on the paddock's grass
    ASSERT_EQ(farm->Models(AnimalsManagement::Cow), 1);
    const glm::vec3 cow = farm->spawned_cows.at(0)->transform().position();
    EXPECT_TRUE(cow.x > 63.0f && cow.x < 85.0f && cow.z > -45.0f && cow.z < -20.0f) << "in the north half of the paddock";
    EXPECT_NEAR(cow.y, 0.025f, 0.01f);

    Tap("Z");
    EXPECT_FALSE(panels.IsShown(PointPanel::Animals));
    EXPECT_TRUE(main().display.Panel_Dashboard->gameObject()->activeSelf()) << "the driving screen is back";
}

// On foot the gate works as it does for a vehicle: the driver gets out on the farm lane,
// walks up to the gate and the panel opens; Z closes it and the walking screen stays (no
// dashboard while on foot); walking off and back opens it again.
TEST_F(AnimalsInGame, TheDriverOnFootAtThePaddockGateGetsThePanelToo) {
    PointPanels& panels = *main().pointPanels;
    Vehicle& v = current();
    v.transform().SetPositionAndRotation({72.0f, 0.5f, -1.0f}, Transform::EulerToQuat({0.0f, 180.0f, 0.0f}));
    v.body()->SetVelocity(glm::vec3(0.0f));
    Step(1.5f);
    ASSERT_FALSE(panels.IsShown(PointPanel::Animals)) << "the tractor stops short of the gate";
    Tap("F");
    ASSERT_TRUE(main().driver_exist);
    const Transform& walker = main().onFoot.driver->transform();
    const auto walk = [&](const char* key, float seconds) {
        Input::FeedKey(key, true);
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f) && !panels.IsShown(PointPanel::Animals); ++frame) {
            Frame();
        }
        Input::FeedKey(key, false);
        Step(0.2f);
    };
    walk("W", 15.0f);
    ASSERT_TRUE(panels.IsShown(PointPanel::Animals)) << "walked to z " << walker.position().z;
    EXPECT_GT(walker.position().z, -19.5f) << "at the gate, not in the paddock";
    EXPECT_FALSE(main().display.Panel_Dashboard->gameObject()->activeSelf());

    Tap("Z");
    EXPECT_FALSE(panels.IsShown(PointPanel::Animals));
    EXPECT_FALSE(main().display.Panel_Dashboard->gameObject()->activeSelf()) << "walking, the driving screen stays away";
    EXPECT_TRUE(main().driver_exist);

    Input::FeedKey("S", true);
    Step(8.0f);
    Input::FeedKey("S", false);
    Step(0.2f);
    EXPECT_FALSE(panels.IsShown(PointPanel::Animals));
    walk("W", 15.0f);
    EXPECT_TRUE(panels.IsShown(PointPanel::Animals)) << "back at the gate";
}

// After a cycle of game time the herd's milk is on the panel, and selling it pays.
TEST_F(AnimalsInGame, ACowsMilkIsOnThePanelAfterACycleAndSellsForItsValue) {
    AnimalsManagement& farm = *AnimalsManagement::Find();
    ASSERT_TRUE(farm.Buy(AnimalsManagement::Cow));
    const int money = Level::GetMoney();
    StepSeconds(AnimalsManagement::kCycleSeconds + 1.0f);
    EXPECT_EQ(Text("milk_q"), "10");
    EXPECT_EQ(Text("milk_m"), "40");
    main().ShowAnimalsPanel(true);
    Step(0.5f);
    Click("BtnSellMilk");
    EXPECT_EQ(Level::GetMoney(), money + 40);
    EXPECT_EQ(Text("milk_q"), "0");
}
// However the models fall, a full herd of each kind stands inside the paddock, cows and
// sheep in its north half and the others in its south half; a full paddock is 75 models,
// so each is drawn in two draws at most (its body and its grazing head).
class FullPaddock : public GameplayTest {};

TEST_F(FullPaddock, EveryModelOfAFullHerdStandsInsideItsHalfOfThePaddock) {
    for (const char* key : {"cows", "sheeps", "chickens", "pigs", "turkeys"}) store_->SetInt(key, 40);
    EnterAndWaitForGo();
    Step(1.0f);
    const AnimalsManagement& farm = *AnimalsManagement::Find();
    for (auto kind : {AnimalsManagement::Cow, AnimalsManagement::Sheep, AnimalsManagement::Chicken,
                      AnimalsManagement::Pig, AnimalsManagement::Turkey}) {
        SCOPED_TRACE(static_cast<int>(kind));
        ASSERT_EQ(farm.Models(kind), AnimalsManagement::kMaxModels);
        const bool north = kind == AnimalsManagement::Cow || kind == AnimalsManagement::Sheep;
        const auto& list = kind == AnimalsManagement::Cow       ? farm.spawned_cows
                           : kind == AnimalsManagement::Sheep   ? farm.spawned_sheeps
                           : kind == AnimalsManagement::Chicken ? farm.spawned_chickens
                           : kind == AnimalsManagement::Pig     ? farm.spawned_pigs
                                                                : farm.spawned_turkeys;
        for (const Ref<GameObject>& model : list) {
            const glm::vec3 at = model->transform().position();
            EXPECT_TRUE(at.x > 63.5f && at.x < 84.5f) << at.x;
            EXPECT_TRUE(north ? at.z > -44.5f && at.z < -20.5f : at.z > -69.5f && at.z < -45.5f) << at.z;
            EXPECT_LE(model->GetComponentsInChildren<MeshRenderer>().size(), 2u) << model->name();
        }
    }
}

}  // namespace
}  // namespace furrow::testing
