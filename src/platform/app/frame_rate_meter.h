#pragma once
#include <deque>
#include <functional>

#include "platform/scene/world_system.h"

namespace furrow {

// Measures how fast frames really come, on the wall clock, over the last second: frames per
// second and the mean frame time. The window has one (the F3 overlay reads it, and state
// dumps carry "fps"); a headless run has none, its frames take no real time.
class FrameRateMeter : public WorldSystem {
public:
    // Seconds on a steady clock.
    using Clock = std::function<double()>;
    explicit FrameRateMeter(Clock clock);
    ~FrameRateMeter() override;

    void EndFrame() override;

    // 0 until two frames have ended.
    double framesPerSecond() const;
    double frameMilliseconds() const;

private:
    struct Sample {
        double endedAt;
        double seconds;
    };
    Clock clock_;
    double lastEnd_ = -1.0;
    std::deque<Sample> samples_;  // the frames that ended in the last second
    double total_ = 0.0;          // their durations summed
    int dumpWriter_ = 0;
};

}  // namespace furrow
