// HUD buttons of the real gameplay scene reach their handlers, pressed as a player presses.
#include <functional>

#include "controls/input_button.h"
#include "controls/input_controller.h"
#include "support/gameplay_test.h"
#include "platform/ui/button.h"

namespace furrow::testing {
namespace {

class HudButtonsTest : public RunningGame {
protected:
    // Press and release, one frame apart, as a click does.
    void Click(const std::string& name) {
        GameObject* go = world_->Find(name);
        ASSERT_NE(go, nullptr) << name;
        Button* button = go->GetComponent<Button>();
        ASSERT_NE(button, nullptr) << name;
        button->Press(true);
        Frame();
        button->Press(false);
        Frame();
    }
};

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

}  // namespace
}  // namespace furrow::testing
