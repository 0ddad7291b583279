/*
 * Checks the coarser index lists that MeshLod::Build adds to a mesh and the level that
 * MeshLod::LevelFor then picks for a given size on screen. Both tests build spheres: one walks the
 * levels and then the viewing distance outwards and expects triangle counts to fall, the other
 * expects level 0 for a mesh too small to simplify and for one altered after Build.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/mesh.h"
#include "platform/render/mesh_lod.h"

namespace furrow {
namespace {

// A smooth unit sphere with shared vertices: about 2 × rings × segments triangles.
void MakeSphere(Mesh& m, int rings, int segments) {
    // Both loops include their last step, so the seam column is stored twice and each pole is a
    // whole row of coincident vertices: 32 rings by 64 segments give 33 × 65 = 2145 vertices and
    // 4096 triangles.
    for (int r = 0; r <= rings; ++r) {
        const float polar = 3.14159265f * static_cast<float>(r) / static_cast<float>(rings);
        for (int s = 0; s <= segments; ++s) {
            const float around = 6.2831853f * static_cast<float>(s) / static_cast<float>(segments);
            m.vertices.emplace_back(std::sin(polar) * std::cos(around), std::cos(polar), std::sin(polar) * std::sin(around));
        }
    }
    const auto at = [&](int r, int s) { return static_cast<uint32_t>(r * (segments + 1) + s); };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            m.indices.insert(m.indices.end(), {at(r, s), at(r + 1, s), at(r, s + 1), at(r, s + 1), at(r + 1, s), at(r + 1, s + 1)});
        }
    }
    m.RecalculateNormals();
}

// 0.5236 is half of the 60° field in radians, so one unit at distance 1 covers about 623 pixels,
// and at distance 100 about 6.
int TrianglesAt(const Mesh& mesh, float distance) {
    // A 720-pixel-high view with a 60° field: pixels per unit at that distance.
    const float pixelsPerUnit = 720.0f / (2.0f * std::tan(0.5236f) * distance);
    return static_cast<int>(MeshLod::Indices(mesh, MeshLod::LevelFor(mesh, pixelsPerUnit, 0.75f)).size() / 3);
}

TEST(MeshLodTest, TrianglesFallWithDistanceAndTheNearestLevelIsTheModelItself) {
    Mesh sphere;
    MakeSphere(sphere, 32, 64);
    const int own = sphere.triangleCount();
    MeshLod::Build(sphere);
    ASSERT_FALSE(sphere.detailLevels.empty());
    // Starting from the model's own index count makes the first level prove itself smaller than
    // the model too.
    size_t previous = sphere.indices.size();
    for (const Mesh::DetailLevel& level : sphere.detailLevels) {
        EXPECT_LT(level.indices.size(), previous);
        EXPECT_GT(level.error, 0.0f);
        previous = level.indices.size();
    }
    EXPECT_EQ(TrianglesAt(sphere, 1.0f), own);
    int nearer = own;
    for (float distance : {2.0f, 5.0f, 10.0f, 20.0f, 50.0f, 100.0f, 200.0f, 500.0f, 2000.0f}) {
        const int triangles = TrianglesAt(sphere, distance);
        EXPECT_LE(triangles, nearer) << "at " << distance << " m";
        nearer = triangles;
    }
    EXPECT_LT(nearer, own / 4) << "far away the sphere is drawn coarse";
    EXPECT_EQ(MeshLod::LevelFor(sphere, 1.0f, 0.0f), 0) << "no error allowed: drawn whole";
}

TEST(MeshLodTest, SmallOrChangedMeshesAreDrawnWhole) {
    Mesh small;
    MakeSphere(small, 4, 8);
    MeshLod::Build(small);
    EXPECT_TRUE(small.detailLevels.empty());
    EXPECT_EQ(MeshLod::LevelFor(small, 0.001f, 0.75f), 0);

    Mesh changed;
    MakeSphere(changed, 32, 64);
    MeshLod::Build(changed);
    ASSERT_FALSE(changed.detailLevels.empty());
    changed.vertices[0] += glm::vec3(0.1f);
    // Levels built for the old shape must not be used after this, even at a scale tiny enough to
    // call for the coarsest.
    changed.MarkChanged();
    EXPECT_EQ(MeshLod::LevelFor(changed, 0.001f, 0.75f), 0);
}

}  // namespace
}  // namespace furrow
