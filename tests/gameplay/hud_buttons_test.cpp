// HUD buttons of the real gameplay scene reach their handlers, pressed as a player presses.
#include <functional>

#include "controls/input_button.h"
#include "controls/input_controller.h"
#include "farming/farm.h"
#include "frontend/minimap.h"
#include "frontend/point_panels.h"
#include "frontend/tutorial.h"
#include "support/gameplay_test.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"

namespace furrow::testing {
namespace {

class HudButtonsTest : public RunningGame {};

TEST_F(HudButtonsTest, EveryBoundButtonNamesAHandler) {
    const auto buttons = world_->FindObjectsOfType<InputButton>();
    EXPECT_GE(buttons.size(), 3u);
    for (const InputButton* b : buttons) EXPECT_TRUE(InputController::Knows(b->handler)) << b->gameObject()->name();
}

TEST_F(HudButtonsTest, EngineMirrorsAndGettingOutByClicks) {
    ASSERT_TRUE(current().engine_on);
    Click("BtnEngine");
    EXPECT_FALSE(current().engine_on) << "the engine button stops a running engine";

    const int mode = Level::GetMirrorsMode();
    Click("BtnMirrors");
    EXPECT_EQ(Level::GetMirrorsMode(), (mode + 1) % 4);

    Click("BtnGetOut");
    EXPECT_TRUE(main().driver_exist);
    Click("BtnGetIn");
    EXPECT_FALSE(main().driver_exist);
}

TEST_F(HudButtonsTest, TheRefillButtonBuysATankAtTheFuelPoint) {
    current().current_fuel_left = 10.0f;
    const int money = Level::GetMoney();
    Click("BtnEngine");  // engine off, as at the pump
    current().transform().SetPosition({38.0f, 0.5f, -52.0f});  // onto the fuel pad
    Step(0.5f);
    Click("BtnRefill");
    EXPECT_EQ(Level::GetMoney(), money - FuelPoint::kRefillPrice);
    EXPECT_GT(current().current_fuel_left, 1000.0f);
}

// The pop-ups' buttons, and the keys beside them, each while its pop-up is up.
TEST_F(HudButtonsTest, ThePopUpsButtonsAndKeysCloseThemAndChoose) {
    PointPanels& points = *main().pointPanels;
    Tutorial& tutorial = *main().tutorial;
    for (PointPanel p : {PointPanel::SeedType, PointPanel::UnlockCurrentFarm, PointPanel::WoodHays, PointPanel::JobDone,
                         PointPanel::JobDoneWoodHays, PointPanel::Fuel0, PointPanel::Fuel1, PointPanel::Animals}) {
        points.Show(p, false);
    }
    for (const Ref<FlyPanel>& panel : tutorial.Panels_Tutorial) panel->Show(false);
    Frame();
    for (const InputButton* b : world_->FindObjectsOfType<InputButton>()) {
        EXPECT_TRUE(InputController::Knows(b->handler)) << b->gameObject()->name();
    }
    Step(0.5f);

    Click("BtnCloseTutorials");
    Step(0.5f);
    for (int k = 0; k < 11; ++k) EXPECT_FALSE(tutorial.PanelShowing(k)) << k;

    Click("BtnCloseAnimalsPanel");
    EXPECT_FALSE(points.IsShown(PointPanel::Animals));
    EXPECT_TRUE(main().display.Panel_Dashboard->gameObject()->activeSelf());

    Farm& field = *main().map->farms.at(0)->GetComponent<Farm>();
    current().current_farm = &field;
    ASSERT_TRUE(field.chooseOnceSeedType);
    Click("BtnSeedTypeCorn");
    Step(0.5f);
    EXPECT_FALSE(points.IsShown(PointPanel::SeedType));
    EXPECT_FALSE(field.chooseOnceSeedType) << "the field is not offered the choice again";
    EXPECT_TRUE(points.IsShown(PointPanel::JobDone)) << "a crop button closes only the crop choice";

    Click("BtnClosePanels");
    Step(0.5f);
    for (PointPanel p : {PointPanel::UnlockCurrentFarm, PointPanel::WoodHays, PointPanel::JobDone,
                         PointPanel::JobDoneWoodHays, PointPanel::Fuel0, PointPanel::Fuel1}) {
        EXPECT_FALSE(points.IsShown(p));
    }

    // The keys: a crop while the choice is up, Z closes, M zooms the map.
    points.Show(PointPanel::SeedType);
    Step(0.5f);
    Tap("2");
    Step(0.5f);
    EXPECT_FALSE(points.IsShown(PointPanel::SeedType));
    points.Show(PointPanel::JobDone);
    Step(0.5f);
    Tap("Z");
    Step(0.5f);
    EXPECT_FALSE(points.IsShown(PointPanel::JobDone));
    Click("BtnMinimapZoom");
    EXPECT_EQ(main().display.minimap->zoom, 1);
    Tap("M");
    EXPECT_EQ(main().display.minimap->zoom, 0);
}

// The switch button, Tab and a game controller's Y each make the next vehicle the driven one;
// the first switch is the tutorial's switching step.
TEST_F(HudButtonsTest, TheSwitchButtonTabAndTheControllersYDriveTheNextVehicle) {
    Level::SetTutorial(6);
    const std::function<void()> inputs[] = {
        [&] { Click("BtnSwitchVehicle"); },
        [&] { Tap("Tab"); },
        [&] { Tap("Pad Y"); },
    };
    ASSERT_EQ(main().vehicles.size(), 2u);
    Input::FeedKey("W", true);  // driving on through the switch
    for (const auto& input : inputs) {
        const int before = main().currVehicle;
        input();
        EXPECT_EQ(main().currVehicle, 1 - before);
        EXPECT_TRUE(Kinematic(vehicle(before))) << "the one left sleeps";
        EXPECT_EQ(vehicle(before).vehicleController->driverInput().throttle, 0.0f) << "and lets go of the throttle";
        EXPECT_FALSE(Kinematic(current()));
        EXPECT_EQ(current().vehicleController->driverInput().throttle, 1.0f) << "the held key drives the new one";
        EXPECT_EQ(Level::GetTutorial(), 7);
    }
}

// Tab and Enter are the driving game's own keys (switch vehicle, close the hint): while
// driving they never hand the focus to the HUD nor press a button of it.
class HudKeysTest : public HudButtonsTest {
protected:
    HudKeysTest() { withUi_ = true; }
};

TEST_F(HudKeysTest, TabSwitchesVehicleAndEnterClosesTheHintWithoutPressingAHudButton) {
    UiSystem& ui = *UiSystem::Current();
    Tutorial& tutorial = *main().tutorial;
    const int mirrors = main().mirrors.ui_mirrors_mode;
    const int before = main().currVehicle;
    Tap("Tab");
    EXPECT_EQ(main().currVehicle, 1 - before);
    EXPECT_EQ(ui.focused(), nullptr) << "Tab framed " << ui.focused()->gameObject()->name();
    const int step = Level::GetTutorial();
    tutorial.Panels_Tutorial.at(static_cast<size_t>(step))->Show(false);
    Frame();
    ASSERT_TRUE(tutorial.PanelShowing(step));
    Tap("Return");
    EXPECT_FALSE(tutorial.PanelShowing(step)) << "Enter closes the hint";
    EXPECT_EQ(main().mirrors.ui_mirrors_mode, mirrors) << "and presses nothing else";
}

// The mirror button sits apart from the driving screen's panels but goes with them: a click
// on it under the pause menu or on foot would turn mirrors the player does not see.
TEST_F(HudKeysTest, TheMirrorButtonGoesAwayUnderThePauseMenuAndOnFoot) {
    const auto shown = [&] { return main().mirrors.btn_mirrors->activeInHierarchy(); };
    ASSERT_TRUE(shown());
    Tap("Escape");
    EXPECT_FALSE(shown()) << "paused";
    Tap("Escape");
    EXPECT_TRUE(shown()) << "driving again";
    current().vehicleController->vehicleSpeed_Km = 0.0f;
    main().PlayerGetOut();
    Frame();
    EXPECT_FALSE(shown()) << "on foot";
    Tap("F");
    EXPECT_FALSE(main().driver_exist);
    EXPECT_TRUE(shown()) << "back in the cab";
}

}  // namespace
}  // namespace furrow::testing
