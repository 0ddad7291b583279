// The program in a real window on a private X server: its script follows the wall clock,
// and its state dumps say how fast the frames came.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>

#include "support/test_world.h"
#include "support/xvfb_display.h"

namespace furrow {
namespace {

TEST(WindowedRun, ScriptTimeIsWallClockAndTheDumpCarriesTheFrameRate) {
    testing::XvfbDisplay display;
    if (!display.running()) GTEST_SKIP() << display.why();
    testing::TempContent content;
    content.Write("Scenes/Empty.json", R"({"objects": []})");
    testing::TempDir dir;
    const std::string dump = (dir.path() / "state.json").string();
    std::ofstream(dir.path() / "run.txt") << "1 dump " << dump << "\n1.2 quit\n";
    // The X and GL libraries keep memory to the end of the program; that is not the game's.
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 " + std::string(FURROW_BINARY) + " --scene Empty --content " +
                                content.root().string() + " --data-dir " + (dir.path() / "data").string() +
                                " --size 320x240 --script " + (dir.path() / "run.txt").string() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
    ASSERT_EQ(WEXITSTATUS(pclose(pipe)), 0) << output;

    std::ifstream in(dump);
    std::stringstream text;
    text << in.rdbuf();
    const std::string state = text.str();
    std::smatch found;
    // The game's time runs with the frames' real durations; at 1 s of script it has run
    // about a second, however many frames that took.
    ASSERT_TRUE(std::regex_search(state, found, std::regex("\"time\": ([0-9.]+)"))) << state;
    EXPECT_NEAR(std::stod(found[1]), 1.0, 0.2) << state;
    ASSERT_TRUE(std::regex_search(state, found, std::regex("\"fps\": ([0-9.]+)"))) << state;
    EXPECT_GT(std::stod(found[1]), 1.0);
}

}  // namespace
}  // namespace furrow
