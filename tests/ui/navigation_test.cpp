/*
 * Checks how focus travels between UI controls, on a small fixed layout built afresh for each
 * test. Some tests call MoveFocus, SetFocus and Submit on the UI system, which act at once; others
 * feed key names to Input and then call Step, because a key acts when a frame runs. The outcome is
 * read from focused(), the slider's value and click counters.
 */
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "ui/ui_fixture.h"

namespace furrow {
namespace {

// Four buttons in a 2×2 grid and a slider below them:
//   A B
//   C D
//   S
class NavigationTest : public UiFixture {
protected:
    // Rows and columns line up exactly and y grows downwards, so Down from A (y 100) leads to C (y
    // 300) and then to S (y 500).
    NavigationTest() {
        a = Make<Button>("A", {100, 100}, {200, 100});
        b = Make<Button>("B", {400, 100}, {200, 100});
        c = Make<Button>("C", {100, 300}, {200, 100});
        d = Make<Button>("D", {400, 300}, {200, 100});
        s = Make<Slider>("S", {100, 500}, {500, 50});
        s->maxValue = 10.0f;
        s->wholeNumbers = true;
    }
    Button *a, *b, *c, *d;
    Slider* s;
};

TEST_F(NavigationTest, ArrowsMoveToTheNearestControlThatWay) {
    EXPECT_EQ(ui->focused(), nullptr);
    ASSERT_TRUE(ui->MoveFocus(NavDirection::Right));
    EXPECT_EQ(ui->focused(), a) << "no focus yet: the first control";
    struct Step {
        NavDirection dir;
        Selectable* expected;
    };
    // The second Up finds nothing above A and leaves the focus there; arrows do not wrap round
    // here as Next does.
    const Step path[] = {{NavDirection::Right, b}, {NavDirection::Down, d}, {NavDirection::Left, c},
                         {NavDirection::Up, a},    {NavDirection::Up, a},   {NavDirection::Down, c},
                         {NavDirection::Down, s}};
    for (const Step& st : path) {
        ui->MoveFocus(st.dir);
        EXPECT_EQ(ui->focused(), st.expected);
    }
    // The slider keeps left/right for its value.
    ui->MoveFocus(NavDirection::Right);
    EXPECT_EQ(ui->focused(), s);
    EXPECT_FLOAT_EQ(s->value, 1.0f);
}

TEST_F(NavigationTest, NextWrapsAndSkipsControlsThatCannotTakeFocus) {
    // Either flag takes a control out of the order. That leaves A, D, S, so Next from S wraps to A
    // and Previous from A wraps back to S.
    b->interactable = false;
    c->navigable = false;
    ui->SetFocus(a);
    ui->MoveFocus(NavDirection::Next);
    EXPECT_EQ(ui->focused(), d);
    ui->MoveFocus(NavDirection::Next);
    EXPECT_EQ(ui->focused(), s);
    ui->MoveFocus(NavDirection::Next);
    EXPECT_EQ(ui->focused(), a);
    ui->MoveFocus(NavDirection::Previous);
    EXPECT_EQ(ui->focused(), s);
}

TEST_F(NavigationTest, KeysNavigateOnlyOnceTheHudHasFocus) {
    int clicksA = 0, clicksB = 0;
    a->onClick.AddListener([&] { ++clicksA; });
    b->onClick.AddListener([&] { ++clicksB; });

    // Arrows and Enter drive the tractor while nothing is focused.
    Input::FeedKey("Right", true);
    Input::FeedKey("Return", true);
    Step();
    Input::FeedKey("Right", false);
    Input::FeedKey("Return", false);
    Step();
    EXPECT_EQ(ui->focused(), nullptr);
    EXPECT_EQ(clicksA + clicksB, 0);

    Input::FeedKey("Tab", true);
    Step();
    Input::FeedKey("Tab", false);
    EXPECT_EQ(ui->focused(), a);
    Input::FeedKey("Right", true);
    Step();
    Input::FeedKey("Right", false);
    Input::FeedKey("Return", true);
    Step();
    Input::FeedKey("Return", false);
    Step();
    EXPECT_EQ(ui->focused(), b);
    EXPECT_EQ(clicksB, 1);
    EXPECT_EQ(clicksA, 0);
}

// A controller's d-pad takes the focus by itself and its A presses, under the names the
// window gives its buttons.
TEST_F(NavigationTest, TheControllersPadAndAButtonNavigateAndPress) {
    int clicksC = 0;
    c->onClick.AddListener([&] { ++clicksC; });
    // The first Pad Down just takes the focus, on A; the second moves it to C, which Pad A then
    // clicks. Each release gets its own Step, so the repeated Pad Down counts as a new press.
    for (const char* key : {"Pad Down", "Pad Down", "Pad A"}) {
        Input::FeedKey(key, true);
        Step();
        Input::FeedKey(key, false);
        Step();
    }
    EXPECT_EQ(ui->focused(), c);
    EXPECT_EQ(clicksC, 1);
}

TEST_F(NavigationTest, FocusIsDroppedWhenTheControlGoesAway) {
    ui->SetFocus(b);
    b->gameObject()->SetActive(false);
    EXPECT_EQ(ui->focused(), nullptr);
    EXPECT_FALSE(ui->Submit());
    ui->SetFocus(c);
    world.Destroy(c->gameObject());
    // Deactivating B dropped the focus at once; after Destroy the check waits for a Step.
    Step();
    EXPECT_EQ(ui->focused(), nullptr);
}

}  // namespace
}  // namespace furrow
