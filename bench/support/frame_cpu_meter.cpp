/*
 * Subtracts two readings of the process CPU clock, taken at construction and in Report.
 */
#include "frame_cpu_meter.h"

#include <ctime>

namespace furrow {

FrameCpuMeter::FrameCpuMeter() : start_(ProcessSeconds()) {}

double FrameCpuMeter::ProcessSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void FrameCpuMeter::Report(benchmark::State& state) const {
    const double ms = (ProcessSeconds() - start_) * 1000.0;
    // kAvgIterations divides by the iterations: 3000 ms over 600 shows 5.
    state.counters["all_threads_cpu_ms"] = benchmark::Counter(ms, benchmark::Counter::kAvgIterations);
}

}  // namespace furrow
