// How the game draws some surfaces once the world is built: the vehicles' outside glass by
// the graphics tier, bought vehicles' too, and the materials drawn bumpy elsewhere plain here.
#include "platform/render/mesh_renderer.h"
#include "support/gameplay_test.h"

namespace furrow::testing {
namespace {

// Both tests change or prepare state before the world is built, wait for go, and then compare the
// materials found on the renderers. The helper gathers one vehicle's glass by searching the whole
// current world, so it needs the scene entered first and finds glass by material name alone.
std::vector<MeshRenderer*> GlassOf(Vehicle& v, const std::string& name) {
    std::vector<MeshRenderer*> glass;
    for (MeshRenderer* r : World::Current()->FindObjectsOfType<MeshRenderer>()) {
        // The owner is compared by address, because several vehicles carry glass with the same
        // material name.
        if (r->material.name == name && r->GetComponentInParent<Vehicle>() == &v) glass.push_back(r);
    }
    return glass;
}

TEST_F(GameplayTest, TheOutsideGlassTakesTheLookOfTheTierAlsoOnABoughtVehicle) {
    for (const int tier : {0, 2}) {
        SCOPED_TRACE("tier " + std::to_string(tier));
        Level::SetDeviceRange(tier);
        MainGameplay& game = EnterAndWaitForGo();
        const Material& look = tier > 0 ? game.glass_ext_high : game.glass_ext_low;
        // Spawned before the loop, so the bought vehicle is checked along with the starting fleet.
        ASSERT_TRUE(game.SpawnVehicle(1));
        for (const auto& v : game.vehicles) {
            const auto glass = GlassOf(*v, game.glass_ext);
            // Without this an empty list would skip the inner loop and the vehicle would pass
            // unchecked.
            ASSERT_FALSE(glass.empty()) << "vehicle " << v->veh_id;
            for (MeshRenderer* r : glass) {
                EXPECT_EQ(r->material.color, look.color);
                EXPECT_EQ(r->material.glossiness, look.glossiness);
                EXPECT_EQ(r->material.shader, ShaderKind::Lit);
                EXPECT_EQ(r->material.name, game.glass_ext) << "keeps its name";
            }
        }
    }
}

TEST_F(GameplayTest, MaterialsDrawnBumpyElsewhereArePlainDiffuseHere) {
    MainGameplay& game = Enter();
    // The names and the renderers must be in place before the frames below, during which the
    // materials are changed. Each surface starts at glossiness 0.7, so a 0 afterwards can come
    // only from that change.
    game.bump_mats = {"barn_wall"};
    game.bump_decal = "road_marks";
    const auto surface = [&](const std::string& name) {
        auto* r = world_->CreateGameObject(name)->AddComponent<MeshRenderer>();
        r->material.name = name;
        r->material.glossiness = 0.7f;
        return r;
    };
    MeshRenderer* wall = surface("barn_wall");
    MeshRenderer* decal = surface("road_marks");
    MeshRenderer* other = surface("paint");
    for (int frame = 0; frame < 300 && !game.go; ++frame) world_->Step(kDt);
    ASSERT_TRUE(game.go);
    EXPECT_EQ(wall->material.glossiness, 0.0f);
    EXPECT_FALSE(wall->material.transparent);
    EXPECT_EQ(decal->material.glossiness, 0.0f);
    // The decal loses its gloss like the wall but is drawn transparent, which is what sets
    // bump_decal apart from bump_mats.
    EXPECT_TRUE(decal->material.transparent);
    EXPECT_EQ(other->material.glossiness, 0.7f) << "only the named ones";
}

}  // namespace
}  // namespace furrow::testing
