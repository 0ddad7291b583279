/*
 * Keeps a mesh's GPU buffers in step with its arrays: Of finds the device's copy in the mesh's
 * slot, and Bind uploads again only when the version differs.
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
    // The index buffer binding is part of the vertex array's state, so binding the array above
    // already selected it.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    indexCount_ = static_cast<int>(mesh.indices.size());
    // Recorded after the upload, so the next Bind of an unchanged mesh returns early.
    version_ = mesh.version();
}

}  // namespace furrow
