// The farmyards of the three farm levels in map 0: each grander than the one before, and
// none with a building where machines are parked, bought or brought back. The farmhouse's
// windows light up after dusk.
#include "gameplay/map.h"
#include "platform/render/mesh_renderer.h"
#include "platform/weather/weather.h"
#include "support/gameplay_test.h"

namespace furrow::testing {
namespace {

constexpr int kBuildingsLayer = 4;

std::vector<Bounds> BuildingsOf(GameObject& level) {
    std::vector<Bounds> found;
    for (MeshRenderer* r : level.GetComponentsInChildren<MeshRenderer>(true)) {
        if (r->layer() == kBuildingsLayer) found.push_back(r->worldBounds());
    }
    return found;
}

// A machine's footprint round the point, as a box on the ground.
bool Blocked(const std::vector<Bounds>& buildings, const glm::vec3& point, float reach) {
    for (const Bounds& b : buildings) {
        if (point.x > b.min.x - reach && point.x < b.max.x + reach && point.z > b.min.z - reach && point.z < b.max.z + reach) {
            return true;
        }
    }
    return false;
}

TEST_F(GameplayTest, EachFarmLevelHasItsYardAndNoBuildingOnAMachinesPlace) {
    MainGameplay& game = EnterAndWaitForGo();
    Map& map = *game.map;
    ASSERT_EQ(map.farm_levels.size(), 3u);
    std::vector<glm::vec3> places;
    for (const auto& p : map.spawnpoints_start) places.push_back(p->position());
    for (const auto& p : map.rescue_points) places.push_back(p->position());
    for (const auto& p : map.spawnpoints_new_purchased) places.push_back(p->transform().position());

    size_t previous = 0;
    for (size_t level = 0; level < map.farm_levels.size(); ++level) {
        SCOPED_TRACE("farm level " + std::to_string(level));
        GameObject& yard = *map.farm_levels[level];
        EXPECT_EQ(yard.name(), "FarmLevel" + std::to_string(level + 1));
        EXPECT_EQ(yard.activeSelf(), level == 0) << "a new game shows the first yard alone";
        const std::vector<Bounds> buildings = BuildingsOf(yard);
        EXPECT_GT(buildings.size(), previous) << "each level has more buildings than the one before";
        previous = buildings.size();
        for (const glm::vec3& p : places) {
            EXPECT_FALSE(Blocked(buildings, p, 2.0f)) << "a building stands at " << p.x << ", " << p.z;
        }
    }
}

// The glow of the farmhouse's window glass at an hour of the clock, after a few frames.
glm::vec3 WindowGlowAt(MainGameplay& game, float hour, World& world) {
    Weather* clock = game.clock.weather.get();
    if (!clock) throw std::runtime_error("the game has no clock");
    clock->Hour = hour;
    clock->dayLengthMinutes = 0.0f;  // the hour stands while the frames run
    for (int i = 0; i < 5; ++i) world.Step(1.0f / 60.0f);
    GameObject* house = world.Find("FarmHouse");
    Transform* windows = house ? house->transform().Find("Windows") : nullptr;
    if (!windows) throw std::runtime_error("the farmhouse has no windows");
    glm::vec3 glow(0.0f);
    for (MeshRenderer* r : windows->gameObject()->GetComponentsInChildren<MeshRenderer>(true)) glow = glm::max(glow, r->material.emission);
    return glow;
}

TEST_F(GameplayTest, TheFarmhouseWindowsAreLitAfterDuskAndDarkByDay) {
    MainGameplay& game = EnterAndWaitForGo();
    const struct {
        float hour;
        bool lit;
    } cases[] = {{12.0f, false}, {21.5f, true}, {5.0f, true}, {9.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("at " + ClockWeather::Clock24At(c.hour));
        const glm::vec3 glow = WindowGlowAt(game, c.hour, *world_);
        if (c.lit) {
            EXPECT_GT(glow.r, 0.5f) << "a warm light in the rooms";
            EXPECT_GT(glow.r, glow.b);
        } else {
            EXPECT_EQ(glow, glm::vec3(0.0f));
        }
    }
}

}  // namespace
}  // namespace furrow::testing
