// A headless run of the real game: the player gets out with F, runs off with Shift and S, is
// refused getting in from too far, runs back with Shift and W and gets in.
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "support/temp_folders.h"

namespace furrow {
namespace {

// Gives an empty string when the dump was never written.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Accepts any spacing around the colon. A dump without the key counts as the driver not being out.
bool DriverOut(const std::string& dump) {
    return std::regex_search(dump, std::regex(R"("driver_exist"\s*:\s*true)"));
}

// Reads the first three numbers of the array stored under the key. Without a match each axis is
// 1e9: if just one of two dumps lacks the key, the height check fails, and if both lack it, their
// distance is 0 and the distance check fails.
glm::vec3 Vec(const std::string& dump, const std::string& key) {
    std::smatch m;
    const std::regex pattern("\"" + key + R"("\s*:\s*\[\s*([-0-9.eE+]+)\s*,\s*([-0-9.eE+]+)\s*,\s*([-0-9.eE+]+))");
    if (!std::regex_search(dump, m, pattern)) return glm::vec3(1e9f);
    return glm::vec3(std::stof(m[1]), std::stof(m[2]), std::stof(m[3]));
}

TEST(DriverScript, GetsOutWalksAndGetsBackInThroughTheKeyboard) {
    testing::TempDir dir;
    const auto dump = [&](const char* name) { return (dir.path() / name).string(); };
    // Shift stays down from 2.4 to 8.0, across both runs. S and W are each held for 2.5 seconds,
    // so the way back is as long as the way out and ends within reach of the vehicle; the F at 5.0
    // falls between them, at the far end.
    std::ofstream(dir.path() / "walk.txt") << "2.0 key down F\n2.1 key up F\n2.3 dump " << dump("out.json")
                                           << "\n2.4 key down Left Shift\n2.4 key down S\n4.9 key up S\n"
                                              "5.0 key down F\n5.1 key up F\n5.3 dump "
                                           << dump("far.json")
                                           << "\n5.4 key down W\n7.9 key up W\n8.0 key up Left Shift\n"
                                              "8.2 key down F\n8.3 key up F\n8.5 dump "
                                           << dump("in.json") << "\n9 quit\n";
    // Error output is joined to the normal output so that both appear in the failure message.
    const std::string command = std::string(FURROW_BINARY) + " --headless --scene Gameplay --data-dir " +
                                (dir.path() / "data").string() + " --script " + (dir.path() / "walk.txt").string() +
                                " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
    // The loop above has to drain the pipe first, or a game with much to print would block on it.
    // pclose then waits for the exit, so the dumps are complete when they are read.
    ASSERT_EQ(WEXITSTATUS(pclose(pipe)), 0) << output;

    const std::string out = ReadAll(dump("out.json"));
    const std::string far = ReadAll(dump("far.json"));
    const std::string in = ReadAll(dump("in.json"));
    ASSERT_TRUE(DriverOut(out)) << out;
    const glm::vec3 start = Vec(out, "driver_position");
    const glm::vec3 away = Vec(far, "driver_position");
    EXPECT_TRUE(DriverOut(far)) << "F from too far away does not get in";
    EXPECT_GT(glm::distance(start, away), 8.0f) << "Shift and S ran the driver off";
    EXPECT_NEAR(away.y, start.y, 0.1f) << "on the level yard";
    EXPECT_FALSE(DriverOut(in)) << in;
}

}  // namespace
}  // namespace furrow
