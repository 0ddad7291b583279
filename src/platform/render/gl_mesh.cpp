/*
 * Keeps a mesh's vertices and indices in GPU buffers and sends them again when the mesh's version
 * has changed. Bind packs the full mesh and its detail levels into one index buffer and notes
 * their ranges, which level() hands out for drawing, so Bind has to come first. The ground heights
 * carry a version of their own and are rebuilt only when asked for.
 */
#include "platform/render/gl_mesh.h"

#include <GL/glew.h>

#include <vector>

#include "platform/render/gl_vertex.h"
#include "platform/render/mesh.h"

namespace furrow {

GlMesh::~GlMesh() {
    if (!contextLive() || !vao_) return;
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
}

GlMesh& GlMesh::Of(const Mesh& mesh, uint64_t device) { return In<GlMesh>(mesh.deviceSlot(), device); }

void GlMesh::Bind(const Mesh& mesh) {
    if (!vao_) GlVertex::CreateVertexArray(vao_, vbo_, ibo_);
    glBindVertexArray(vao_);
    if (version_ == mesh.version()) return;
    std::vector<GlVertex> vertices;
    GlVertex::AppendMesh(mesh, vertices);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GlVertex)), vertices.data(), GL_STATIC_DRAW);
    // The mesh's own triangles first, then its levels of detail after them.
    std::vector<uint32_t> indices = mesh.indices;
    levels_.assign(1, Range{0, static_cast<int>(mesh.indices.size())});
    // Levels made for other arrays could index the wrong vertices, so they are left out unless
    // their version matches.
    if (mesh.detailVersion == mesh.version()) {
        for (const Mesh::DetailLevel& level : mesh.detailLevels) {
            // With 300 indices of its own and levels of 120 and 60, the mesh gets the ranges {0,
            // 300}, {300, 120} and {420, 60}.
            levels_.push_back(Range{static_cast<int>(indices.size()), static_cast<int>(level.indices.size())});
            indices.insert(indices.end(), level.indices.begin(), level.indices.end());
        }
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(), GL_STATIC_DRAW);
    indexCount_ = static_cast<int>(mesh.indices.size());
    version_ = mesh.version();
}

const GroundHeights& GlMesh::Heights(const Mesh& mesh) {
    if (!heights_ || heightsVersion_ != mesh.version()) {
        heights_ = std::make_unique<GroundHeights>(mesh);
        heightsVersion_ = mesh.version();
    }
    return *heights_;
}

GlMesh::Range GlMesh::level(int level) const {
    // Level 0, and a level the buffer does not hold, give the full mesh.
    if (level <= 0 || level >= static_cast<int>(levels_.size())) return Range{0, indexCount_};
    return levels_[static_cast<size_t>(level)];
}

}  // namespace furrow
