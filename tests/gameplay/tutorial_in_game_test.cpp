// The tutorial in the real game: a new game's welcome, the steps whose events the game has
// today moving on from those events as a player causes them (with their hint and the
// minimap's next target), the testers' O key, and the targets found again after a restart.
#include <functional>
#include <optional>

#include "controls/input_controller.h"
#include "farming/basic_painting.h"
#include "farming/farm.h"
#include "frontend/minimap.h"
#include "frontend/tutorial.h"
#include "gameplay/gameplay_tester_hooks.h"
#include "platform/app/state_dump.h"
#include "support/gameplay_test.h"

namespace furrow::testing {
namespace {

// The minimap's target and where something is, compared on the ground.
void ExpectOver(const std::optional<glm::vec3>& target, const glm::vec3& at, const std::string& what) {
    ASSERT_TRUE(target) << what;
    EXPECT_NEAR(target->x, at.x, 0.01f) << what;
    EXPECT_NEAR(target->z, at.z, 0.01f) << what;
}

glm::vec3 MachineWithId(const MainGameplay& game, int id) {
    for (const auto& m : game.machineries) {
        if (m && m->trailer_id == id) return m->transform().position();
    }
    ADD_FAILURE() << "no machine " << id;
    return glm::vec3(0.0f);
}

class TutorialInGame : public RunningGame {
protected:
    Tutorial& tutorial() { return *main().tutorial; }
    Minimap& map() { return *main().display.minimap; }
    Farm& Field(int id) { return *main().map->farms.at(static_cast<size_t>(id))->GetComponent<Farm>(); }
    std::vector<int> OpenPanels() {
        std::vector<int> open;
        for (int k = 0; k < static_cast<int>(tutorial().Panels_Tutorial.size()); ++k) {
            if (tutorial().PanelShowing(k)) open.push_back(k);
        }
        return open;
    }
    // A painted stage of field 0 completing under the driven vehicle, as its last stroke does.
    void CompleteFieldWork(int colour) {
        Farm& farm = Field(0);
        current().current_farm = &farm;
        current().working = true;
        farm.paintedPixels = 43990;
        Level::SetFarmPaintedPixels(0, 43990);
        main().basic_painting->Paint(farm, farm.transform().position() + glm::vec3(20.0f, 0.0f, 20.0f), colour, 3);
    }
    // Set down on field 0 (with what it tows), as the testers' teleport does.
    void DriveIntoField() {
        Vehicle& v = current();
        const glm::vec3 corner = Field(0).transform().position();
        v.current_farm = nullptr;
        const std::string refused =
            main().GetComponent<GameplayTesterHooks>()->Teleport(corner.x + 20.0f, corner.z + 30.0f, 90.0f);
        ASSERT_TRUE(refused.empty()) << refused;
        Step(1.0f);
        ASSERT_EQ(v.current_farm.get(), &Field(0));
    }
    // What the driven vehicle tows let go of, the machine set down with its hitch eye at the
    // vehicle's hitch point, and the hitch key.
    void HitchByKey(int trailer_id) {
        Vehicle& v = current();
        if (v.trailer) {
            Tap("Backspace");
            Step(0.5f);
        }
        Trailer& machine = MachineOf(trailer_id);
        machine.transform().SetRotation(Transform::EulerToQuat({0.0f, v.transform().eulerAngles().y, 0.0f}));
        const glm::vec3 eye = machine.HitchEyePosition() - machine.transform().position();
        machine.transform().SetPosition(v.vehicle_attach->transform().position() - eye);
        Step(0.2f);
        Tap("T");
        Step(0.5f);
        ASSERT_EQ(v.trailer.get(), &machine) << "machine " << trailer_id << " hitched";
    }
    Trailer& MachineOf(int trailer_id) {
        for (const auto& m : main().machineries) {
            if (m && m->trailer_id == trailer_id) return *m;
        }
        throw std::runtime_error("no machine " + std::to_string(trailer_id));
    }
    glm::vec3 FieldCentre(int id) {
        Farm& field = Field(id);
        const glm::vec3 corner = field.transform().position();
        return corner + glm::vec3(field.Side() / 2, 0.0f, field.Side() / 2);
    }
};

TEST_F(TutorialInGame, ANewGameWelcomesThePlayerAndPointsAtThePlough) {
    EXPECT_EQ(Tutorial::step(), 1);
    EXPECT_EQ(OpenPanels(), std::vector<int>{0});
    ExpectOver(map().destination(), MachineWithId(main(), 7), "the plough");
    const DumpValue dump = StateDump::Build(*world_);
    const DumpValue& game = *dump.Get("game");
    EXPECT_EQ(game.Get("panels")->ToJson(0), R"(["Panel_Tutorial0"])");
    EXPECT_EQ(game.Get("tutorial")->ToJson(0), "1");
    ASSERT_NE(game.Get("minimap"), nullptr);
    EXPECT_NE(game.Get("minimap")->Get("destination")->kind(), DumpValue::Kind::Null);
    EXPECT_EQ(game.Get("hud")->Get("money_label")->ToJson(0), R"("5,000")");

    InputController::Find()->Click("BtnCloseTutorials");
    Step(0.5f);
    EXPECT_TRUE(OpenPanels().empty());
    EXPECT_EQ(Tutorial::step(), 1) << "closing a hint is not doing what it asks";
}

// The first nine steps as a new player goes through them, each event caused as the player
// causes it (machines hitched by key, the field entered, a stage of work completed, the
// switch key, the combine's tank filling), with the hint and the next target each brings.
TEST_F(TutorialInGame, ANewPlayerGoesThroughTheStepsTheGameHasWithTheirHintsAndTargets) {
    struct Case {
        const char* event;
        std::function<void()> cause;
        std::function<std::optional<glm::vec3>()> target;  // nothing: the target stays as it was
    };
    const auto machine = [&](int id) { return [&, id] { return std::optional<glm::vec3>(MachineWithId(main(), id)); }; };
    const auto field = [&](int id) { return [&, id] { return std::optional<glm::vec3>(FieldCentre(id)); }; };
    const auto unchanged = [] { return std::optional<glm::vec3>(); };
    const Case cases[] = {
        {"the plough hitched", [&] { HitchByKey(7); }, field(0)},
        {"field 0 entered", [&] { DriveIntoField(); }, unchanged},
        {"ploughing done", [&] { CompleteFieldWork(BasicPainting::kPlowColour); }, machine(10)},
        {"the seeder hitched", [&] { HitchByKey(10); }, field(0)},
        {"seeding done", [&] { CompleteFieldWork(BasicPainting::kSeedColour); }, unchanged},
        {"switched to the combine", [&] { Tap("Tab"); }, machine(20)},
        {"the wheat header hitched", [&] { HitchByKey(20); }, field(1)},
        {"the combine's tank filled while working",
         [&] {
             Vehicle& combine = current();
             ASSERT_TRUE(combine.isCombine());
             combine.working = true;
             combine.combine_harvest_progress = combine.settings.combine_capacity;
             Frame();
         },
         machine(13)},
        {"the grain trailer hitched to the tractor", [&] { Tap("Tab"); HitchByKey(13); },
         [&] { return std::optional<glm::vec3>(vehicle(1).transform().position()); }},
    };
    ASSERT_EQ(Tutorial::step(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        const int step = Tutorial::step();
        const std::optional<glm::vec3> before = map().destination();
        c.cause();
        EXPECT_EQ(Tutorial::step(), step + 1);
        EXPECT_EQ(OpenPanels(), std::vector<int>{step}) << "the hint of the step done, and only it";
        const std::optional<glm::vec3> expected = c.target() ? c.target() : before;
        ExpectOver(map().destination(), *expected, "the minimap's next target");
        main().CloseTutorialPanels();
        Step(0.5f);
    }
}

TEST_F(TutorialInGame, TheOKeyLeadsToTheHarvest) {
    Tap("O");
    EXPECT_EQ(Tutorial::step(), Tutorial::kHarvestStep);
    ExpectOver(map().destination(), MachineWithId(main(), 13), "the grain trailer");
}

// A restored fleet comes back in catalogue order, and a bought tractor goes before the
// combine: the targets are found by what they are, not where they stand in the lists.
class TutorialAfterRestart : public SavedGame {};

TEST_F(TutorialAfterRestart, TheTargetsAreTheSameMachinesAfterARestart) {
    EnterAndWaitForGo();
    Step(0.7f);
    Level::SetOwnedVehicle(1, 1);  // a second tractor, bought
    main().SaveGame();
    Restart();
    EnterAndWaitForGo();
    Step(0.7f);
    ASSERT_EQ(MachineIds(main()), (std::vector<int>{7, 10, 13, 18, 20}));
    ASSERT_EQ(VehicleIds(main()), (std::vector<int>{0, 1, 5}));

    Level::SetTutorial(3);
    ASSERT_TRUE(Tutorial::Notify(TutorialEvent::PloughingDone));
    ExpectOver(main().display.minimap->destination(), MachineWithId(main(), 10), "the seeder, not the fifth machine");

    Level::SetTutorial(9);
    ASSERT_TRUE(Tutorial::Notify(TutorialEvent::MachineAttached, 13));
    ExpectOver(main().display.minimap->destination(), vehicle(2).transform().position(), "the combine, not the second vehicle");
}

}  // namespace
}  // namespace furrow::testing
