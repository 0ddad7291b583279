// The real game at half past nine in the evening, drawn in a window on a private X server
// (skipped where Xvfb is not installed), against the same game at noon: dark, but the yard
// and the tractor still show, and the tail lamps glow once the headlights are on.
// FURROW_NIGHT_SHOTS=<folder> keeps the pictures for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "gameplay/main_gameplay.h"
#include "platform/input/input.h"
#include "platform/render/texture2d.h"
#include "platform/scene/scene_manager.h"
#include "platform/weather/weather.h"
#include "support/game_window_test.h"

namespace furrow {
namespace {

constexpr int kWidth = 640, kHeight = 360;

float Luma(const glm::vec3& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

struct Picture {
    std::shared_ptr<Texture2D> image;
    std::vector<float> Lumas() const {
        std::vector<float> l;
        for (int y = 0; y < image->height(); y += 2) {
            for (int x = 0; x < image->width(); x += 2) l.push_back(Luma(glm::vec3(image->GetPixel(x, y))));
        }
        return l;
    }
    float Mean() const {
        const std::vector<float> l = Lumas();
        float sum = 0.0f;
        for (float v : l) sum += v;
        return sum / static_cast<float>(l.size());
    }
    // How strongly the picture changes from a pixel to the next: the outlines of what it shows.
    float Edges() const {
        float sum = 0.0f;
        int n = 0;
        for (int y = 0; y + 1 < image->height(); y += 2) {
            for (int x = 0; x + 1 < image->width(); x += 2) {
                const float here = Luma(glm::vec3(image->GetPixel(x, y)));
                sum += std::abs(Luma(glm::vec3(image->GetPixel(x + 1, y))) - here) +
                       std::abs(Luma(glm::vec3(image->GetPixel(x, y + 1))) - here);
                ++n;
            }
        }
        return sum / static_cast<float>(n);
    }
    // Glowing red in the middle of the picture, where the tractor stands.
    int RedGlow() const {
        int n = 0;
        for (int y = image->height() / 4; y < image->height() * 3 / 4; ++y) {
            for (int x = image->width() / 3; x < image->width() * 2 / 3; ++x) {
                const glm::vec3 c(image->GetPixel(x, y));
                n += c.r > 0.6f && c.g < 0.28f && c.b < 0.28f;
            }
        }
        return n;
    }
};

class NightScreenshot : public testing::GameWindowTest {
protected:
    NightScreenshot() : GameWindowTest(kWidth, kHeight) {}
    Picture ShotAt(float hour, const std::string& name) {
        weather_->Hour = hour;
        Frames(2);
        Picture p{Shot()};
        if (const char* keep = std::getenv("FURROW_NIGHT_SHOTS")) {
            render->SaveScreenshot((std::filesystem::path(keep) / (name + ".png")).string());
        }
        return p;
    }
    Weather* weather_ = nullptr;
};

TEST_F(NightScreenshot, TheYardShowsInTheDarkAndTheTailLampsGlowWithTheHeadlights) {
    world->sceneManager().LoadScene("Gameplay");
    MainGameplay* main = MainGameplay::Find();
    ASSERT_NE(main, nullptr);
    for (int frame = 0; frame < 600 && !main->go; ++frame) Frame();
    ASSERT_TRUE(main->go);
    Frames(90);  // past the opening: the player drives
    const std::vector<Weather*> weathers = world->FindObjectsOfType<Weather>();
    ASSERT_FALSE(weathers.empty());
    weather_ = weathers.front();

    const Picture noon = ShotAt(12.0f, "noon"), night = ShotAt(21.5f, "night");
    main->HeadlightsPhase();  // what the L key does (the window's own input feeds the keys here): low beam
    ASSERT_EQ(main->CurrentVehicle()->headlight_phase, 1);
    const Picture lit = ShotAt(21.5f, "night_headlights");
    ASSERT_TRUE(noon.image && night.image && lit.image);

    const float ratio = night.Mean() / noon.Mean(), outlines = night.Edges() / noon.Edges();
    std::printf("night: %.2f of noon's brightness, %.2f of its outlines\n", ratio, outlines);
    EXPECT_GT(ratio, 0.15f) << "night is readable, about a quarter of noon's brightness";
    EXPECT_LT(ratio, 0.45f) << "but it is night";
    EXPECT_GT(outlines, 0.15f) << "the outlines of the land, the buildings and the tractor show";
    EXPECT_LT(night.RedGlow(), 3) << "the tail lamps are dark with the headlights off";
    EXPECT_GT(lit.RedGlow(), 8) << "the tail lamps glow with the headlights on";
}

}  // namespace
}  // namespace furrow
