// HUD buttons of the real gameplay scene reach their handlers, pressed as a player presses.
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
    main().PointFuel();  // the vehicle has driven onto the pad
    Step(0.2f);
    Click("BtnRefill");
    EXPECT_EQ(Level::GetMoney(), money - FuelPoint::kRefillPrice);
    EXPECT_GT(current().current_fuel_left, 1000.0f);
}

}  // namespace
}  // namespace furrow::testing
