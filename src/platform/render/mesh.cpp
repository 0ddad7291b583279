/*
 * Works on parallel per-vertex arrays and an index list that joins them into triangles.
 * Recalculating or appending raises the version, which tells a render device to refresh its copy;
 * Append gets this through RecalculateBounds. Normals and bounds are derived data, so they go
 * stale when the arrays are edited directly.
 */
#include "platform/render/mesh.h"

#include <algorithm>

namespace furrow {

Mesh::Mesh() = default;

Mesh::~Mesh() = default;

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), glm::vec3(0.0f));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // A triangle with an index past the vertices is skipped whole and adds to no normal.
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        // Area-weighted: larger triangles count for more. The engine's front-face rule in
        // this left-handed world: the outward normal is (c - a) × (b - a).
        const glm::vec3 n = glm::cross(vertices[c] - vertices[a], vertices[b] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (auto& n : normals) {
        const float len = glm::length(n);
        // A vertex without usable triangles sums to about zero; dividing by that length would give
        // NaN, so it points up.
        n = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
    }
    MarkChanged();
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds_ = Bounds{};
    } else {
        bounds_ = Bounds{vertices[0], vertices[0]};
        for (const auto& v : vertices) bounds_.Encapsulate(v);
    }
    MarkChanged();
}

void Mesh::Append(const Mesh& other, const glm::mat4& m, const glm::vec4& tint) {
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    // The inverse transpose keeps normals perpendicular under uneven scale: stretching x by 2
    // turns (1, 1, 0) into (0.5, 1, 0) before normalizing.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
    // Taken before vertices grow. An empty mesh passes (0 == 0), so it collects normals from its
    // first append.
    const bool hadNormals = normals.size() == vertices.size();
    for (size_t i = 0; i < other.vertices.size(); ++i) {
        vertices.push_back(glm::vec3(m * glm::vec4(other.vertices[i], 1.0f)));
        const glm::vec3 n = i < other.normals.size() ? other.normals[i] : glm::vec3(0, 1, 0);
        if (hadNormals) normals.push_back(glm::normalize(normalMatrix * n));
        uvs.push_back(i < other.uvs.size() ? other.uvs[i] : glm::vec2(0.0f));
        colors.push_back((i < other.colors.size() ? other.colors[i] : glm::vec4(1.0f)) * tint);
    }
    uvs.resize(vertices.size());
    colors.resize(vertices.size());
    for (uint32_t index : other.indices) indices.push_back(base + index);
    RecalculateBounds();
}

}  // namespace furrow
