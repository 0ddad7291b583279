// A HUD button acts only on a click: a press that slides off the button or whose panel
// closes under the finger does nothing, while the hold-to-act buttons hear every release.
#include "controls/input_button.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/button.h"
#include "support/gameplay_test.h"

namespace furrow::testing {
namespace {

class HudPress : public RunningGame {
protected:
    HudPress() { withUi_ = true; }
    void SetUp() override {
        RunningGame::SetUp();
        Step(1.5f);  // the loading veil has faded and no longer takes the touches
    }
    // A finger on the button, moved to `liftAt` (reference pixels) and lifted there.
    void Touch(const Button& button, glm::vec2 liftAt) {
        const glm::vec2 on = button.rect().center();
        Input::FeedTouch(0, TouchPhase::Began, on, Time::realtimeSinceStartup);
        Frame();
        Input::FeedTouch(0, TouchPhase::Moved, liftAt, Time::realtimeSinceStartup);
        Frame();
        Input::FeedTouch(0, TouchPhase::Ended, liftAt, Time::realtimeSinceStartup);
        Frame();
    }
    void Tap(const Button& button) { Touch(button, button.rect().center()); }
    Button& HudButton(const std::string& name) {
        GameObject* go = world_->Find(name);
        if (!go) throw std::runtime_error("no HUD button " + name);
        return *go->GetComponent<Button>();
    }
    // A button of the given handler beside the HUD's, as content makes one.
    Button& MakeButton(const std::string& handler) {
        GameObject* go = world_->CreateGameObject(handler, &HudButton("BtnEngine").transform().parent()->gameObject()->transform());
        Button* button = go->AddComponent<Button>();
        InputButton* input = go->AddComponent<InputButton>();
        input->handler = handler;
        input->Awake();  // binds it, as when content made it with the field set
        return *button;
    }
};

TEST_F(HudPress, APressThatSlidesOffOrLosesItsPanelDoesNothing) {
    Button& engine = HudButton("BtnEngine");
    ASSERT_TRUE(current().engine_on);
    Touch(engine, {960.0f, 540.0f});  // lifted in the middle of the screen
    EXPECT_TRUE(current().engine_on) << "slid off: no click";

    Input::FeedTouch(0, TouchPhase::Began, engine.rect().center(), Time::realtimeSinceStartup);
    Frame();
    ASSERT_TRUE(engine.isPressed());
    main().HideMainPanels(false);  // the driving screen goes while the finger is down
    Step(0.5f);
    Input::FeedTouch(0, TouchPhase::Ended, engine.rect().center(), Time::realtimeSinceStartup);
    main().HideMainPanels(true);
    Step(0.5f);
    EXPECT_TRUE(current().engine_on) << "its panel closed under the finger: no click";

    Tap(engine);
    EXPECT_FALSE(current().engine_on) << "a click";
}

TEST_F(HudPress, AHoldToActButtonHearsThePressAndEveryRelease) {
    Button& horn = MakeButton("BtnHorn");
    horn.anchoredPosition = HudButton("BtnEngine").anchoredPosition + glm::vec2(0.0f, 200.0f);
    horn.size = HudButton("BtnEngine").size;
    Frame();
    AudioSource& sound = *current().lamps.sound_horn;
    Input::FeedTouch(0, TouchPhase::Began, horn.rect().center(), Time::realtimeSinceStartup);
    Frame();
    EXPECT_TRUE(sound.isPlaying());
    Input::FeedTouch(0, TouchPhase::Moved, {960.0f, 540.0f}, Time::realtimeSinceStartup);
    Frame();
    Input::FeedTouch(0, TouchPhase::Ended, {960.0f, 540.0f}, Time::realtimeSinceStartup);  // slid off
    Frame();
    EXPECT_FALSE(sound.isPlaying()) << "the horn stops however the press ends";
}

TEST_F(HudPress, AScriptedPressIsAClick) {
    Button& engine = HudButton("BtnEngine");
    engine.Press(true);
    Frame();
    engine.Press(false);
    Frame();
    EXPECT_FALSE(current().engine_on);
}

}  // namespace
}  // namespace furrow::testing
