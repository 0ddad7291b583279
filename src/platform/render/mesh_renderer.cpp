/*
 * Supplies the mesh a renderer draws: one handed over from code, or one built from the content
 * shapes when first asked for and then cached. Asking for the world bounds goes through the same
 * lookup, so it can trigger a build too.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/content/component_registry.h"
#include "platform/scene/game_object.h"

namespace furrow {

void MeshRenderer::Describe(FieldTable<MeshRenderer>& t) {
    t.Field("mesh", &MeshRenderer::meshShape)
        .Field("parts", &MeshRenderer::parts)
        .Field("material", &MeshRenderer::material)
        .Field("castShadows", &MeshRenderer::castShadows);
}

void MeshRenderer::SetMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    // Passing null hands control back to the content shapes: mesh_ is then empty, so the next
    // mesh() call builds it again.
    meshFromCode_ = mesh_ != nullptr;
}

std::shared_ptr<Mesh> MeshRenderer::mesh() const {
    if (meshFromCode_) return mesh_;
    // The shape may be edited after creation; rebuild when it changed.
    if (!mesh_ || !(builtShape_ == meshShape) || builtParts_ != parts) {
        mesh_ = BuildMerged();
        builtShape_ = meshShape;
        builtParts_ = parts;
    }
    return mesh_;
}

std::shared_ptr<Mesh> MeshRenderer::BuildMerged() const {
    auto mesh = meshShape.Build();
    if (parts.empty()) return mesh;
    // Built shapes are shared between renderers, so the merged mesh is a copy of its own.
    auto merged = std::make_shared<Mesh>();
    if (mesh) merged->Append(*mesh, glm::mat4(1.0f));
    for (const MeshShape& part : parts) {
        if (auto built = part.Build()) merged->Append(*built, glm::mat4(1.0f));
    }
    // worldBounds() relies on these stored bounds, so they must cover every appended part.
    merged->RecalculateBounds();
    return merged;
}

Bounds MeshRenderer::worldBounds() const {
    auto m = mesh();
    // With no mesh the bounds shrink to a point at the object's position.
    if (!m) return Bounds{transform().position(), transform().position()};
    return m->bounds().Transformed(transform().localToWorldMatrix());
}

int MeshRenderer::layer() const { return gameObject()->layer(); }

}  // namespace furrow

FURROW_REGISTER_COMPONENT(furrow::MeshRenderer)
