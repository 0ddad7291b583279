/*
 * Exercises the UI widgets through two routes: direct calls such as Press and SetValue, which act
 * at once, and touches, which are queued by Touch and take effect at the next Step. Results come
 * back as listener calls gathered in local logs, as rectangles read after Layout, or as commands
 * in the draw list. WidgetTest adds nothing to the shared fixture, so every test starts with an
 * empty world and places its own widgets, in reference pixels with y growing downwards.
 */
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_draw_list.h"
#include "ui/ui_fixture.h"

namespace furrow {
namespace {

using WidgetTest = UiFixture;

// Records what a button reports.
struct ButtonLog {
    // Keeps the order as well as the number of reports: true for down, false for up.
    std::vector<bool> presses;
    int clicks = 0;
    // The listeners hold a pointer to this log, so it must stay where it is for as long as the
    // button can still report.
    void Attach(Button& b) {
        b.onPress.AddListener([this](bool down) { presses.push_back(down); });
        b.onClick.AddListener([this] { ++clicks; });
    }
};

TEST_F(WidgetTest, ButtonPressThroughPressableDeliversStateInOrder) {
    struct Case {
        const char* name;
        bool interactable;
        std::vector<bool> expectedPresses;
        int expectedClicks;
    };
    const Case cases[] = {
        {"interactable", true, {true, false}, 1},
        {"not interactable", false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The buttons of both cases overlap at the origin. That does not matter here, because
        // Press is called on the object and no touch has to find it.
        Button* b = Make<Button>(std::string("Btn") + c.name, {0, 0}, {100, 100});
        b->interactable = c.interactable;
        ButtonLog log;
        log.Attach(*b);
        // Calls go through the Pressable interface, as they would from code that does not know it
        // holds a Button.
        Pressable& p = *b;
        p.Press(true);
        p.Press(true);  // a repeated down is not a second press
        EXPECT_EQ(b->isPressed(), c.interactable);
        p.Press(false);
        p.Press(false);
        EXPECT_EQ(log.presses, c.expectedPresses);
        EXPECT_EQ(log.clicks, c.expectedClicks);
    }
}

TEST_F(WidgetTest, ButtonHeldWhenItStopsBeingInteractableStillReleases) {
    Button* b = Make<Button>("BtnGas", {0, 0}, {100, 100});
    ButtonLog log;
    log.Attach(*b);
    b->Press(true);
    // The interactable flag blocks a new press but must not swallow the release of one already
    // under way; otherwise whatever the button drives would stay on.
    b->interactable = false;
    b->Press(false);
    EXPECT_EQ(log.presses, (std::vector<bool>{true, false}));

    b->interactable = true;
    b->Press(true);
    // Deactivating the object sends the release by itself, with no Press(false) and no Step, so
    // the log gains its final false right here.
    b->gameObject()->SetActive(false);  // its panel closed while held
    EXPECT_EQ(log.presses, (std::vector<bool>{true, false, true, false}));
    EXPECT_FALSE(b->isPressed());
}

TEST_F(WidgetTest, TouchPressesTheButtonUnderItAndReleaseOutsideIsNoClick) {
    Button* b = Make<Button>("BtnEngine", {100, 100}, {200, 100});
    ButtonLog log;
    log.Attach(*b);

    // The button covers x 100 to 300 and y 100 to 200, so (150, 150) is inside it and (900, 900)
    // is well outside.
    Touch(0, TouchPhase::Began, {150, 150});
    Step();
    EXPECT_EQ(log.presses, (std::vector<bool>{true}));
    Touch(0, TouchPhase::Ended, {150, 150});
    Step();
    EXPECT_EQ(log.presses, (std::vector<bool>{true, false}));
    EXPECT_EQ(log.clicks, 1);

    Touch(1, TouchPhase::Began, {150, 150});
    Step();
    // Sliding off does not cost the listener its release: the log still ends in a true, false
    // pair, and just the click is withheld.
    Touch(1, TouchPhase::Moved, {900, 900});
    Step();
    Touch(1, TouchPhase::Ended, {900, 900});
    Step();
    EXPECT_EQ(log.presses, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(log.clicks, 1) << "released away from the button";

    // A click that goes down and up within one frame still counts.
    Touch(2, TouchPhase::Began, {290, 190});
    // Both phases are queued before a single Step, so the UI must handle every queued touch event
    // in order; looking at the finger's last state alone would miss this click.
    Touch(2, TouchPhase::Ended, {290, 190});
    Step();
    EXPECT_EQ(log.clicks, 2);

    // A touch that starts elsewhere and ends on the button does not press it.
    Touch(3, TouchPhase::Began, {900, 900});
    Step();
    // What a finger presses is settled where it goes down. This one began over nothing, so
    // arriving on the button later starts no press.
    Touch(3, TouchPhase::Moved, {150, 150});
    Touch(3, TouchPhase::Ended, {150, 150});
    Step();
    EXPECT_EQ(log.clicks, 2);
}

TEST_F(WidgetTest, PointerOverWidgetSeesControlsAndBlockersOnly) {
    Make<Button>("Btn", {0, 0}, {100, 100});
    Sprite* decoration = Make<Sprite>("Deco", {200, 0}, {100, 100});
    Sprite* blocker = Make<Sprite>("PanelBg", {400, 0}, {100, 100});
    blocker->blocksPointer = true;
    Button* hidden = Make<Button>("Hidden", {600, 0}, {100, 100});
    hidden->visible = false;
    Button* inactive = Make<Button>("Off", {800, 0}, {100, 100});
    inactive->gameObject()->SetActive(false);
    (void)decoration;

    struct Case {
        glm::vec2 point;
        bool over;
    };
    // The first five points are the centres of the five widgets in the order they were made; the
    // last is over empty canvas.
    const Case cases[] = {{{50, 50}, true}, {{250, 50}, false}, {{450, 50}, true},
                          {{650, 50}, false}, {{850, 50}, false}, {{1500, 900}, false}};
    for (const Case& c : cases) {
        // No Step or Layout has run since the widgets were made and changed, so the query has to
        // work from their current state by itself.
        EXPECT_EQ(ui->IsPointerOverWidget(c.point), c.over) << c.point.x << "," << c.point.y;
    }
}

TEST_F(WidgetTest, LayoutKeepsAnchoredWidgetsAtTheirEdgesOnEveryWindowShape) {
    // A button 40 px from the bottom-right corner, and a bar stretched along the top.
    Button* corner = Make<Button>("Corner", {0, 0}, {200, 100});
    // With anchors and pivot all at (1, 1), the anchored position is the offset of the button's
    // bottom-right corner from the canvas's, and negative values move it inwards.
    corner->anchorMin = corner->anchorMax = corner->pivot = glm::vec2(1.0f);
    corner->anchoredPosition = glm::vec2(-40.0f);
    Sprite* bar = Make<Sprite>("Bar", {0, 0}, {0, 60});
    bar->anchorMin = glm::vec2(0.0f, 0.0f);
    bar->anchorMax = glm::vec2(1.0f, 0.0f);
    bar->pivot = glm::vec2(0.5f, 0.0f);
    // Between spread anchors, size is added to the anchored span instead of being the width
    // itself. On a 1920 canvas the bar is 1920 - 100 = 1820 wide, and the central pivot splits the
    // inset evenly: 50 to 1870.
    bar->size = glm::vec2(-100.0f, 60.0f);  // 50 px inset on each side

    struct Case {
        int w, h;
        glm::vec2 canvas;
    };
    // The expected canvas is the window divided by the smaller of w/1920 and h/1080, so it never
    // gets less than 1920×1080. For 800×600 the factors are 0.417 and 0.556; dividing by the first
    // gives 1920×1440.
    const Case cases[] = {
        {1920, 1080, {1920, 1080}},
        {1280, 720, {1920, 1080}},
        {2560, 1080, {2560, 1080}},
        {1080, 1920, {1920, 1920.0f * 1920.0f / 1080.0f}},  // portrait: full width, taller canvas
        {800, 600, {1920, 1440}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        ui->SetScreenSize(c.w, c.h);
        // The rectangles below depend on the screen size just set, so they are read after a fresh
        // Layout.
        ui->Layout();
        EXPECT_FLOAT_EQ(ui->canvasSize().x, c.canvas.x);
        EXPECT_FLOAT_EQ(ui->canvasSize().y, c.canvas.y);
        EXPECT_FLOAT_EQ(corner->rect().max.x, c.canvas.x - 40.0f);
        EXPECT_FLOAT_EQ(corner->rect().max.y, c.canvas.y - 40.0f);
        EXPECT_FLOAT_EQ(corner->rect().size().x, 200.0f) << "sizes stay in reference pixels";
        EXPECT_FLOAT_EQ(bar->rect().min.x, 50.0f);
        EXPECT_FLOAT_EQ(bar->rect().max.x, c.canvas.x - 50.0f);
        EXPECT_FLOAT_EQ(bar->rect().min.y, 0.0f);
    }
}

TEST_F(WidgetTest, TouchesOnAWideWindowHitWhatIsDrawnUnderThem) {
    // Input stretches the window to 1920×1080; the canvas of a 2560×1080 window is 2560 wide.
    Button* corner = Make<Button>("Corner", {0, 0}, {200, 100});
    corner->anchorMin = corner->anchorMax = corner->pivot = glm::vec2(1.0f);
    Button* left = Make<Button>("Left", {0, 0}, {200, 100});
    ui->SetScreenSize(2560, 1080);
    // Window x 2550 becomes input x 1912.5. Taken as a canvas position that would miss the corner
    // button, which spans 2360 to 2560, so the UI has to scale it back up.
    const glm::vec2 windowToInput{1920.0f / 2560.0f, 1.0f};
    EXPECT_TRUE(ui->IsPointerOverWidget(glm::vec2(2560 - 10, 1080 - 10) * windowToInput));
    EXPECT_FALSE(ui->IsPointerOverWidget(glm::vec2(2560 - 250, 1080 - 10) * windowToInput));
    EXPECT_TRUE(ui->IsPointerOverWidget(glm::vec2(190, 90) * windowToInput));
    // Catches a missing conversion on the other side: 250 becomes 187.5 in input terms, which
    // would wrongly fall inside the 200 wide button if used as it is.
    EXPECT_FALSE(ui->IsPointerOverWidget(glm::vec2(250, 90) * windowToInput));
    int clicks = 0;
    left->onClick.AddListener([&] { ++clicks; });
    Touch(0, TouchPhase::Began, glm::vec2(190, 50) * windowToInput);
    Touch(0, TouchPhase::Ended, glm::vec2(190, 50) * windowToInput);
    Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, ChildrenFollowParentLayoutScaleAndAlpha) {
    Panel* panel = Make<Panel>("Panel", {100, 100}, {400, 200});
    // The pivot is both the point that anchoredPosition places and the point that animScale
    // shrinks towards. Moving it to the centre means the position must change too, to keep the
    // panel at x 100 to 500.
    panel->pivot = glm::vec2(0.5f);
    panel->anchoredPosition = glm::vec2(300, 200);  // centre at (300, 200)
    panel->alpha = 0.5f;
    Label* label = Make<Label>("Title", {0, 0}, {0, 0}, &panel->transform());
    // The label has no size of its own; it takes the panel's rectangle, so it shrinks with the
    // panel.
    label->StretchToParent();
    label->text = "Hello";
    label->alpha = 0.5f;

    panel->animScale = 0.5f;
    ui->Layout();
    EXPECT_FLOAT_EQ(label->rect().min.x, 200.0f);  // 400 wide halved about the centre
    EXPECT_FLOAT_EQ(label->rect().max.x, 400.0f);
    // Alpha multiplies down the tree: 0.5 of the panel times 0.5 of the label. The draw command
    // must carry the product, not the label's own value.
    EXPECT_FLOAT_EQ(label->effectiveAlpha(), 0.25f);

    const UiDrawList& list = ui->BuildDrawList();
    ASSERT_EQ(list.commands().size(), 1u) << "an invisible (alpha 0) panel background is not drawn";
    EXPECT_EQ(list.commands()[0].text, "Hello");
    EXPECT_FLOAT_EQ(list.commands()[0].color.a, 0.25f);

    panel->visible = false;
    EXPECT_TRUE(ui->BuildDrawList().commands().empty()) << "hiding a parent hides its children";
}

// A rimmed panel draws its rim first, as a rounded rectangle just larger than itself, so the
// panel covers all but the edge; scaled with the panel.
TEST_F(WidgetTest, APanelsRimIsDrawnUnderItJustOutsideItsEdge) {
    Panel* panel = Make<Panel>("Panel", {100, 100}, {400, 200});
    panel->color = glm::vec4(0.1f, 0.1f, 0.1f, 0.8f);
    panel->cornerRadius = 10.0f;
    ui->Layout();
    ASSERT_EQ(ui->BuildDrawList().commands().size(), 1u) << "no rim unless asked";
    panel->edgeColor = glm::vec4(0.6f, 0.7f, 0.8f, 0.3f);
    panel->edgeWidth = 2.0f;
    panel->animScale = 0.5f;
    panel->pivot = glm::vec2(0.0f);
    ui->Layout();
    const auto& commands = ui->BuildDrawList().commands();
    ASSERT_EQ(commands.size(), 2u);
    const UiDrawCommand &rim = commands[0], &body = commands[1];
    EXPECT_EQ(rim.color, panel->edgeColor);
    EXPECT_EQ(rim.rect.min, body.rect.min - glm::vec2(1.0f)) << "2 px at half scale";
    EXPECT_EQ(rim.rect.max, body.rect.max + glm::vec2(1.0f));
    // The radius grows by the same 1 px as the sides, which keeps the visible band equally wide
    // round the corners.
    EXPECT_FLOAT_EQ(rim.cornerRadius, body.cornerRadius + 1.0f);
}

TEST_F(WidgetTest, SliderFollowsDragAndReportsPressAndChanges) {
    Slider* s = Make<Slider>("Volume", {100, 0}, {1000, 50});
    s->minValue = 0.0f;
    s->maxValue = 10.0f;
    s->wholeNumbers = true;
    std::vector<float> values;
    std::vector<bool> presses;
    s->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    s->onPress.AddListener([&](bool down) { presses.push_back(down); });

    // The track runs from x 100 to 1100 over values 0 to 10: (340 - 100) / 1000 * 10 = 2.4. The
    // value is already set by the touch going down, before any drag.
    Touch(0, TouchPhase::Began, {340, 25});  // 2.4 rounds to 2
    Step();
    Touch(0, TouchPhase::Moved, {2000, 25});  // beyond the end clamps
    Step();
    Touch(0, TouchPhase::Ended, {2000, 25});
    Step();
    // There are two changes for three touch events: lifting the finger at the clamped end reports
    // the release but no further value.
    EXPECT_EQ(values, (std::vector<float>{2.0f, 10.0f}));
    EXPECT_EQ(presses, (std::vector<bool>{true, false}));

    s->SetValue(10.0f);
    EXPECT_EQ(values.size(), 2u) << "no event when the value does not change";
}

TEST_F(WidgetTest, TogglePressFlipsAndReports) {
    Toggle* t = Make<Toggle>("Music", {0, 0}, {60, 60});
    std::vector<bool> changes;
    t->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    // The two routes are used in turn, so the log reads true from the direct press and release,
    // then false from the touch.
    t->Press(true);
    EXPECT_FALSE(t->isOn) << "flips on release, like a click";
    t->Press(false);
    Touch(0, TouchPhase::Began, {30, 30});
    Touch(0, TouchPhase::Ended, {30, 30});
    Step();
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(WidgetTest, ProgressBarDrawsFillClampedToItsRect) {
    ProgressBar* bar = Make<ProgressBar>("Fuel", {0, 0}, {400, 20});
    for (float fill : {-1.0f, 0.25f, 3.0f}) {
        bar->fill = fill;
        const auto& cmds = ui->BuildDrawList().commands();
        const float expectedWidth = 400.0f * std::clamp(fill, 0.0f, 1.0f);
        // The background is command 0 and the fill command 1. Any other count is read as no fill
        // drawn, the expected result for -1; 0.25 gives 100 px and 3.0 stops at the full 400.
        const float drawnWidth = cmds.size() == 2 ? cmds[1].rect.size().x : 0.0f;
        EXPECT_FLOAT_EQ(drawnWidth, expectedWidth) << fill;
    }
}

}  // namespace
}  // namespace furrow
