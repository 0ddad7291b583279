#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/camera.h"
#include "platform/render/chunked_batch.h"
#include "platform/render/instanced_batch.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/null_render_device.h"
#include "platform/render/render_system.h"
#include "platform/scene/world.h"

namespace furrow {
namespace {

constexpr int kVegetation = 9;

class CullingTest : public ::testing::Test {
protected:
    CullingTest() : render(std::make_unique<RenderSystem>(std::make_unique<NullRenderDevice>(1280, 720))) {
        GameObject* go = world.CreateGameObject("Camera");
        camera = go->AddComponent<Camera>();
        camera->farClipPlane = 500.0f;
        camera->layerCullDistances[kVegetation] = 50.0f;
    }
    MeshRenderer* Box(const std::string& name, glm::vec3 position, int layer) {
        GameObject* go = world.CreateGameObject(name);
        go->SetLayer(layer);
        go->transform().SetPosition(position);
        auto* r = go->AddComponent<MeshRenderer>();
        r->meshShape.shape = MeshKind::Box;
        return r;
    }
    // Declared before render, so it is built first and destroyed last. It also holds the object
    // behind the raw camera pointer.
    World world;
    std::unique_ptr<RenderSystem> render;
    Camera* camera = nullptr;
};

TEST_F(CullingTest, LayerCullDistancesFarClipMaskAndFrustumDecideWhatIsDrawn) {
    struct Case {
        const char* name;
        glm::vec3 position;
        int layer;
        bool drawn;
    } cases[] = {
        {"near plant", {0, 0, 40}, kVegetation, true},
        {"far plant", {0, 0, 60}, kVegetation, false},          // beyond its layer's 50 m
        {"far house", {0, 0, 400}, 0, true},                    // layer 0 uses the far clip
        {"beyond far clip", {0, 0, 520}, 0, false},
        {"behind the camera", {0, 0, -20}, 0, false},
        {"hidden layer", {0, 0, 10}, 12, false},
    };
    // One bit per layer: clearing bit 12 hides that layer and leaves the others on. The box on
    // layer 12 stands 10 m straight ahead, so the mask is the one thing that can rule it out.
    camera->cullingMask = ~(1 << 12);
    std::vector<MeshRenderer*> boxes;
    // Keeps boxes[i] paired with cases[i]; the checks below rely on that order.
    for (const auto& c : cases) boxes.push_back(Box(c.name, c.position, c.layer));
    const VisibleSet visible = render->CollectVisible(*camera);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(visible.Contains(boxes[i]), cases[i].drawn) << cases[i].name;
    }
    // Raising the plants' distance brings the far one back.
    camera->layerCullDistances[kVegetation] = 0.0f;
    // A distance of 0 means the layer has no limit of its own, so the far clip of 500 applies and
    // the plant at 60 m is drawn.
    EXPECT_TRUE(render->CollectVisible(*camera).Contains(boxes[1]));
}

// A layer that fades out keeps an object while any of it is within its distance (a clump of
// trees merged into one mesh, its middle past the line); one that ends at once goes by the
// middle.
TEST_F(CullingTest, AFadingLayerKeepsAnObjectWhoseNearPartIsInRange) {
    constexpr int kFading = 17;
    camera->layerCullDistances[kFading] = 50.0f;
    camera->layerFadeDistances[kFading] = 20.0f;
    struct Case {
        const char* name;
        float z;
        int layer;
        bool drawn;
    } cases[] = {
        {"clump reaching in", 65.0f, kFading, true},  // 40 m deep: its near side at 45 m
        {"same clump, hard end", 65.0f, kVegetation, false},
        {"clump wholly beyond", 75.0f, kFading, false},
    };
    std::vector<MeshRenderer*> boxes;
    for (const auto& c : cases) {
        boxes.push_back(Box(c.name, {0, 0, c.z}, c.layer));
        boxes.back()->transform().SetLocalScale(glm::vec3(40.0f));
    }
    const VisibleSet visible = render->CollectVisible(*camera);
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(visible.Contains(boxes[i]), cases[i].drawn) << cases[i].name;
}

TEST_F(CullingTest, DisabledAndTransparentRenderersAreSortedOrSkipped) {
    MeshRenderer* nearGlass = Box("glass near", {0, 0, 5}, 0);
    MeshRenderer* farGlass = Box("glass far", {0, 0, 30}, 0);
    nearGlass->material.transparent = farGlass->material.transparent = true;
    MeshRenderer* off = Box("off", {0, 0, 10}, 0);
    off->SetEnabled(false);
    const VisibleSet visible = render->CollectVisible(*camera);
    ASSERT_EQ(visible.transparent.size(), 2u);
    // The near pane was created first, so plain creation order would fail here.
    EXPECT_EQ(visible.transparent[0], farGlass);  // back to front
    // This box is opaque and 10 m ahead, in plain view, so being disabled is its sole reason to be
    // left out.
    EXPECT_FALSE(visible.Contains(off));
}

// A 32 × 32 plant grid in front of the camera, 1 m apart, on the vegetation layer.
template <class Batch> Batch* PlantGrid(World& world, glm::vec3 origin) {
    GameObject* go = world.CreateGameObject("Field");
    go->SetLayer(kVegetation);
    go->transform().SetPosition(origin);
    auto* batch = go->AddComponent<Batch>();
    // The row width decides how instances fall into chunks: 32 columns make four chunks of 8
    // columns side by side, and 1024 plants at 64 per chunk make 16 chunks.
    batch->columns = 32;
    BatchModel sprout;
    sprout.mesh.shape = MeshKind::CrossedQuads;
    sprout.mesh.size = {0.5f, 0.6f, 0.0f};
    BatchModel grown = sprout;
    grown.mesh.size = {0.6f, 1.2f, 0.0f};
    batch->models = {sprout, grown};
    batch->SetInstanceCount(32 * 32);
    for (int i = 0; i < 32 * 32; ++i) {
        // Column is i % 32 and row is i / 32, so plant 40 stands at x 8, z 1. The pose is relative
        // to the Field object, and the final 0 picks the sprout model.
        batch->SetInstance(i, glm::translate(glm::mat4(1.0f), glm::vec3(i % 32, 0, i / 32)), 0);
    }
    return batch;
}

TEST_F(CullingTest, BatchChunksAreCulledByTheirLayerDistance) {
    // Rows 0..31 lie 30..61 m ahead; the 50 m limit keeps chunk rows whose centres are nearer.
    auto* batch = PlantGrid<InstancedBatch>(world, {-16, 0, 30});
    ASSERT_EQ(batch->chunkCount(), 16);
    const VisibleSet visible = render->CollectVisible(*camera);
    EXPECT_GT(visible.chunks.size(), 0u);
    EXPECT_LT(visible.chunks.size(), 16u);
    for (const auto& c : visible.chunks) {
        Bounds b;
        ASSERT_TRUE(batch->ChunkBounds(c.chunk, b));
        // Chunk bounds are in the batch's own space, so the origin given to PlantGrid is added
        // back. Plain addition is enough because the Field object is neither rotated nor scaled.
        EXPECT_LE(glm::distance(camera->transform().position(), b.center() + glm::vec3(-16, 0, 30)), 50.0f);
    }
    // Holds because no plant is hidden yet, so each chunk still has its full 8 × 8 = 64.
    EXPECT_EQ(visible.plantCount(), static_cast<int>(visible.chunks.size()) * 64);
    // Hidden plants leave a chunk's count.
    for (int i = 0; i < 8; ++i) batch->SetInstanceModel(i, -1);
    // Plants 0 to 7 are row 0, columns 0 to 7, all in chunk 0: 64 - 8 = 56.
    EXPECT_EQ(batch->ChunkInstanceCount(0), 56);
}

TEST_F(CullingTest, OnlyTheChunkWithAChangedPlantIsRebuilt) {
    auto* batch = PlantGrid<ChunkedBatch>(world, {0, 0, 0});
    for (int c = 0; c < batch->chunkCount(); ++c) batch->RefreshChunk(c, true);
    // Taken after the first full pass, so the later check counts just the rebuilds caused by the
    // edits.
    const int built = batch->rebuildCount();
    EXPECT_EQ(built, 16);
    // Plant 33 is column 1, row 1, which is the pose PlantGrid already gave it; writing equal data
    // must not mark chunk 0 for rebuilding.
    batch->SetInstance(33, glm::translate(glm::mat4(1.0f), glm::vec3(1, 0, 1)), 0);  // same pose and model
    batch->SetInstanceModel(40, 1);                                               // column 8, row 1: chunk 1
    for (int c = 0; c < batch->chunkCount(); ++c) batch->RefreshChunk(c, true);
    EXPECT_EQ(batch->rebuildCount(), built + 1);
    EXPECT_EQ(batch->GetInstanceModel(40), 1);
    // The grown plant is taller: the chunk's bounds follow.
    Bounds b;
    ASSERT_TRUE(batch->ChunkBounds(1, b));
    EXPECT_NEAR(b.max.y, 1.2f, 1e-4f);
    // Index 5000 is past the 1024 instances, so the call is refused and reports it.
    EXPECT_FALSE(batch->SetInstance(5000, glm::mat4(1.0f), 0));
}

}  // namespace
}  // namespace furrow
