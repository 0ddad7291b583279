/*
 * Turns a vertex list and index triples into a Bullet shape, either a convex hull or a triangle
 * mesh. CreateShape first copies the scaled mesh into private buffers; the triangle shape reads
 * those in place, so they must not change while it lives. The physics world compares shapeKey with
 * the key it built from to notice edits.
 */
#include "platform/physics/mesh_collider.h"

#include <btBulletDynamicsCommon.h>

#include "platform/content/component_registry.h"
#include "platform/physics/bullet_convert.h"
#include "platform/scene/log.h"

namespace furrow {

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::Describe(FieldTable<MeshCollider>& t) {
    DescribeCommon(t);
    t.Field("vertices", &MeshCollider::vertices).Field("indices", &MeshCollider::indices).Field("convex", &MeshCollider::convex);
}

void MeshCollider::SetMesh(std::vector<glm::vec3> newVertices, std::vector<int> newIndices) {
    vertices = std::move(newVertices);
    indices = std::move(newIndices);
    // Without this, a new mesh with the same vertex and index counts would give an equal key and
    // go unnoticed.
    ++version_;
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const glm::vec3& scale, bool moving) {
    builtVertices_.clear();
    for (const glm::vec3& v : vertices) builtVertices_.push_back(v * scale);
    builtIndices_.clear();
    const int count = static_cast<int>(builtVertices_.size());
    // Leftover indices are dropped: seven of them make two triangles.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            Log::Warning("MeshCollider on '" + gameObject()->name() + "': triangle index out of range, skipped");
            continue;
        }
        builtIndices_.insert(builtIndices_.end(), {a, b, c});
    }
    // Bullet's BVH triangle shape is meant for static geometry, so moving meshes take the hull, as
    // do those with no valid triangle.
    if (convex || moving || builtIndices_.empty()) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (const glm::vec3& v : builtVertices_) hull->addPoint(bullet::ToBt(v), false);
        if (builtVertices_.empty()) hull->addPoint(btVector3(0, 0, 0), false);
        hull->recalcLocalAabb();
        mesh_.reset();
        return hull;
    }
    // The cast needs btScalar to be float, as in a single-precision Bullet build.
    mesh_ = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(builtIndices_.size() / 3), builtIndices_.data(), static_cast<int>(3 * sizeof(int)), count,
        reinterpret_cast<btScalar*>(builtVertices_.data()), static_cast<int>(sizeof(glm::vec3)));
    return std::make_unique<btBvhTriangleMeshShape>(mesh_.get(), true);
}

Collider::ShapeKey MeshCollider::shapeKey() const {
    return {static_cast<float>(vertices.size()), static_cast<float>(indices.size()), static_cast<float>(version_),
            convex ? 1.0f : 0.0f};
}

// Volume of the scaled bounding box, not of the mesh: extents 2, 1 and 3 give 6, and a flat mesh
// gives 0.
float MeshCollider::approximateVolume(const glm::vec3& scale) const {
    if (vertices.empty()) return 0.0f;
    glm::vec3 lo = vertices[0] * scale, hi = lo;
    for (const glm::vec3& v : vertices) {
        lo = glm::min(lo, v * scale);
        hi = glm::max(hi, v * scale);
    }
    const glm::vec3 s = hi - lo;
    return s.x * s.y * s.z;
}

}  // namespace furrow

FURROW_REGISTER_COMPONENT(furrow::MeshCollider)
