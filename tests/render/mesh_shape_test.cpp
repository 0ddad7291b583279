/*
 * Builds meshes from shape descriptions and by hand, then checks their size, triangle count and
 * facing. ExpectWindingMatchesNormals is the shared check that index order and vertex normals
 * agree, used for generated shapes and for a quad written out in code. Further tests cover the
 * reuse of meshes between equal shapes, descriptions that yield no mesh, and merging with Append.
 */
#include <gtest/gtest.h>

#include "platform/render/mesh.h"
#include "platform/render/mesh_shape.h"

namespace furrow {
namespace {

// Every triangle's front (by the engine's winding rule) must face the way its vertex
// normals do, or the face is culled and lit from the wrong side.
void ExpectWindingMatchesNormals(const Mesh& mesh, const char* name) {
    // The loop uses one index for both arrays, so each vertex needs its own normal. These fatal
    // checks leave this helper only; the calling test carries on.
    ASSERT_EQ(mesh.normals.size(), mesh.vertices.size()) << name;
    ASSERT_EQ(mesh.indices.size() % 3, 0u) << name;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const glm::vec3 a = mesh.vertices[mesh.indices[i]], b = mesh.vertices[mesh.indices[i + 1]], c = mesh.vertices[mesh.indices[i + 2]];
        // The operands are in the order that makes clockwise triangles face the viewer. For a =
        // (0,0,0), b = (1,0,1), c = (0,0,1) the result is (0,1,0), so that triangle faces up.
        const glm::vec3 face = glm::cross(c - a, b - a);
        if (glm::length(face) < 1e-6f) continue;  // the sphere's degenerate pole triangles
        // The sum is not normalised because only the sign of the dot product matters.
        const glm::vec3 n = mesh.normals[mesh.indices[i]] + mesh.normals[mesh.indices[i + 1]] + mesh.normals[mesh.indices[i + 2]];
        ASSERT_GT(glm::dot(face, n), 0.0f) << name << " triangle " << i / 3;
    }
}

MeshShape Shape(MeshKind kind, glm::vec3 size) {
    MeshShape s;
    s.shape = kind;
    s.size = size;
    return s;
}

TEST(MeshShapeTest, EveryShapeHasItsSizeAndFacesOutwards) {
    struct Case {
        const char* name;
        MeshShape shape;
        glm::vec3 boundsMin, boundsMax;
    };
    MeshShape box = Shape(MeshKind::Box, {2, 1, 4});
    MeshShape cylinder = Shape(MeshKind::Cylinder, {1, 3, 1});
    MeshShape sphere = Shape(MeshKind::Sphere, {2, 2, 2});
    MeshShape plane = Shape(MeshKind::Plane, {10, 0, 6});
    // Splits each side into 4, giving 4 × 4 cells of two triangles, 32 in all. It must be set
    // before the shape is copied into cases.
    plane.segments = 4;
    // The width 0.4 counts for both crossing quads, so the bounds reach 0.2 along x and z although
    // size.z is 0. The plant stands on y = 0 instead of being centred.
    MeshShape plant = Shape(MeshKind::CrossedQuads, {0.4f, 0.8f, 0});
    MeshShape ramp = Shape(MeshKind::Extrusion, {1, 1, 2});
    ramp.profile = {{0, 0}, {0, 1}, {2, 0}};  // clockwise: the builder turns it round
    MeshShape lShape = Shape(MeshKind::Extrusion, {1, 1, 1});
    lShape.profile = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};  // concave
    // Lifts the profile's y range from 0..2 to 1..3, as the expected bounds show.
    lShape.offset = {0, 1, 0};
    const Case cases[] = {
        {"box", box, {-1, -0.5f, -2}, {1, 0.5f, 2}},
        {"cylinder", cylinder, {-0.5f, -1.5f, -0.5f}, {0.5f, 1.5f, 0.5f}},
        {"sphere", sphere, {-1, -1, -1}, {1, 1, 1}},
        {"plane", plane, {-5, 0, -3}, {5, 0, 3}},
        {"crossed quads", plant, {-0.2f, 0, -0.2f}, {0.2f, 0.8f, 0.2f}},
        {"extrusion", ramp, {0, 0, -1}, {2, 1, 1}},
        {"concave extrusion", lShape, {0, 1, -0.5f}, {2, 3, 0.5f}},
    };
    for (const auto& c : cases) {
        auto mesh = c.shape.Build();
        ASSERT_TRUE(mesh) << c.name;
        EXPECT_GT(mesh->triangleCount(), 0) << c.name;
        // Comparing the distance between corners with 0 covers all three coordinates in one check.
        EXPECT_NEAR(glm::distance(mesh->bounds().min, c.boundsMin), 0.0f, 1e-3f) << c.name;
        EXPECT_NEAR(glm::distance(mesh->bounds().max, c.boundsMax), 0.0f, 1e-3f) << c.name;
        ExpectWindingMatchesNormals(*mesh, c.name);
    }
    // The L has 6 sides and two caps of 4 triangles each.
    EXPECT_EQ(lShape.Build()->triangleCount(), 6 * 2 + 2 * 4);
    EXPECT_EQ(plane.Build()->triangleCount(), 4 * 4 * 2);
}

TEST(MeshShapeTest, EqualShapesShareAMeshAndBadOnesBuildNothing) {
    MeshShape a = Shape(MeshKind::Box, {1, 2, 3});
    MeshShape b = a;
    EXPECT_EQ(a.Build(), b.Build());
    b.color = {1, 0, 0, 1};
    // Colour is part of what makes two shapes equal, so the same box in red gets a different mesh.
    EXPECT_NE(a.Build(), b.Build());
    EXPECT_EQ(MeshShape{}.Build(), nullptr);
    MeshShape line = Shape(MeshKind::Extrusion, {1, 1, 1});
    // Two points enclose no area, so there is nothing to extrude.
    line.profile = {{0, 0}, {1, 0}};
    EXPECT_EQ(line.Build(), nullptr);
}

TEST(MeshTest, CodeMeshesGetNormalsBoundsAndAppendTransformed) {
    Mesh quad;
    quad.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
    // Both triangles run clockwise seen from above, so the computed normals point to +y.
    quad.indices = {0, 2, 3, 0, 1, 2};
    quad.RecalculateNormals();
    quad.RecalculateBounds();
    for (const auto& n : quad.normals) EXPECT_NEAR(n.y, 1.0f, 1e-6f);
    ExpectWindingMatchesNormals(quad, "code quad");
    Mesh merged;
    merged.Append(quad, glm::mat4(1.0f));
    glm::mat4 moved(1.0f);
    // Column 3 of a glm matrix is the translation: this moves the second copy by 5 along x, so its
    // right edge ends at 1 + 5 = 6.
    moved[3] = glm::vec4(5, 0, 0, 1);
    merged.Append(quad, moved, glm::vec4(0.5f));
    EXPECT_EQ(merged.vertices.size(), 8u);
    // Indices of an appended mesh are shifted by the vertices already there: the second copy's
    // first index 0 becomes 4.
    EXPECT_EQ(merged.indices[6], 4u);
    EXPECT_FLOAT_EQ(merged.bounds().max.x, 6.0f);
    EXPECT_FLOAT_EQ(merged.colors[7].r, 0.5f);
}

}  // namespace
}  // namespace furrow
