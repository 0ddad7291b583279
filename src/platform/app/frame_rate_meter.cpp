/*
 * Keeps the durations of recent frames with a running total, and derives the rate and the mean
 * time from their count and that total. EndFrame must run once a frame, and the clock must not
 * start below zero, since a negative lastEnd_ means no frame has ended yet.
 */
#include "platform/app/frame_rate_meter.h"

#include <cmath>

#include "platform/app/state_dump.h"

namespace furrow {

namespace {
constexpr double kWindowSeconds = 1.0;
}

FrameRateMeter::FrameRateMeter(Clock clock) : clock_(std::move(clock)) {
    // The writer captures this, so the destructor has to unregister it.
    dumpWriter_ = StateDump::RegisterWriter([this](DumpValue& game) {
        game["fps"] = DumpValue(std::round(framesPerSecond() * 10.0) / 10.0);
    });
}

FrameRateMeter::~FrameRateMeter() { StateDump::UnregisterWriter(dumpWriter_); }

void FrameRateMeter::EndFrame() {
    const double now = clock_();
    if (lastEnd_ >= 0.0) {
        samples_.push_back({now, now - lastEnd_});
        total_ += now - lastEnd_;
    }
    lastEnd_ = now;
    // Always keep the latest frame: a frame longer than the window still says how slow it is.
    while (samples_.size() > 1 && samples_.front().endedAt <= now - kWindowSeconds) {
        total_ -= samples_.front().seconds;
        samples_.pop_front();
    }
}

double FrameRateMeter::framesPerSecond() const {
    // 30 frames that took 0.5 s together give 60.
    return total_ > 0.0 ? static_cast<double>(samples_.size()) / total_ : 0.0;
}

double FrameRateMeter::frameMilliseconds() const {
    return samples_.empty() ? 0.0 : 1000.0 * total_ / static_cast<double>(samples_.size());
}

}  // namespace furrow
