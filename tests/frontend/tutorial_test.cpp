// The tutorial's steps on their own: each event counts only at its step (and for its
// machine), shows the panel of the step it ends and points the minimap at the next target.
#include <map>

#include "core/level.h"
#include "frontend/tutorial.h"
#include "platform/ui/panel.h"
#include "support/game_test.h"

namespace furrow {
namespace {

using Kind = TutorialTarget::Kind;

// Every target somewhere of its own, so the test can tell which one the minimap points at.
class PlacedTargets : public TutorialTargets {
public:
    // The kind sets x in steps of 100 and the id sets z, so machines 7 and 10 share an x but
    // differ in z, and fields 0 and 1 do too.
    std::optional<glm::vec3> Locate(const TutorialTarget& t) const override {
        if (t.kind == Kind::None) return std::nullopt;
        return glm::vec3(100.0f * static_cast<float>(t.kind), 0.0f, static_cast<float>(t.id));
    }
    // The same place as Locate gives, but at the height the minimap keeps for its targets instead
    // of 0. A change to the layout in one must be made in the other.
    static glm::vec3 At(Kind kind, int id) { return {100.0f * static_cast<float>(kind), Minimap::kDestinationHeight, id}; }
};

class TutorialTest : public testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        World& world = NewWorld();
        GameObject* marker = world.CreateGameObject("MinimapDestination");
        GameObject* mapObject = world.CreateGameObject("Minimap");
        map = mapObject->AddComponent<Minimap>();
        map->destination_point = marker;
        GameObject* root = world.CreateGameObject("MainGameplay");
        tutorial = root->AddComponent<Tutorial>();
        // The targets are not handed over through a field as the minimap is; they only sit on the
        // same object as the tutorial.
        root->AddComponent<PlacedTargets>();
        tutorial->minimap = map;
        // Panels 0 to 10 are added in order, so the index in Panels_Tutorial is the number of the
        // step whose end the panel marks, with 0 for the welcome.
        for (int k = 0; k < 11; ++k) {
            GameObject* panel = world.CreateGameObject("Panel_Tutorial" + std::to_string(k));
            panel->AddComponent<Panel>();
            FlyPanel* popUp = panel->AddComponent<FlyPanel>();
            popUp->start_hidden = true;
            tutorial->Panels_Tutorial.emplace_back(popUp);
        }
        // One frame lets start_hidden take the panels down, so that a test begins with none open.
        Frame();
    }
    // The panels up now, by index.
    std::vector<int> Open() const {
        std::vector<int> open;
        for (int k = 0; k < 11; ++k) {
            if (tutorial->PanelShowing(k)) open.push_back(k);
        }
        return open;
    }

    Minimap* map = nullptr;
    Tutorial* tutorial = nullptr;
};

TEST_F(TutorialTest, EachStepMovesOnAtItsOwnEventShowingItsPanelAndTheNextTarget) {
    using E = TutorialEvent;
    // A machine of -1 marks an event that has no machine, and the try with a wrong machine is then
    // left out.
    struct Case {
        int step;
        E event;
        int machine;
        std::optional<glm::vec3> target;  // nothing: the minimap keeps its target
    };
    // In the first row, attaching machine 7 at step 1 leads to step 2, puts up panel 1 and points
    // the minimap at field 0.
    const Case cases[] = {
        {1, E::MachineAttached, 7, PlacedTargets::At(Kind::Field, 0)},
        {2, E::FieldEntered, -1, std::nullopt},
        {3, E::PloughingDone, -1, PlacedTargets::At(Kind::Machine, 10)},
        {4, E::MachineAttached, 10, PlacedTargets::At(Kind::Field, 0)},
        {5, E::SeedingDone, -1, std::nullopt},
        {6, E::VehicleSwitched, -1, PlacedTargets::At(Kind::Machine, 20)},
        {7, E::MachineAttached, 20, PlacedTargets::At(Kind::Field, 1)},
        {8, E::CombineTankFull, -1, PlacedTargets::At(Kind::Machine, 13)},
        {9, E::MachineAttached, 13, PlacedTargets::At(Kind::Combine, 0)},
        {10, E::TrailerFilled, -1, PlacedTargets::At(Kind::SellPoint, 0)},
        {11, E::HarvestSold, -1, std::nullopt},
    };
    const glm::vec3 before(1.0f, Minimap::kDestinationHeight, 2.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step));
        tutorial->CloseTutorialPanels();
        // Gives the closings time to end, so that the previous row's panel is not counted among
        // the open ones.
        Step(0.5f);
        Level::SetTutorial(c.step);
        // Every row starts from the same known target, so a row without one of its own can show
        // that the minimap was left alone.
        map->NewDestination(before);
        if (c.machine >= 0) {
            // Sent before the right one, for example machine 8 where step 1 wants 7. Had it
            // counted, the step would have moved on and the proper event below would be refused.
            EXPECT_FALSE(Tutorial::Notify(c.event, c.machine + 1)) << "another machine";
        }
        EXPECT_TRUE(Tutorial::Notify(c.event, c.machine));
        EXPECT_EQ(Tutorial::step(), c.step + 1);
        // The panels end at 10, so step 11 closes with none.
        const std::vector<int> expected = c.step == 11 ? std::vector<int>{} : std::vector<int>{c.step};
        EXPECT_EQ(Open(), expected) << "the panel of the step that ended, and only it";
        EXPECT_EQ(*map->destination(), c.target.value_or(before));
    }
}

TEST_F(TutorialTest, AnEventAtAnotherStepChangesNothing) {
    // Step 4 does wait for a machine to be attached, but for machine 10, so here only the
    // machine's number is wrong.
    Level::SetTutorial(4);
    EXPECT_FALSE(Tutorial::Notify(TutorialEvent::MachineAttached, 7)) << "the plough was step 1's";
    EXPECT_FALSE(Tutorial::Notify(TutorialEvent::VehicleSwitched));
    EXPECT_EQ(Tutorial::step(), 4);
    EXPECT_TRUE(Open().empty());
    // HarvestSold ends step 11 in the table above; at the last step even that event is refused and
    // the step stays where it is.
    Level::SetTutorial(Tutorial::kLastStep);
    EXPECT_FALSE(Tutorial::Notify(TutorialEvent::HarvestSold));
    EXPECT_EQ(Tutorial::step(), Tutorial::kLastStep);
}

TEST_F(TutorialTest, ANewGameBeginsWithTheWelcomeAndTheRouteToThePlough) {
    ASSERT_EQ(Tutorial::step(), 0);
    // Goes from step 0 to 1 by itself, without any event, and already sets the target that step 1
    // needs.
    tutorial->Begin();
    EXPECT_EQ(Tutorial::step(), 1);
    EXPECT_EQ(Open(), std::vector<int>{0});
    EXPECT_EQ(*map->destination(), PlacedTargets::At(Kind::Machine, 7));

    // A returning player is not welcomed again.
    tutorial->CloseTutorialPanels();
    Step(0.5f);
    Level::SetTutorial(5);
    tutorial->Begin();
    EXPECT_EQ(Tutorial::step(), 5);
    EXPECT_TRUE(Open().empty());
}

TEST_F(TutorialTest, ClosingThePanelsNeverTakesTheTutorialBack) {
    Level::SetTutorial(3);
    ASSERT_TRUE(Tutorial::Notify(TutorialEvent::PloughingDone));
    ASSERT_EQ(Open(), std::vector<int>{3});
    tutorial->CloseTutorialPanels();
    Step(0.5f);
    EXPECT_TRUE(Open().empty());
    EXPECT_EQ(Tutorial::step(), 4);

    // The welcome still up when the player has already hitched the plough.
    Level::SetTutorial(0);
    tutorial->Begin();
    // Counts because Begin has already moved to step 1; the tutorial is now at step 2.
    ASSERT_TRUE(Tutorial::Notify(TutorialEvent::MachineAttached, 7));
    // Puts the welcome up again so that it is closed at step 2, which must not set the step back
    // to 1.
    tutorial->Panels_Tutorial[0]->Show(false);
    tutorial->CloseTutorialPanels();
    EXPECT_EQ(Tutorial::step(), 2);
}

TEST_F(TutorialTest, TheShortcutToTheHarvestClosesThePanelsAndPointsAtTheTrailer) {
    tutorial->Begin();
    // Jumps from step 1 straight to the harvest, and its target is the same machine 13 that the
    // end of step 8 points at.
    tutorial->SkipToHarvest();
    EXPECT_EQ(Tutorial::step(), Tutorial::kHarvestStep);
    Step(0.5f);
    EXPECT_TRUE(Open().empty());
    EXPECT_EQ(*map->destination(), PlacedTargets::At(Kind::Machine, 13));
}

}  // namespace
}  // namespace furrow
