/*
 * Checks the show and hide animations of a panel: what state it has on the way, where it ends, and
 * what happens when one interrupts the other. The tests start an animation, step the world by
 * frames or seconds, and read the panel's flags and pose. A hidden panel is one whose object is
 * inactive, so the end of a hide is seen in activeSelf.
 */
#include <string>
#include <vector>

#include "platform/ui/panel.h"
#include "ui/ui_fixture.h"

namespace furrow {
namespace {

using PanelTest = UiFixture;

TEST_F(PanelTest, AnimatedHideEndsHiddenForBothStyles) {
    for (bool bottomSlide : {false, true}) {
        SCOPED_TRACE(bottomSlide ? "bottom slide" : "open in place");
        Panel* panel = Make<Panel>("Panel_Pause", {0, 0}, {400, 300});
        panel->bottomSlide = bottomSlide;
        std::vector<std::string> stopped;
        panel->onAnimationStopped.AddListener([&](const std::string& name) { stopped.push_back(name); });
        Step();

        panel->Hide(true);
        EXPECT_TRUE(panel->isAnimating());
        EXPECT_TRUE(panel->isHiding());
        // Five frames at 60 per second are about 0.08 s, well inside the animation. The 0.4 s that
        // follow are 24 more frames and carry it past its end.
        Step(5);
        EXPECT_TRUE(panel->gameObject()->activeSelf()) << "still on its way out";
        // The slide moves the panel down, towards positive y, while the other style fades it in
        // place.
        EXPECT_TRUE(bottomSlide ? panel->animOffset.y > 0.0f : panel->animAlpha < 1.0f);
        StepSeconds(0.4f);
        EXPECT_FALSE(panel->gameObject()->activeSelf());
        EXPECT_FALSE(panel->isAnimating());
        EXPECT_FALSE(panel->isShown());
        // Comparing the whole list also proves that the event came once, not once per frame.
        EXPECT_EQ(stopped, (std::vector<std::string>{bottomSlide ? "bottom_slide_out" : "panel_close"}));

        // The next show starts from a clean pose, animated or not.
        panel->Show(false);
        EXPECT_TRUE(panel->isShown());
        EXPECT_FLOAT_EQ(panel->animAlpha, 1.0f);
        EXPECT_FLOAT_EQ(panel->animOffset.y, 0.0f);
    }
}

TEST_F(PanelTest, ShowDuringHideCancelsTheHide) {
    Panel* panel = Make<Panel>("FlyPanel", {0, 0}, {400, 300});
    Step();
    panel->Hide(true);
    Step(6);  // 0.1 s into a 0.25 s close
    // Taken before Show, and compared with no step in between, so a jump to fully clear or fully
    // opaque at the start of the opening would be caught.
    const float alphaMidway = panel->animAlpha;
    panel->Show(true);
    EXPECT_FALSE(panel->isHiding());
    EXPECT_EQ(panel->currentAnimation(), "panel_open");
    EXPECT_NEAR(panel->animAlpha, alphaMidway, 0.15f) << "opens from where the close had got to";
    // Much longer than either animation: a hide that was still pending would have switched the
    // object off by now.
    StepSeconds(1.0f);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_TRUE(panel->isShown());
    EXPECT_FALSE(panel->isAnimating());
    EXPECT_FLOAT_EQ(panel->animAlpha, 1.0f);
    EXPECT_FLOAT_EQ(panel->animScale, 1.0f);
}

TEST_F(PanelTest, AnimatesWhileTheGameIsPaused) {
    Panel* panel = Make<Panel>("Panel_Pause", {0, 0}, {400, 300});
    panel->gameObject()->SetActive(false);
    // Scaled time stands still here, so the animation can finish only if it runs on unscaled time.
    // The scale is static and is put back before the checks.
    Time::timeScale = 0.0f;
    panel->Show(true);
    StepSeconds(0.5f);
    Time::timeScale = 1.0f;
    EXPECT_FALSE(panel->isAnimating());
    EXPECT_FLOAT_EQ(panel->animAlpha, 1.0f);
}

TEST_F(PanelTest, StartHiddenAndUnknownAnimation) {
    GameObject* go = world.CreateGameObject("Hidden");
    // Adding the panel to an inactive object holds back Awake, which leaves time to set
    // startHidden before it is read.
    go->SetActive(false);
    auto* panel = go->AddComponent<Panel>();
    panel->startHidden = true;
    go->SetActive(true);  // first activation: Awake hides it again
    EXPECT_FALSE(go->activeSelf());

    panel->Show(false);
    // The panel is shown first, so the refusal comes from the unknown name and not from a panel
    // that is off.
    EXPECT_FALSE(panel->Play("spin"));
    EXPECT_FALSE(panel->isAnimating());
}

}  // namespace
}  // namespace furrow
