// The trees and hedges a player sees at each graphics tier: the default tier has them round
// the farmyard and along the near roads, a stronger tier adds woods and shows them further.
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "support/gameplay_test.h"

namespace furrow::testing {
namespace {

constexpr int kTreesLayer = 16, kHedgesLayer = 9;

struct Scenery {
    int trees = 0;        // tree clumps drawn by the main camera from the yard's middle
    int hedges = 0;
    int treesInWorld = 0;
    float treeDistance = 0.0f;
};

Scenery SceneryFromTheYard() {
    Scenery s;
    const Camera* cam = Camera::main();
    s.treeDistance = cam->CullDistanceForLayer(kTreesLayer);
    const glm::vec3 yard(0.0f, 2.0f, -20.0f);
    for (MeshRenderer* r : World::Current()->FindObjectsOfType<MeshRenderer>()) {
        const float d = glm::distance(yard, r->worldBounds().center());
        if (r->layer() == kTreesLayer) {
            ++s.treesInWorld;
            if (d <= cam->CullDistanceForLayer(kTreesLayer)) ++s.trees;
        }
        if (r->layer() == kHedgesLayer && r->gameObject()->name().starts_with("Hedge") &&
            d <= cam->CullDistanceForLayer(kHedgesLayer) + 60.0f) {
            ++s.hedges;
        }
    }
    return s;
}

TEST_F(GameplayTest, TheDefaultTierShowsTreesNearTheYardAndAStrongerOneMoreAndFurther) {
    Level::SetDeviceRange(0);
    EnterAndWaitForGo();
    const Scenery weak = SceneryFromTheYard();
    EXPECT_GE(weak.trees, 3) << "clumps of trees in sight of the yard";
    EXPECT_GE(weak.hedges, 1) << "a hedge near the yard's fields";

    Level::SetDeviceRange(3);
    EnterAndWaitForGo();
    const Scenery strong = SceneryFromTheYard();
    EXPECT_GT(strong.treesInWorld, weak.treesInWorld) << "woods and further rows";
    EXPECT_GT(strong.treeDistance, weak.treeDistance);
    EXPECT_GE(strong.trees, weak.trees);
}

}  // namespace
}  // namespace furrow::testing
