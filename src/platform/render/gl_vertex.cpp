/*
 * Turns mesh data into one interleaved vertex format and describes that format to GL. AppendMesh
 * fills the vertices, packing each colour into four bytes, and SetAttributes gives the matching
 * offsets, so a change to the struct's fields must be carried through both.
 */
#include "platform/render/gl_vertex.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstddef>

#include "platform/render/mesh.h"

namespace furrow {

uint32_t GlVertex::Pack(const glm::vec4& c) {
    // Adding 0.5 rounds to nearest: 0.5 becomes 127.5, then 128. Values outside 0 to 1 are clamped
    // first.
    auto b = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    // Red takes the lowest byte, so opaque red packs to 0xFF0000FF.
    return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

void GlVertex::AppendMesh(const Mesh& mesh, std::vector<GlVertex>& out) {
    // Normals are used only when there is one per vertex, else all point up; uvs and colours fall
    // back vertex by vertex.
    const bool hasNormals = mesh.normals.size() == mesh.vertices.size();
    out.reserve(out.size() + mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        GlVertex v;
        v.position = mesh.vertices[i];
        v.normal = hasNormals ? mesh.normals[i] : glm::vec3(0, 1, 0);
        v.uv = i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0.0f);
        v.colour = Pack(i < mesh.colors.size() ? mesh.colors[i] : glm::vec4(1.0f));
        out.push_back(v);
    }
}

void GlVertex::SetAttributes() {
    const GLsizei stride = sizeof(GlVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GlVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GlVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GlVertex, uv)));
    glEnableVertexAttribArray(3);
    // GL_TRUE scales the bytes back to 0..1 for the shader.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(GlVertex, colour)));
}

void GlVertex::CreateVertexArray(unsigned& vao, unsigned& vbo, unsigned& ibo) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // Each attribute pointer remembers the buffer bound at this moment, so vbo must be bound
    // first.
    SetAttributes();
    // The index buffer binding is stored in the vertex array, which must still be bound here.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
}

}  // namespace furrow
