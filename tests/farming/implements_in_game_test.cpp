// Towed machines in the real gameplay scene: hitching the plough by key as a new player does,
// ploughing field 0 along its auto-drive loop until it is ploughed, and what the state dump
// tells of it.
#include <string>

#include "farming/basic_painting.h"
#include "farming/farm.h"
#include "farming/trailer_attach.h"
#include "gameplay/gameplay_tester_hooks.h"
#include "platform/app/dump_value.h"
#include "platform/services/plugins_bridge.h"
#include "platform/ui/localization.h"
#include "support/gameplay_test.h"
#include "vehicles/auto_drive.h"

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
    // The tractor backs up to the plough's eye and T hitches it.
    Trailer& HitchThePlough() {
        Trailer& plough = Machine(7);
        const float hitchBehind = -current().vehicle_attach->transform().localPosition().z;
        Teleport(plough.HitchEyePosition() + plough.transform().forward() * (1.0f + hitchBehind),
                 plough.transform().eulerAngles().y);
        Tap("T");
        Step(0.5f);
        EXPECT_EQ(current().trailer.get(), &plough);
        return plough;
    }
    // At the start of field 0's loop, facing along it; returns the loop's first leg (from, to).
    std::pair<glm::vec3, glm::vec3> OntoField0() {
        const Transform& loop = *Field(0).auto_drive_waypoints;
        const glm::vec3 first = loop.children()[0]->position(), second = loop.children()[1]->position();
        Teleport(first - glm::normalize(second - first) * 2.0f,
                 glm::degrees(std::atan2(second.x - first.x, second.z - first.z)));
        return {first, second};
    }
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

// A machine left parked on the loop stops the tractor: after a few seconds without headway
// auto drive gives up, the tractor stands with its brake let go again, both the lamp and the
// AUTO DRIVE button read OFF, and a notice says why. Work mode stays on for the driver.
TEST_F(ImplementsInGame, AutoDriveBlockedByAMachineOnItsLoopStopsAndSaysSo) {
    HitchThePlough();
    const auto [first, second] = OntoField0();
    Trailer& seeder = Machine(10);
    const glm::vec3 along = glm::normalize(second - first);
    seeder.transform().SetPositionAndRotation(first + along * 14.0f + glm::vec3(0, 0.3f, 0),
                                              Transform::EulerToQuat({0.0f, current().Yaw() + 90.0f, 0.0f}));
    Step(0.5f);
    Tap("J");
    Tap("U");
    ASSERT_TRUE(current().auto_driving);
    const DrivingDisplay& hud = main().display;
    EXPECT_EQ(hud.autodrive_button_state->text, "ON");
    EXPECT_EQ(hud.autodrive_button_sprite->color, hud.color_green) << "the button is lit while it drives";

    const double started = Time::time;
    float fastest = 0.0f;
    while (current().auto_driving && Time::time - started < 30.0) {
        Frame();
        fastest = std::max(fastest, current().SpeedKmh());
    }
    ASSERT_FALSE(current().auto_driving) << "still pushing after 30 s";
    EXPECT_GT(fastest, 10.0f) << "it drove before it met the seeder";
    EXPECT_LT(Time::time - started, 12.0) << "it gives up within a few seconds of meeting it";
    const float ahead = glm::dot(current().transform().position() - first, along);
    EXPECT_LT(ahead, 14.0f) << "stopped before the seeder, not through it";
    EXPECT_TRUE(current().working) << "the driver takes over with the tool still working";
    ASSERT_FALSE(PluginsBridge::NoticesShown().empty());
    EXPECT_EQ(PluginsBridge::NoticesShown().back(), Localization::Get(AutoDrive::kBlockedNoticeKey));
    EXPECT_NE(PluginsBridge::NoticesShown().back(), AutoDrive::kBlockedNoticeKey) << "the text is in the table";
    EXPECT_EQ(hud.autodrive_state->text, "OFF");
    EXPECT_EQ(hud.autodrive_button_state->text, "OFF");
    EXPECT_EQ(hud.autodrive_button_sprite->color, hud.color_off);

    Step(2.0f);
    EXPECT_LT(current().SpeedKmh(), 0.5f) << "nothing pushes it on";
    EXPECT_EQ(current().vehicleController->driverInput().throttle, 0.0f);
    EXPECT_EQ(current().vehicleController->driverInput().brake, 0.0f) << "the brake is let go after a moment";
    Tap("U");
    EXPECT_TRUE(current().auto_driving) << "the player can start it again";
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
