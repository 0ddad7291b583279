#pragma once
#include <memory>
#include <vector>

#include "platform/render/gl_copy.h"
#include "platform/render/ground_heights.h"

namespace furrow {

class Mesh;

// A mesh's vertex array on the GPU, refreshed when the mesh's version changed. Renderer internal.
class GlMesh : public GlCopy {
public:
    using GlCopy::GlCopy;
    ~GlMesh() override;

    static GlMesh& Of(const Mesh& mesh, uint64_t device);

    // Binds the vertex array, sending the mesh's arrays first when they changed.
    void Bind(const Mesh& mesh);
    int indexCount() const { return indexCount_; }
    // Where a level of detail's triangles lie in the index buffer (0: the mesh's own).
    struct Range {
        int first = 0;
        int count = 0;
    };
    Range level(int level) const;
    // How high the mesh lies across its ground plan, made from its current arrays when first
    // asked after a change.
    const GroundHeights& Heights(const Mesh& mesh);

private:
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    uint64_t version_ = ~0ull;
    int indexCount_ = 0;
    std::vector<Range> levels_;
    std::unique_ptr<GroundHeights> heights_;
    uint64_t heightsVersion_ = ~0ull;
};

}  // namespace furrow
