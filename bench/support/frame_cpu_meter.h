#pragma once
#include <benchmark/benchmark.h>

namespace furrow {

// The CPU time of every thread of the process (the game's, the rasteriser's, the driver's)
// over a benchmark's timed frames, reported per frame as all_threads_cpu_ms: on a shared
// machine it moves less than the wall time does, and it shows work that runs beside the
// game's own thread.
class FrameCpuMeter {
public:
    FrameCpuMeter();
    // Sets the counter from the time since construction over the state's iterations.
    void Report(benchmark::State& state) const;

private:
    static double ProcessSeconds();
    double start_;
};

}  // namespace furrow
