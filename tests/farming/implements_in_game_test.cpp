// Towed machines in the real gameplay scene: hitching the plough by key as a new player does,
// ploughing field 0 along its auto-drive loop until it is ploughed, and what the state dump
// tells of it.
#include <string>

#include "farming/basic_painting.h"
#include "farming/farm.h"
#include "farming/trailer_attach.h"
#include "gameplay/gameplay_tester_hooks.h"
#include "platform/app/dump_value.h"
#include "support/gameplay_test.h"

namespace furrow::testing {
namespace {

Trailer& MachineOf(MainGameplay& main, int trailer_id) {
    for (const Ref<Trailer>& m : main.machineries) {
        if (m && m->trailer_id == trailer_id) return *m;
    }
    throw std::runtime_error("no machine " + std::to_string(trailer_id));
}

// The driven vehicle (and what it tows) put down at rest, as the testers' teleport does.
void TeleportIn(MainGameplay& main, const glm::vec3& at, float yaw) {
    const std::string refused = main.GetComponent<GameplayTesterHooks>()->Teleport(at.x, at.z, yaw);
    ASSERT_TRUE(refused.empty()) << refused;
}

class ImplementsInGame : public RunningGame {
protected:
    Farm& Field(int id) { return *main().map->farms.at(static_cast<size_t>(id))->GetComponent<Farm>(); }
    Trailer& Machine(int trailer_id) { return MachineOf(main(), trailer_id); }
    void Teleport(const glm::vec3& at, float yaw) {
        TeleportIn(main(), at, yaw);
        Step(1.0f);
    }
    float WorkGauge() { return main().display.progress_work->fill; }
    // The state dump's entry of a machine, as text.
    std::string MachineEntry(int trailer_id) {
        DumpValue game = DumpValue::Object();
        main().WriteState(game);
        std::string json = game.Get("machineries")->ToJson(0);
        std::erase_if(json, [](char c) { return c == ' ' || c == '\n'; });
        const size_t start = json.find("{\"trailer_id\":" + std::to_string(trailer_id) + ",");
        return start == std::string::npos ? "" : json.substr(start, json.find('}', start) - start + 1);
    }
};

// A new player stops the tractor with its hitch point a metre in front of the plough's eye: the
// hint comes up and T hitches it. On field 0 with work on and auto drive, the tractor works the
// field's loop until it is ploughed: the work gauge climbs but never shows 80, work and auto
// drive end, the plough is raised and the tractor stands.
TEST_F(ImplementsInGame, HitchingThePloughAndAutoDrivingField0PloughsIt) {
    Level::SetTutorial(1);
    Trailer& plough = Machine(7);
    const glm::vec3 eye = plough.HitchEyePosition();
    const float hitchBehind = -current().vehicle_attach->transform().localPosition().z;
    Teleport(eye + plough.transform().forward() * (1.0f + hitchBehind), plough.transform().eulerAngles().y);
    ASSERT_TRUE(main().hitchAssist.inReach) << "hint for the plough in reach";
    EXPECT_TRUE(main().hitchAssist.Panel_Hitch->isShown());
    EXPECT_FALSE(plough.hitched()) << "a metre away is no touch";
    Tap("T");
    Step(0.5f);
    ASSERT_EQ(current().trailer.get(), &plough);
    EXPECT_FALSE(main().hitchAssist.Panel_Hitch->isShown());
    EXPECT_EQ(Level::GetTutorial(), 2);

    Farm& field = Field(0);
    const Transform& loop = *field.auto_drive_waypoints;
    const glm::vec3 first = loop.children()[0]->position(), second = loop.children()[1]->position();
    Teleport(first - glm::normalize(second - first) * 2.0f, glm::degrees(std::atan2(second.x - first.x, second.z - first.z)));
    ASSERT_EQ(current().current_farm.get(), &field);
    EXPECT_EQ(Level::GetTutorial(), 3);
    Tap("J");
    Tap("U");
    ASSERT_TRUE(current().working && current().auto_driving);

    float highest = 0.0f;
    const double started = Time::time;
    for (int frame = 0; frame < 60 * 60 * 10 && field.Status() == Farm::kNeedsPloughing; ++frame) {
        Frame();
        if (field.Status() == Farm::kNeedsPloughing) highest = std::max(highest, WorkGauge());
    }
    ASSERT_EQ(field.Status(), Farm::kPloughed) << "after " << (Time::time - started) / 60.0 << " minutes";
    EXPECT_GT(highest, 0.7f);
    EXPECT_LE(highest, 0.79f);
    EXPECT_LT(Time::time - started, 8 * 60.0) << "a normal field is ploughed in a few minutes";
    EXPECT_FALSE(current().working);
    EXPECT_FALSE(current().auto_driving);
    EXPECT_FALSE(plough.lowered());
    EXPECT_EQ(Level::GetTutorial(), 4);
    EXPECT_EQ(Level::GetSavedOnce(), 1);
    Step(2.0f);
    EXPECT_LT(current().SpeedKmh(), 0.5f) << "the tractor stands once auto drive lets go";

    const DumpValue tractor = current().DumpState();
    EXPECT_EQ(tractor.Get("trailer_id")->ToJson(0), "7");
    EXPECT_EQ(tractor.Get("current_farm")->ToJson(0), "0");
    EXPECT_EQ(tractor.Get("working")->ToJson(0), "false");
    EXPECT_NEAR(std::stof(tractor.Get("top_speed_kmh")->ToJson(0)), 40.0f, 0.01f);
    EXPECT_NE(tractor.Get("hitch_point"), nullptr);
    const std::string machine = MachineEntry(7);
    EXPECT_NE(machine.find("\"hitched_veh\":0,\"working\":false,\"lowered\":false,\"hitch_eye\":["), std::string::npos)
        << machine;
}

// The world save keeps where a hitched machine was, behind its vehicle: coming back, the hitch
// point finds itself in the eye and the machine is hitched again.
TEST_F(SavedGame, AMachineHitchedWhenTheGameWasSavedComesBackHitched) {
    MainGameplay& game = EnterAndWaitForGo();
    Step(0.7f);
    Vehicle& tractor = *game.CurrentVehicle();
    Trailer& plough = MachineOf(game, 7);
    const float hitchBehind = -tractor.vehicle_attach->transform().localPosition().z;
    TeleportIn(game, plough.HitchEyePosition() + plough.transform().forward() * (0.2f + hitchBehind),
               plough.transform().eulerAngles().y);
    Step(0.5f);
    ASSERT_TRUE(plough.hitched());
    TeleportIn(game, glm::vec3(-40.0f, 0.0f, 20.0f), 90.0f);
    Step(1.0f);
    const glm::vec3 stood = plough.transform().position();
    game.Pause(true);
    Restart();

    MainGameplay& again = EnterAndWaitForGo();
    Step(1.0f);
    Trailer& back = MachineOf(again, 7);
    ASSERT_EQ(again.CurrentVehicle()->trailer.get(), &back);
    EXPECT_LT(glm::length(back.HitchEyePosition() - again.CurrentVehicle()->vehicle_attach->transform().position()), 0.05f);
    EXPECT_LT(glm::length(back.transform().position() - stood), 0.3f);
}

}  // namespace
}  // namespace furrow::testing
