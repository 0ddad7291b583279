#pragma once
#include <vector>

#include "platform/physics/collider.h"

class btTriangleIndexVertexArray;

namespace furrow {

// A triangle mesh from given vertices (object frame) and index triples. Static meshes
// collide triangle by triangle; a mesh on a body (or with `convex`) uses its convex hull.
class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;
    static void Describe(FieldTable<MeshCollider>& t);

    std::vector<glm::vec3> vertices;
    std::vector<int> indices;
    bool convex = false;

    // Replaces the mesh; the shape is rebuilt at the next step.
    void SetMesh(std::vector<glm::vec3> newVertices, std::vector<int> newIndices);

    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale, bool moving) override;
    ShapeKey shapeKey() const override;
    float approximateVolume(const glm::vec3& scale) const override;

private:
    int version_ = 0;
    std::vector<glm::vec3> builtVertices_;
    std::vector<int> builtIndices_;
    std::unique_ptr<btTriangleIndexVertexArray> mesh_;
};

}  // namespace furrow
