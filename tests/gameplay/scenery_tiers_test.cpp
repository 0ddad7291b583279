// The trees and hedges a player sees at each graphics tier: the default tier has them round
// the farmyard and along the near roads, a stronger tier adds woods and shows them further.
#include <algorithm>

#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "support/gameplay_test.h"

namespace furrow::testing {
namespace {

constexpr int kTreesLayer = 16, kHedgesLayer = 9, kTreesFarLayer = 17;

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

// Where a tree's full look ends, its far look stands on: every clump of trees lies inside a
// far look that is drawn further out, and the far look throws no shadow.
TEST_F(GameplayTest, TreesKeepAFarLookPastTheirFullOne) {
    Level::SetDeviceRange(0);
    EnterAndWaitForGo();
    const Camera* cam = Camera::main();
    EXPECT_GT(cam->CullDistanceForLayer(kTreesFarLayer), cam->CullDistanceForLayer(kTreesLayer) * 2.0f);
    std::vector<MeshRenderer*> full, far;
    for (MeshRenderer* r : World::Current()->FindObjectsOfType<MeshRenderer>()) {
        if (r->layer() == kTreesLayer) full.push_back(r);
        if (r->layer() == kTreesFarLayer) far.push_back(r);
    }
    ASSERT_FALSE(far.empty());
    EXPECT_LT(far.size(), full.size()) << "the far looks are merged by larger cells: fewer draws";
    for (const MeshRenderer* f : far) EXPECT_FALSE(f->castShadows) << f->gameObject()->name();
    for (const MeshRenderer* tree : full) {
        const Bounds b = tree->worldBounds();
        const bool covered = std::any_of(far.begin(), far.end(), [&](const MeshRenderer* f) {
            const Bounds fb = f->worldBounds();
            return fb.min.x <= b.center().x && b.center().x <= fb.max.x && fb.min.z <= b.center().z && b.center().z <= fb.max.z;
        });
        EXPECT_TRUE(covered) << tree->gameObject()->name() << " has no far look";
    }
}

}  // namespace
}  // namespace furrow::testing
