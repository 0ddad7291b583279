// The main menu's pages: onHide runs as the hide begins, the page stays shown until its
// closing ends, its own show animation, and a show that cancels a hide.
#include "frontend/custom_panel.h"
#include "platform/ui/panel.h"
#include "ui/ui_fixture.h"

namespace furrow {
namespace {

class CustomPanelTest : public UiFixture {
protected:
    CustomPanel* MakePage(const std::string& showAnimation = "panel_open") {
        Panel* panel = Make<Panel>("Settings", {0, 0}, {800, 600});
        CustomPanel* page = panel->gameObject()->AddComponent<CustomPanel>();
        page->panel_name = PanelName::Panel_Settings;
        page->anim_show = showAnimation;
        // Runs the world once with the page's fields already set, before a test calls Show or
        // Hide.
        Step();
        return page;
    }
};

TEST_F(CustomPanelTest, OnHideRunsAtOnceAndThePageGoesWhenItsClosingEnds) {
    CustomPanel* page = MakePage();
    int shows = 0, hides = 0;
    bool upAtHide = false;
    page->onShow.AddListener([&] { ++shows; });
    page->onHide.AddListener([&] {
        ++hides;
        // Noted inside the listener, because once Hide has returned nothing tells whether the page
        // was still active when onHide ran.
        upAtHide = page->gameObject()->activeSelf();
    });
    page->Show(true);
    EXPECT_EQ(shows, 1);
    StepSeconds(0.5f);

    page->Hide(true);
    EXPECT_EQ(hides, 1);
    EXPECT_TRUE(upAtHide) << "onHide ran before the page had gone";
    EXPECT_TRUE(page->is_active) << "still shown while it closes";
    StepSeconds(0.1f);
    EXPECT_TRUE(page->is_active);
    // Active at 0.1 s and gone by 0.4 s: the closing ends between the two.
    StepSeconds(0.3f);
    EXPECT_FALSE(page->is_active);
    EXPECT_FALSE(page->gameObject()->activeSelf());

    page->Show(false);
    // No step follows, so both calls must take effect before they return. The count reaches 2
    // because onHide also runs without animation.
    page->Hide(false);
    EXPECT_FALSE(page->is_active) << "without animation at once";
    EXPECT_EQ(hides, 2);
}

TEST_F(CustomPanelTest, APageWithItsOwnShowAnimationPlaysIt) {
    CustomPanel* page = MakePage("bottom_slide");
    page->Show(true);
    EXPECT_EQ(page->anim->currentAnimation(), "bottom_slide");
}

TEST_F(CustomPanelTest, AShowDuringItsClosingKeepsThePage) {
    CustomPanel* page = MakePage();
    page->Show(false);
    page->Hide(true);
    Step(3);
    page->Show(true);
    // Longer than the 0.4 s in which a hidden page goes, so a closing that was still running would
    // show here.
    StepSeconds(1.0f);
    EXPECT_TRUE(page->is_active);
    EXPECT_TRUE(page->gameObject()->activeSelf());
}

TEST_F(CustomPanelTest, StartActiveMarksThePageShown) {
    GameObject* go = world.CreateGameObject("Main");
    // Inactive while the component is added, so start_active is already set when the object is
    // activated.
    go->SetActive(false);
    CustomPanel* page = go->AddComponent<CustomPanel>();
    page->start_active = true;
    go->SetActive(true);
    EXPECT_TRUE(page->is_active);
}

}  // namespace
}  // namespace furrow
