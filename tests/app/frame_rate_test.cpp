#include <gtest/gtest.h>

#include <memory>

#include "platform/app/fps_overlay.h"
#include "platform/app/frame_rate_meter.h"
#include "platform/app/state_dump.h"
#include "platform/input/input.h"
#include "platform/scene/world.h"

namespace furrow {
namespace {

class FrameRateTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        meter_ = world_.AddSystem(std::make_unique<FrameRateMeter>([this] { return now_; }));
        overlay_ = FpsOverlay::Create(world_);
    }
    void TearDown() override { Input::Reset(); }
    // Frames of a given real length; the game's own frame time is beside the point.
    void Frames(int count, double seconds) {
        for (int i = 0; i < count; ++i) {
            now_ += seconds;
            Input::BeginFrame();
            world_.Step(1.0f / 60.0f);
        }
    }
    void Press(const char* key) {
        Input::FeedKey(key, true);
        Frames(1, 0.01);
        Input::FeedKey(key, false);
        Frames(1, 0.01);
    }
    double now_ = 100.0;
    World world_;
    FrameRateMeter* meter_ = nullptr;
    FpsOverlay* overlay_ = nullptr;
};

// Over the last second only: a machine that slows down shows its new pace within a second.
TEST_F(FrameRateTest, TheMeterCountsTheLastSecondOfRealFrames) {
    Frames(240, 1.0 / 120.0);
    EXPECT_NEAR(meter_->framesPerSecond(), 120.0, 1.0);
    EXPECT_NEAR(meter_->frameMilliseconds(), 8.33, 0.05);
    Frames(45, 1.0 / 30.0);
    EXPECT_NEAR(meter_->framesPerSecond(), 30.0, 1.0);
    EXPECT_NEAR(meter_->frameMilliseconds(), 33.3, 0.5);
    Frames(1, 2.5);  // a stall longer than the window still counts
    EXPECT_NEAR(meter_->framesPerSecond(), 0.4, 0.01);
    const DumpValue dump = StateDump::Build(world_);
    EXPECT_EQ(dump.Get("game")->Get("fps")->ToJson(), "0.4");
}

TEST_F(FrameRateTest, F3ShowsAndHidesTheOverlay) {
    EXPECT_FALSE(overlay_->shown()) << "hidden until asked for";
    Frames(120, 1.0 / 50.0);
    Press("F3");
    EXPECT_TRUE(overlay_->shown());
    Frames(60, 1.0 / 50.0);
    EXPECT_EQ(overlay_->text(), "50 fps   20.0 ms");
    Press("F3");
    EXPECT_FALSE(overlay_->shown());
    EXPECT_EQ(FpsOverlay::Create(world_), overlay_) << "one overlay a world";
}

}  // namespace
}  // namespace furrow
