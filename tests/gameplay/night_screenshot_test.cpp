// The real game at half past nine in the evening, drawn in a window on a private X server
// (skipped where Xvfb is not installed), against the same game at noon: dark, but the yard
// and the tractor still show, and the tail lamps glow once the headlights are on.
// FURROW_NIGHT_SHOTS=<folder> keeps the pictures for a look.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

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

float Luma(const glm::vec3& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// The world above the dashboard, 1280 x 720 with y down: the upper half of the screen
// between the panels at its sides.
struct Picture {
    std::shared_ptr<Texture2D> image;
    glm::vec3 At(int x, int yDown) const { return glm::vec3(image->GetPixel(x, image->height() - 1 - yDown)); }
    std::vector<float> UpperHalf() const {
        std::vector<float> l;
        for (int y = 0; y < 360; y += 2) {
            for (int x = 450; x < 1160; x += 2) l.push_back(Luma(At(x, y)));
        }
        return l;
    }
    float MeanOfUpperHalf() const {
        const std::vector<float> l = UpperHalf();
        float sum = 0.0f;
        for (float v : l) sum += v;
        return sum / static_cast<float>(l.size());
    }
    // How far apart the darker and the brighter tenth of the upper half are: shapes, not a
    // black sheet.
    float SpreadOfUpperHalf() const {
        std::vector<float> l = UpperHalf();
        std::sort(l.begin(), l.end());
        return l[l.size() * 9 / 10] - l[l.size() / 10];
    }
    // Glowing red around the tractor in the middle of the screen.
    int RedGlow() const {
        int n = 0;
        for (int y = 200; y < 540; ++y) {
            for (int x = 400; x < 880; ++x) {
                const glm::vec3 c = At(x, y);
                n += c.r > 0.6f && c.g < 0.28f && c.b < 0.28f;
            }
        }
        return n;
    }
};

TEST(NightScreenshot, TheYardShowsInTheDarkAndTheTailLampsGlowWithTheHeadlights) {
    testing::XvfbDisplay display;
    if (!display.running()) GTEST_SKIP() << display.why();
    testing::TempDir dir;
    const char* keep = std::getenv("FURROW_NIGHT_SHOTS");
    const std::filesystem::path folder = keep ? std::filesystem::path(keep) : dir.path();
    auto shoot = [&](const std::string& name, const std::string& hour, const std::string& script) {
        const std::filesystem::path scriptFile = dir.path() / (name + ".txt");
        std::ofstream(scriptFile) << script;
        return RunWindowed("--scene Gameplay --size 1280x720 --hour " + hour + " --data-dir " +
                           (dir.path() / name).string() + " --script " + scriptFile.string());
    };
    const std::string noon = (folder / "noon.png").string(), night = (folder / "night.png").string(),
                      lamps = (folder / "night_headlights.png").string();
    // Late enough that a loaded machine has the game running.
    ASSERT_EQ(shoot("noon", "12", "5 screenshot " + noon + "\n5.2 quit\n"), "");
    ASSERT_EQ(shoot("night", "21.5",
                    "5 screenshot " + night + "\n5.1 key down L\n5.2 key up L\n6 screenshot " + lamps + "\n6.2 quit\n"),
              "");
    const Picture day{Texture2D::LoadFromFile(noon)}, dark{Texture2D::LoadFromFile(night)},
        lit{Texture2D::LoadFromFile(lamps)};
    ASSERT_TRUE(day.image && dark.image && lit.image);
    ASSERT_EQ(dark.image->width(), 1280);

    const float ratio = dark.MeanOfUpperHalf() / day.MeanOfUpperHalf();
    EXPECT_GT(ratio, 0.15f) << "night is readable, about a quarter of noon's brightness";
    EXPECT_LT(ratio, 0.45f) << "but it is night";
    EXPECT_GT(dark.SpreadOfUpperHalf(), 0.04f) << "the outlines of the land and the buildings show";
    EXPECT_LT(dark.RedGlow(), 5) << "the tail lamps are dark with the headlights off";
    EXPECT_GT(lit.RedGlow(), 30) << "the tail lamps glow with the headlights on";
}

}  // namespace
}  // namespace furrow
