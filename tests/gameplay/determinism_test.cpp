// The real game, run twice headless from scratch with the same seed, script and frame time,
// writes the same state dump byte for byte (a drive, lights, a switch of vehicle, a pause).
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "support/temp_folders.h"

namespace furrow {
namespace {

// A file that cannot be opened gives an empty string and no error, so callers must check the
// content before they compare it.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Returns the exit code, or -1 when the command did not end by a normal exit. The game's own
// output is thrown away, so the dump file is the only result to look at.
int RunGame(const std::filesystem::path& dataDir, const std::filesystem::path& script,
            const std::filesystem::path& dump, int seed) {
    const std::string command = std::string(FURROW_BINARY) + " --headless --scene Gameplay --seed " +
                                std::to_string(seed) + " --data-dir " + dataDir.string() + " --script " +
                                script.string() + " --dump-state " + dump.string() + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Determinism, TheSameRunGivesTheSameDump) {
    testing::TempDir dir;
    const auto script = dir.path() / "drive.txt";
    // The stream is a temporary: it is flushed and closed at the end of this statement, before the
    // game opens the script.
    std::ofstream(script) << "0 key down W\n"
                             "1.5 key down D\n2.5 key up D\n"
                             "3 key down L\n3.1 key up L\n"
                             "4 key up W\n4.2 key down S\n5 key up S\n"
                             "5.5 key down E\n5.6 key up E\n"
                             "6 key down Escape\n6.1 key up Escape\n"
                             "6.5 key down Escape\n6.6 key up Escape\n"
                             "7 quit\n";
    ASSERT_EQ(RunGame(dir.path() / "a", script, dir.path() / "a.json", 3), 0);
    // A data folder of its own keeps anything the first run saved from changing the second.
    ASSERT_EQ(RunGame(dir.path() / "b", script, dir.path() / "b.json", 3), 0);
    const std::string first = ReadAll(dir.path() / "a.json");
    // Two empty dumps, or two of a game that never began, would also be equal; this check and the
    // next make sure there was a drive to compare.
    ASSERT_NE(first.find("\"go\": true"), std::string::npos) << first.substr(0, 400);
    EXPECT_EQ(first.find("\"position\": [-24, -0.04"), std::string::npos) << "the tractor drove off its spawn point";
    EXPECT_EQ(first, ReadAll(dir.path() / "b.json"));
}

}  // namespace
}  // namespace furrow
