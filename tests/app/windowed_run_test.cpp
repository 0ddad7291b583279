// The program in a real window on a private X server.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "support/temp_folders.h"
#include "support/xvfb_display.h"

namespace furrow {
namespace {

std::string RunWindowed(const std::string& args) {
    // The X and GL libraries keep memory to the end of the program; that is not the game's.
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 " + std::string(FURROW_BINARY) + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return "cannot start the program";
    std::string output;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
    const int status = pclose(pipe);
    return WEXITSTATUS(status) == 0 ? std::string() : "failed: " + output;
}

// A second of script, or of --seconds, is a second on the clock, however many frames the
// machine draws in it; the game's time runs with the frames' real durations.
TEST(WindowedRun, TimeIsTheWallClockAndTheDumpCarriesTheFrameRate) {
    testing::XvfbDisplay display;
    if (!display.running()) GTEST_SKIP() << display.why();
    testing::TempContent content;
    content.Write("Scenes/Empty.json", R"({"objects": []})");
    testing::TempDir dir;
    const std::string dump = (dir.path() / "state.json").string();
    std::ofstream(dir.path() / "run.txt") << "1 dump " << dump << "\n1.2 quit\n";
    const std::string common = "--scene Empty --size 320x240 --content " + content.root().string() + " --data-dir " +
                               (dir.path() / "data").string();
    for (const std::string& ending : {"--script " + (dir.path() / "run.txt").string(), "--seconds 1 --dump-state " + dump}) {
        std::filesystem::remove(dump);
        ASSERT_EQ(RunWindowed(common + " " + ending), "");
        std::ifstream in(dump);
        std::stringstream text;
        text << in.rdbuf();
        const std::string state = text.str();
        std::smatch found;
        ASSERT_TRUE(std::regex_search(state, found, std::regex("\"time\": ([0-9.]+)"))) << ending << "\n" << state;
        // Never ahead of the clock; behind it only by what a frame slower than the longest
        // step loses, which a loaded machine's first frames (window, shaders) can.
        const double time = std::stod(found[1]);
        EXPECT_LE(time, 1.2) << ending;
        EXPECT_GE(time, 0.5) << ending;
        ASSERT_TRUE(std::regex_search(state, found, std::regex("\"fps\": ([0-9.]+)"))) << state;
        EXPECT_GT(std::stod(found[1]), 1.0);
    }
}

}  // namespace
}  // namespace furrow
