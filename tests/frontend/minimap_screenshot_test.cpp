// The minimap of a new game drawn in a real window on a private X server (skipped where Xvfb
// is not installed): its own camera's picture of the world, with the player's marker, the
// route and the plough's target on it. The game runs in the test a frame at a time and the
// picture is taken once the route is drawn and the loading veil has gone, however long the
// frames take to draw. FURROW_HUD_SHOTS=<folder> keeps the picture for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "frontend/minimap.h"
#include "gameplay/main_gameplay.h"
#include "platform/input/input.h"
#include "platform/render/texture2d.h"
#include "platform/scene/scene_manager.h"
#include "support/game_window_test.h"

namespace furrow {
namespace {


bool Near(const glm::vec3& a, const glm::vec3& b, float tolerance) { return glm::distance(a, b) < tolerance; }

class MinimapScreenshot : public testing::GameWindowTest {
protected:
    MinimapScreenshot() : GameWindowTest(1280, 720, PlatformBackends::Hud::Drawn) {}
    // Frames until the condition holds, at most `limit`; whether it did.
    template <class F> bool FramesUntil(F condition, int limit) {
        for (int frame = 0; frame < limit && !condition(); ++frame) Frame();
        return condition();
    }
};

TEST_F(MinimapScreenshot, TheMapShowsTheWorldTheMarkerTheRouteAndTheTarget) {
    world->sceneManager().LoadScene("Gameplay");
    MainGameplay* main = MainGameplay::Find();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return main->go; }, 600)) << "start-up";
    Minimap* map = Minimap::Find();
    ASSERT_NE(map, nullptr);
    const auto veilGone = [&] {
        const Widget* veil = main->veil.load_transition.get();
        return !veil || !veil->gameObject()->activeInHierarchy();
    };
    const auto routeDrawn = [&] {
        const LineRenderer* route = map->line_renderer.get();
        return map->destination().has_value() && route && route->positionCount() >= 2;
    };
    ASSERT_TRUE(FramesUntil([&] { return veilGone() && routeDrawn(); }, 600)) << "the veil gone and the route drawn";
    for (int frame = 0; frame < 10; ++frame) Frame();  // the map's camera draws the route it has

    auto image = Shot();
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width(), 1280);
    if (const char* keep = std::getenv("FURROW_HUD_SHOTS")) {
        render->SaveScreenshot((std::filesystem::path(keep) / "minimap_1280x720.png").string());
    }

    // The map's picture on the 1280 x 720 screen: the frame's inner square at the bottom left.
    const glm::ivec2 from(34, 474), to(246, 686);
    std::set<uint32_t> colours;
    int route = 0, target = 0, marker = 0;
    for (int y = from.y; y < to.y; ++y) {
        for (int x = from.x; x < to.x; ++x) {
            const glm::vec3 c = At(*image, x, y);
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
