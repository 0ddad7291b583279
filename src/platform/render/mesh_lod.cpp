#include "platform/render/mesh_lod.h"

#include <meshoptimizer.h>

namespace furrow {

namespace {

// Each level aims at this share of the one before, and must reach at least the second
// share to be kept: a level barely smaller than the last is not worth switching to.
constexpr float kTargetShare = 0.5f;
constexpr float kWorthShare = 0.8f;
// How far (relative to the mesh's size) a level may stray to meet its triangle target.
constexpr float kMaxRelativeError = 0.05f;

}  // namespace

void MeshLod::Build(Mesh& mesh) {
    mesh.detailLevels.clear();
    if (mesh.triangleCount() < kMinTriangles || mesh.vertices.empty()) return;
    const float* positions = &mesh.vertices[0].x;
    const size_t vertexCount = mesh.vertices.size();
    const float scale = meshopt_simplifyScale(positions, vertexCount, sizeof(glm::vec3));
    const std::vector<uint32_t>* previous = &mesh.indices;
    for (int level = 1; level <= kMaxLevels; ++level) {
        const size_t target = static_cast<size_t>(static_cast<float>(previous->size() / 3) * kTargetShare) * 3;
        std::vector<uint32_t> indices(previous->size());
        float error = 0.0f;
        indices.resize(meshopt_simplify(indices.data(), previous->data(), previous->size(), positions, vertexCount,
                                        sizeof(glm::vec3), target, kMaxRelativeError, 0, &error));
        if (indices.empty() || static_cast<float>(indices.size()) > static_cast<float>(previous->size()) * kWorthShare) break;
        mesh.detailLevels.push_back({std::move(indices), error * scale});
        previous = &mesh.detailLevels.back().indices;
    }
    mesh.detailVersion = mesh.version();
}

int MeshLod::LevelFor(const Mesh& mesh, float pixelsPerUnit, float maxPixels) {
    if (mesh.detailLevels.empty() || mesh.detailVersion != mesh.version()) return 0;
    int chosen = 0;
    for (size_t i = 0; i < mesh.detailLevels.size(); ++i) {
        if (mesh.detailLevels[i].error * pixelsPerUnit >= maxPixels) break;
        chosen = static_cast<int>(i) + 1;
    }
    return chosen;
}

const std::vector<uint32_t>& MeshLod::Indices(const Mesh& mesh, int level) {
    if (level <= 0 || level > static_cast<int>(mesh.detailLevels.size())) return mesh.indices;
    return mesh.detailLevels[static_cast<size_t>(level) - 1].indices;
}

}  // namespace furrow
