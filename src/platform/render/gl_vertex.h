#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace furrow {

class Mesh;

// The interleaved vertex every surface is drawn from (36 bytes). Renderer internal.
struct GlVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    uint32_t colour;  // RGBA8

    static uint32_t Pack(const glm::vec4& c);
    // Appends the mesh's vertices (filling in missing normals, uvs and colours).
    static void AppendMesh(const Mesh& mesh, std::vector<GlVertex>& out);
    // Sets attributes 0..3 of the bound VAO for the bound GL_ARRAY_BUFFER.
    static void SetAttributes();
    // Makes a vertex array with a vertex and an index buffer of this layout, and leaves it bound.
    static void CreateVertexArray(unsigned& vao, unsigned& vbo, unsigned& ibo);
};

}  // namespace furrow
