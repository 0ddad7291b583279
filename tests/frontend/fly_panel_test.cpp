// The game's pop-ups: showing, the animated hide that ends with the pop-up gone, a show that
// cancels a hide, the pause, and the controller's focus.
#include "core/game_session.h"
#include "frontend/fly_panel.h"
#include "platform/ui/button.h"
#include "platform/ui/panel.h"
#include "ui/ui_fixture.h"

namespace furrow {
namespace {

class FlyPanelTest : public UiFixture {
protected:
    FlyPanel* MakePopUp(bool bottomSlide = false) {
        Panel* panel = Make<Panel>("Panel_Fuel_1", {0, 0}, {400, 300});
        FlyPanel* popUp = panel->gameObject()->AddComponent<FlyPanel>();
        popUp->bottom_slide = bottomSlide;
        Step();
        return popUp;
    }
    // Makes the session on first use and returns the same one afterwards, so a test that never
    // asks for it adds none.
    GameSession* Session() {
        if (!session_) session_ = world.CreateGameObject("Session")->AddComponent<GameSession>();
        return session_;
    }
    static bool Up(const FlyPanel& p) { return p.gameObject()->activeSelf(); }
    GameSession* session_ = nullptr;
};

TEST_F(FlyPanelTest, AnAnimatedHidePlaysItsClosingAndEndsWithThePopUpGone) {
    for (bool bottomSlide : {false, true}) {
        SCOPED_TRACE(bottomSlide ? "bottom slide" : "in place");
        FlyPanel* popUp = MakePopUp(bottomSlide);
        popUp->Show(true);
        EXPECT_EQ(popUp->anim->currentAnimation(), bottomSlide ? "bottom_slide" : "panel_open");
        StepSeconds(0.5f);
        ASSERT_TRUE(popUp->isShown());

        popUp->Hide(true);
        EXPECT_EQ(popUp->anim->currentAnimation(), bottomSlide ? "bottom_slide_out" : "panel_close");
        EXPECT_TRUE(popUp->isHiding());
        EXPECT_FALSE(popUp->isShown()) << "on its way out";
        // Read from the animation now playing, because the two ways of hiding play different
        // closings that may differ in length.
        const float closing = Panel::DurationOf(popUp->anim->currentAnimation());
        int frames = 0;
        // The limit of 120 frames keeps a pop-up that never goes from hanging the test; the check
        // after the loop then fails instead.
        while (Up(*popUp) && frames < 120) {
            Step();
            ++frames;
        }
        EXPECT_FALSE(Up(*popUp));
        EXPECT_FALSE(popUp->active);
        EXPECT_FALSE(popUp->isHiding());
        // Gone in the first frame after the closing stopped, not before it ends.
        EXPECT_GE(frames * kDt, closing - 1e-4f);
        // For the 0.25 s closing at 60 frames a second this accepts 15 to 17 frames: 17 take 0.283
        // s, under the limit of 0.292 s, and 18 take 0.3 s.
        EXPECT_LE(frames * kDt, closing + 2.5f * kDt);
    }
}

TEST_F(FlyPanelTest, AShowDuringTheHideCancelsItAnimatedOrNot) {
    for (bool animated : {true, false}) {
        SCOPED_TRACE(animated ? "animated show" : "show at once");
        FlyPanel* popUp = MakePopUp();
        popUp->Show(false);
        popUp->Hide(true);
        Step(6);  // 0.1 s into a 0.25 s closing
        // Taken before the new show, which has to carry on from this value rather than jump back
        // to an empty pop-up.
        const float alphaMidway = popUp->anim->animAlpha;
        popUp->Show(animated);
        EXPECT_FALSE(popUp->isHiding());
        if (animated) {
            EXPECT_EQ(popUp->anim->currentAnimation(), "panel_open");
            EXPECT_NEAR(popUp->anim->animAlpha, alphaMidway, 0.15f) << "opens from where the closing had got";
        }
        StepSeconds(1.0f);
        EXPECT_TRUE(Up(*popUp)) << "the hide that was under way takes nothing away";
        EXPECT_TRUE(popUp->isShown());
        // Checked for both kinds of show: the half-faded, half-scaled look of the interrupted
        // closing must not stay behind.
        EXPECT_FLOAT_EQ(popUp->anim->animAlpha, 1.0f);
        EXPECT_FLOAT_EQ(popUp->anim->animScale, 1.0f);
    }
}

TEST_F(FlyPanelTest, WhilePausedOrNotUpAHideIsImmediate) {
    FlyPanel* popUp = MakePopUp();
    popUp->Show(true);
    // Set only once the pop-up is up. No step comes between Hide and the checks, so a closing that
    // played after all would still have the pop-up active.
    Session()->paused = true;
    popUp->Hide(true);
    EXPECT_FALSE(Up(*popUp)) << "paused: no closing to watch";
    EXPECT_FALSE(popUp->active);
    Session()->paused = false;

    // Hiding a pop-up that is not up leaves nothing running that could take it away later.
    popUp->Hide(true);
    EXPECT_FALSE(popUp->isHiding());
    popUp->Show(false);
    // Twice the 0.25 s closing, enough for a leftover hide to have finished and taken the pop-up
    // down.
    StepSeconds(0.5f);
    EXPECT_TRUE(popUp->isShown());
}

TEST_F(FlyPanelTest, StartHiddenAndTheControllersFocus) {
    GameObject* go = world.CreateGameObject("Panel_SeedType");
    go->AddComponent<Panel>();
    FlyPanel* popUp = go->AddComponent<FlyPanel>();
    popUp->start_hidden = true;
    // A child of the pop-up, and its only button, so there is no doubt which control should get
    // the focus.
    Button* first = world.CreateGameObject("BtnSeedTypeWheat", &go->transform())->AddComponent<Button>();
    Step();
    EXPECT_FALSE(go->activeSelf()) << "hidden before the first frame";

    // This first show comes before the test has made a session, which has to count as having no
    // controller.
    popUp->Show(true);
    Step();
    EXPECT_EQ(ui->focused(), nullptr) << "no controller, no focus";
    popUp->Hide(false);

    // Both fields are set while the pop-up is hidden, so the focus has to come from the second
    // Show.
    Session()->started = true;
    Session()->controller_connected = true;
    popUp->Show(true);
    Step();
    EXPECT_EQ(ui->focused(), first) << "the pop-up's first control takes the controller's focus";
}

}  // namespace
}  // namespace furrow
