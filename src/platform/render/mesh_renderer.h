#pragma once
#include <memory>
#include <vector>

#include "platform/content/field_table.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_shape.h"
#include "platform/scene/component.h"

namespace furrow {

// Draws a mesh with a material at its object's transform, on the object's layer.
// Content:
//   { "type": "MeshRenderer",
//     "mesh": { "shape": "box", "size": [2, 1, 4] },
//     "material": { "color": [0.8, 0.1, 0.1], "emission": [0, 0, 0] }, "castShadows": true }
// See mesh_shape.h for the shapes and material.h for the material fields. "parts" lists
// more shapes merged into the same mesh (a fence run's posts and rails, a building's walls
// and roof), each with its own offset and colour: one draw for the whole object. A mesh set
// from code with SetMesh replaces the shapes.
class MeshRenderer : public Component {
public:
    MeshShape meshShape;
    std::vector<MeshShape> parts;
    Material material;
    // Drawn into the shadow map. The terrain turns it off: it would fill the whole map for
    // shadows it hardly casts.
    bool castShadows = true;

    static void Describe(FieldTable<MeshRenderer>& t);

    void SetMesh(std::shared_ptr<Mesh> mesh);
    // The mesh drawn: the one set from code, else the shape's (built on first use); may be null.
    std::shared_ptr<Mesh> mesh() const;
    // The mesh's bounds in world space.
    Bounds worldBounds() const;
    int layer() const;

private:
    std::shared_ptr<Mesh> BuildMerged() const;
    mutable std::shared_ptr<Mesh> mesh_;
    mutable MeshShape builtShape_;
    mutable std::vector<MeshShape> builtParts_;
    bool meshFromCode_ = false;
};

}  // namespace furrow
