/*
 * Covers the parts that work without a window: texture pixels kept on the CPU, quality presets,
 * the language taken from a locale, and mouse, finger and key events turned into touches and axes.
 * The input tests share a fixture that plays one frame at a time: events go into InputDevices,
 * which hands its result to the static Input state the assertions read. Input and QualitySettings
 * are global, so tests put them back when done.
 */
#include <vector>

#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/input/input_devices.h"
#include "platform/input/system_info.h"
#include "platform/render/quality_settings.h"
#include "platform/render/texture2d.h"

namespace furrow {
namespace {

TEST(Texture2DTest, PixelsRoundTripOnTheCpuAndEdgesClamp) {
    Texture2D texture(4, 2);
    texture.SetPixel(3, 1, {1.0f, 0.5f, 0.0f, 0.25f});
    const glm::vec4 p = texture.GetPixel(3, 1);
    // The tolerance is one 8-bit step, as 0.5 and 0.25 have no exact 8-bit value.
    EXPECT_NEAR(p.g, 0.5f, 1.0f / 255.0f);
    EXPECT_NEAR(p.a, 0.25f, 1.0f / 255.0f);
    EXPECT_EQ(texture.GetPixel(9, 9), p);   // reads clamp to the edge
    texture.SetPixel(-1, 0, glm::vec4(0.0f));  // writes outside are ignored
    // A new texture is white. Had the write at x = -1 been clamped as reads are, this pixel would
    // now be zero.
    EXPECT_EQ(texture.GetPixel(0, 0), glm::vec4(1.0f));
    std::vector<glm::vec4> pixels = texture.GetPixels();
    ASSERT_EQ(pixels.size(), 8u);
    // Pixel (3, 1) is at y × width + x = 1 × 4 + 3 = 7.
    EXPECT_EQ(pixels[7], p);  // rows from the bottom-left
    EXPECT_THROW(texture.SetPixels(std::vector<glm::vec4>(3)), std::invalid_argument);
    EXPECT_THROW(Texture2D(0, 4), std::invalid_argument);
    const uint64_t before = texture.version();
    texture.Apply();
    EXPECT_EQ(texture.applyCount(), 1);
    EXPECT_GT(texture.version(), before) << "a device's copy is re-sent";
    EXPECT_FALSE(texture.ReadPixels(0, 0, 2, 2, 0, 0)) << "no world, no device to read from";
}

// The result is a bit mask with r = 1, g = 2, b = 4 and a = 8, joined over all pixels. Blue in one
// pixel and blue with alpha in the next give 4 + 8 = 12; a pixel with no weight at all adds the
// red bit, so green beside blank gives 3.
TEST(Texture2DTest, ChannelsInUseFollowThePixelsAndTheirChanges) {
    struct Case {
        const char* what;
        std::vector<glm::vec4> pixels;
        unsigned channels;
    } cases[] = {
        {"all untouched", {{1, 0, 0, 0}, {1, 0, 0, 0}}, 1u},
        {"all ploughed", {{0, 1, 0, 0}, {0, 1, 0, 0}}, 2u},
        {"seeded beside the fourth layer", {{0, 0, 1, 0}, {0, 0, 0.5f, 0.5f}}, 12u},
        {"a blank pixel counts as untouched", {{0, 1, 0, 0}, {0, 0, 0, 0}}, 3u},
    };
    for (const Case& c : cases) {
        Texture2D texture(2, 1);
        texture.SetPixels(c.pixels);
        EXPECT_EQ(texture.ChannelsInUse(), c.channels) << c.what;
    }
    Texture2D painted(2, 1);
    painted.SetPixels({{1, 0, 0, 0}, {1, 0, 0, 0}});
    EXPECT_EQ(painted.ChannelsInUse(), 1u);
    // The mask was already asked for once, so an answer remembered from before this write would
    // fail the next check. No Apply is needed for it to show.
    painted.SetPixel(1, 0, {0, 1, 0, 0});
    EXPECT_EQ(painted.ChannelsInUse(), 3u) << "a painted pixel shows at once";
}

// Levels outside 0 to 2 are clamped: 7 reads back as 2 and -3 as 0, each with the scale of that
// end.
TEST(QualitySettingsTest, PresetsSetRenderScaleAndKeepTheAntiAliasingSwitch) {
    struct Case {
        int level;
        float scale;
        int readBack;
    } cases[] = {{0, 0.65f, 0}, {1, 0.75f, 1}, {2, 1.0f, 2}, {7, 1.0f, 2}, {-3, 0.65f, 0}};
    // A value set beforehand, so that a preset overwriting it would be noticed.
    QualitySettings::antiAliasing = 2;
    for (const auto& c : cases) {
        QualitySettings::SetQualityLevel(c.level);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.readBack);
        EXPECT_FLOAT_EQ(QualitySettings::renderScale, c.scale);
        EXPECT_EQ(QualitySettings::antiAliasing, 2);
    }
    QualitySettings::antiAliasing = 0;
    QualitySettings::SetQualityLevel(2);
}

// The language is what stands before the first underscore, dot or colon, so "pt_BR:en" gives "pt".
// The names C and POSIX carry no language and give English.
TEST(SystemInfoTest, LanguageComesFromTheLocale) {
    struct Case {
        const char* locale;
        const char* language;
    } cases[] = {{"de_DE.UTF-8", "de"}, {"zh_CN", "zh"}, {"fr", "fr"}, {"C", "en"}, {"POSIX", "en"}, {"", "en"}, {"pt_BR:en", "pt"}};
    for (const auto& c : cases) EXPECT_EQ(SystemInfo::LanguageFromLocale(c.locale), c.language) << c.locale;
    EXPECT_GE(SystemInfo::processorCount(), 1);
}

// The mouse stands in for fingers.
class MouseAsTouchTest : public ::testing::Test {
protected:
    using Button = InputDevices::MouseButton;
    void SetUp() override {
        // Input is static: without a reset here and in TearDown, touches and held keys would leak
        // from one test into the next.
        Input::Reset();
        devices.SetWindowSize(960, 540);  // half the reference size
    }
    void TearDown() override { Input::Reset(); }
    // One frame: the events given, then the frame's input state.
    template <class Events> void Frame(Events events) {
        // The order matters: events are gathered between BeginEvents and EndEvents, and BeginFrame
        // then makes them the state the test reads. The clock moves last, so the events and
        // EndEvents see the same time.
        devices.BeginEvents();
        events();
        devices.EndEvents(now);
        Input::BeginFrame();
        now += 1.0 / 60.0;
    }
    // A frame without events, in which ended touches disappear and time-outs take effect.
    void Frame() {
        Frame([] {});
    }
    // Needs two touches present, so the tests assert the count first.
    float Spread() const { return glm::distance(Input::GetTouch(0).position, Input::GetTouch(1).position); }
    InputDevices devices;
    double now = 1.0;
};

// Touch positions and deltas are doubled from window to reference pixels, while the "Mouse X" axis
// keeps the raw motion: 10 pixels give a delta of 20 but an axis of 10. The second press comes
// three frames later and one pixel off, and still counts as a double tap.
TEST_F(MouseAsTouchTest, LeftDragIsOneTouchInReferencePixelsAndADoubleClickTapsTwice) {
    Frame([&] { devices.OnMouseButton(Button::Left, true, {100, 50}, now); });
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(200, 100));
    Frame([&] { devices.OnMouseMotion({110, 50}, {10, 0}, now); });
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(20, 0));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 10.0f);
    Frame([&] { devices.OnMouseButton(Button::Left, false, {110, 50}, now); });
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);  // the delta is per frame
    Frame([&] { devices.OnMouseButton(Button::Left, true, {111, 50}, now); });
    EXPECT_EQ(Input::GetTouch(0).tapCount, 2);
}

TEST_F(MouseAsTouchTest, RightDragAndTheWheelPinchWithTwoFingers) {
    Frame([&] { devices.OnMouseButton(Button::Right, true, {480, 270}, now); });
    ASSERT_EQ(Input::touchCount(), 2);
    const float spread = Spread();
    Frame([&] { devices.OnMouseMotion({530, 270}, {50, 0}, now); });  // right: fingers spread
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_GT(Spread(), spread);
    Frame([&] { devices.OnMouseButton(Button::Right, false, {530, 270}, now); });
    // A lifted finger is still reported for one frame, as Ended, and is gone in the next.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);

    Frame([&] { devices.OnMouseWheel(-2.0f, now); });  // towards the player: pinch in
    ASSERT_EQ(Input::touchCount(), 2);
    // The pinch begins and closes within a single frame, so there is no earlier spread to measure
    // and the starting constant is used instead.
    EXPECT_LT(Spread(), InputDevices::kPinchStartSpread);
    now += 0.5;  // the wheel rests: the fingers lift
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(MouseAsTouchTest, ATouchScreenReplacesTheMouseAndTheBracketKeysTilt) {
    Frame([&] { devices.OnMouseButton(Button::Left, true, {10, 10}, now); });
    Frame([&] { devices.OnFinger(3, TouchPhase::Began, {0.5f, 0.25f}, now); });
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);  // the mouse finger
    // Finger positions are fractions of the screen: (0.5, 0.25) of the 1920 × 1080 reference is
    // (960, 270).
    EXPECT_EQ(Input::GetTouch(1).position, glm::vec2(960, 270));
    Frame([&] { devices.OnMouseButton(Button::Left, true, {10, 10}, now); });  // ignored now
    // The cancelled mouse finger has gone and the new press added none, which leaves only the
    // screen's finger.
    EXPECT_EQ(Input::touchCount(), 1);

    Frame([&] { devices.OnKey("[", true); });
    EXPECT_TRUE(Input::GetKeyDown("["));
    EXPECT_FLOAT_EQ(Input::GetAxis("tilt"), -1.0f);
    Frame([&] { devices.OnKey("[", false); });
    EXPECT_FLOAT_EQ(Input::GetAxis("tilt"), 0.0f);
    Frame([&] { devices.OnKey("Q", true); });
    EXPECT_FLOAT_EQ(Input::GetAxis("tilt"), 0.0f) << "Q is the left turn signal, not a lean";
}

}  // namespace
}  // namespace furrow
