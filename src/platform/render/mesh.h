#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/device_slot.h"
#include "platform/scene/bounds.h"

namespace furrow {

// Triangles with per-vertex normals, uvs and colours, set from code (terrain, generated
// content) or built from a MeshShape. After changing the arrays call MarkChanged() (or
// RecalculateNormals/RecalculateBounds, which do) so the render device refreshes its copy.
class Mesh {
public:
    Mesh();
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;   // empty: computed by RecalculateNormals on upload
    std::vector<glm::vec2> uvs;       // empty: zeros
    std::vector<glm::vec4> colors;    // empty: white
    std::vector<uint32_t> indices;    // triangles
    // Coarser copies of the triangles over the same vertices, made by MeshLod for the
    // version they were made at (a later change leaves them unused).
    struct DetailLevel {
        std::vector<uint32_t> indices;
        float error = 0.0f;  // in the mesh's own units: how far the level strays at most
    };
    std::vector<DetailLevel> detailLevels;
    uint64_t detailVersion = ~0ull;

    void RecalculateNormals();
    void RecalculateBounds();
    void MarkChanged() { ++version_; }
    const Bounds& bounds() const { return bounds_; }
    uint64_t version() const { return version_; }
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
    // Appends another mesh transformed by m (normals by its rotation), tinted by colour.
    void Append(const Mesh& other, const glm::mat4& m, const glm::vec4& tint = glm::vec4(1.0f));

    // For render devices: where the device keeps its copy.
    DeviceSlot& deviceSlot() const { return deviceSlot_; }

private:
    Bounds bounds_;
    uint64_t version_ = 0;
    mutable DeviceSlot deviceSlot_;
};

}  // namespace furrow
