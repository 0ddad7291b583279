#include "support/window_test.h"

#include "platform/render/quality_settings.h"
#include "platform/render/render_settings.h"

namespace furrow::testing {

XvfbDisplay* WindowTest::display_ = nullptr;

void WindowTest::SetUpTestSuite() {
    if (!display_) display_ = new XvfbDisplay();
}

void WindowTest::TearDownTestSuite() {
    delete display_;
    display_ = nullptr;
}

void WindowTest::SetUp() {
    if (!display_->running()) GTEST_SKIP() << display_->why();
    leakPause_ = std::make_unique<LeakCheckPause>();
    RenderSettings::ResetToDefaults();
    QualitySettings::SetQualityLevel(2);
    world = std::make_unique<World>();
    render = world->AddSystem(RenderSystem::Create(true, width_, height_));
}

void WindowTest::TearDown() {
    world.reset();
    render = nullptr;
    leakPause_.reset();
    QualitySettings::antiAliasing = 0;
    RenderSettings::ResetToDefaults();
    QualitySettings::SetQualityLevel(2);
}

}  // namespace furrow::testing
