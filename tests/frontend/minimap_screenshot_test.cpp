// The minimap of a new game drawn in a real window on a private X server (skipped where Xvfb
// is not installed): its own camera's picture of the world, with the player's marker, the
// route and the plough's target on it. FURROW_HUD_SHOTS=<folder> keeps the picture for a look.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/render/texture2d.h"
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

bool Near(const glm::vec3& a, const glm::vec3& b, float tolerance) { return glm::distance(a, b) < tolerance; }

TEST(MinimapScreenshot, TheMapShowsTheWorldTheMarkerTheRouteAndTheTarget) {
    testing::XvfbDisplay display;
    if (!display.running()) GTEST_SKIP() << display.why();
    testing::TempDir dir;
    const char* keep = std::getenv("FURROW_HUD_SHOTS");
    const std::filesystem::path folder = keep ? std::filesystem::path(keep) : dir.path();
    const std::string shot = (folder / "minimap_1280x720.png").string();
    // Late enough that a loaded machine (a sanitizer build beside the other tests) has the
    // game running with its route drawn.
    std::ofstream(dir.path() / "run.txt") << "12 screenshot " << shot << "\n12.2 quit\n";
    ASSERT_EQ(RunWindowed("--scene Gameplay --size 1280x720 --data-dir " + (dir.path() / "data").string() + " --script " +
                  (dir.path() / "run.txt").string()),
              "");
    auto image = Texture2D::LoadFromFile(shot);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width(), 1280);

    // The map's picture on the 1280 x 720 screen: the frame's inner square at the bottom left.
    const glm::ivec2 from(34, 474), to(246, 686);
    std::set<uint32_t> colours;
    int route = 0, target = 0, marker = 0;
    for (int y = from.y; y < to.y; ++y) {
        for (int x = from.x; x < to.x; ++x) {
            const glm::vec3 c(image->GetPixel(x, image->height() - 1 - y));
            colours.insert(static_cast<uint32_t>(c.r * 31) << 10 | static_cast<uint32_t>(c.g * 31) << 5 |
                           static_cast<uint32_t>(c.b * 31));
            route += Near(c, {0.1f, 0.45f, 1.0f}, 0.15f);
            target += Near(c, {0.9f, 0.1f, 0.15f}, 0.15f);
            marker += Near(c, {1.0f, 1.0f, 1.0f}, 0.05f);
        }
    }
    EXPECT_GT(colours.size(), 20u) << "the camera's picture of the world, not the frame's placeholder";
    EXPECT_GT(route, 15) << "the route to the plough";
    EXPECT_GT(target, 15) << "the plough's target";
    EXPECT_GT(marker, 10) << "the player's marker";
}

}  // namespace
}  // namespace furrow
