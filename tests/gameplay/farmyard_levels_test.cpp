// The farmyards of the three farm levels in map 0: each grander than the one before, and
// none with a building where machines are parked, bought or brought back.
#include "gameplay/map.h"
#include "platform/render/mesh_renderer.h"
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

}  // namespace
}  // namespace furrow::testing
