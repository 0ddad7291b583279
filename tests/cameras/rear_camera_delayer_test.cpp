// The mirror render throttle: one image every so often, and never a second loop.
#include <functional>

#include <gtest/gtest.h>

#include "cameras/camera_fixture.h"
#include "vehicles/rear_camera_delayer.h"

namespace furrow {
namespace {

using testing::RigWorld;

// Runs a call inside the next frame's Update, as the game's own callers do.
class OnNextUpdate : public Component {
public:
    std::function<void()> call;
    void Update() override {
        if (!call) return;
        auto once = std::move(call);
        call = nullptr;
        once();
    }
};

class Delayer : public RigWorld {
protected:
    void SetUp() override {
        RigWorld::SetUp();
        GameObject* go = world_->CreateGameObject("MirrorCam");
        mirror_ = go->AddComponent<Camera>();
        mirror_->SetEnabled(false);
        delayer_ = go->AddComponent<RearCameraDelayer>();
        caller_ = world_->CreateGameObject("Caller")->AddComponent<OnNextUpdate>();
    }
    // Frames (of `frames`, the first of them running `call`) drawn with the mirror on.
    int DrawnFrames(int frames, std::function<void()> call) {
        caller_->call = std::move(call);
        return DrawnFrames(frames);
    }
    // Frames (of `frames`) on which the mirror camera was switched on when drawing began.
    int DrawnFrames(int frames) {
        int drawn = 0;
        for (int i = 0; i < frames; ++i) {
            Step();
            drawn += mirror_->enabled();
        }
        return drawn;
    }
    Camera* mirror_ = nullptr;
    RearCameraDelayer* delayer_ = nullptr;
    OnNextUpdate* caller_ = nullptr;
};

TEST_F(Delayer, TheMirrorDrawsOneFrameEveryInterval) {
    // 0.25 s apart plus the drawn frame: 8 images in 2 s, the first at once.
    const int drawn = DrawnFrames(120, [&] { delayer_->DelayRendering(0.25f); });
    EXPECT_TRUE(delayer_->render_camera);
    EXPECT_EQ(drawn, 8);
}

TEST_F(Delayer, ASecondCallStartsNoSecondLoop) {
    const int drawn = DrawnFrames(120, [&] {
        delayer_->DelayRendering(0.25f);
        delayer_->DelayRendering(0.25f);
        delayer_->DelayRendering(0.05f);
    });
    EXPECT_EQ(drawn, 8) << "two loops would draw about twice as often";
}

TEST_F(Delayer, StoppingAndRestartingBeforeTheOldLoopWakesLeavesOneLoop) {
    DrawnFrames(3, [&] { delayer_->DelayRendering(0.25f); });
    delayer_->render_camera = false;  // mirrors switched off...
    Step();
    // ...and on again while the old loop still sleeps.
    EXPECT_EQ(DrawnFrames(120, [&] { delayer_->DelayRendering(0.25f); }), 8);
}

TEST_F(Delayer, ClearingTheFlagEndsTheLoopWithTheCameraOff) {
    DrawnFrames(10, [&] { delayer_->DelayRendering(0.05f); });
    delayer_->render_camera = false;
    Step(10);
    EXPECT_FALSE(delayer_->looping());
    EXPECT_EQ(DrawnFrames(60), 0);
}

TEST_F(Delayer, ALoopEndedBySwitchingItsObjectOffCanStartAgain) {
    DrawnFrames(3, [&] { delayer_->DelayRendering(0.25f); });
    delayer_->gameObject()->SetActive(false);
    Step();
    EXPECT_FALSE(delayer_->looping());
    delayer_->gameObject()->SetActive(true);
    EXPECT_EQ(DrawnFrames(120, [&] { delayer_->DelayRendering(0.25f); }), 8);
}

TEST_F(Delayer, RenderOnceDrawsASingleFrame) {
    EXPECT_EQ(DrawnFrames(60, [&] { delayer_->RenderOnce(); }), 1);
    EXPECT_FALSE(delayer_->render_camera);
}

}  // namespace
}  // namespace furrow
