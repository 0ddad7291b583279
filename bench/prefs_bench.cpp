/*
 * Times a file-backed preferences store taking a hundred writes, half integers and half floats,
 * followed by one commit. The keys are built before the loop, so their string building is not
 * measured.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/prefs/prefs_store.h"

namespace {

namespace fs = std::filesystem;

// The busiest frame a save makes: a hundred preference keys written, then the frame committed.
void BM_FrameWritingHundredKeysAndCommitting(benchmark::State& state) {
    // The process id keeps runs at the same time out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("furrow-prefs-bench-" + std::to_string(getpid()));
    fs::remove_all(dir);
    auto store = furrow::PrefsStore::OpenFile(dir / "prefs.db");
    std::vector<std::string> keys;
    for (int i = 0; i < 100; ++i) keys.push_back("vehicle_pos_x" + std::to_string(i));
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int i = 0; i < 100; ++i) {
            if (i % 2 == 0) {
                // Values follow the frame number, so each commit carries changed data.
                store->SetInt(keys[i], frame + i);
            } else {
                store->SetFloat(keys[i], static_cast<float>(frame) * 0.5f + static_cast<float>(i));
            }
        }
        store->Commit();
    }
    // The store is destroyed before its directory is removed.
    store.reset();
    fs::remove_all(dir);
}
BENCHMARK(BM_FrameWritingHundredKeysAndCommitting)->Unit(benchmark::kMicrosecond);

}  // namespace
