#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/content/field_table.h"
#include "platform/scene/component.h"

namespace furrow {

// Draws the ground that the object's TerrainCollider describes: its height grid becomes the
// MeshRenderer's mesh, shaded from lowland to upland colour, so what the player sees is what
// the wheels roll on.
class TerrainMesh : public Component {
public:
    glm::vec4 lowColor{0.36f, 0.52f, 0.22f, 1.0f};
    glm::vec4 highColor{0.50f, 0.58f, 0.30f, 1.0f};
    // Metres of ground one repeat of the material's texture covers (0: the texture spans
    // the whole terrain once).
    float tile = 0.0f;
    // How much the colour wanders from patch to patch (0 none, 1 strong), so a meadow is not
    // one flat green.
    float patchiness = 0.0f;

    static void Describe(FieldTable<TerrainMesh>& t);
    void Awake() override;

private:
    // The collider's samples: resolutionX × resolutionZ heights over size metres.
    struct HeightGrid {
        int resolutionX = 0;
        int resolutionZ = 0;
        glm::vec2 size{0.0f};
        std::vector<float> heights;
    };
    // Reading the collider and building the mesh live in separate sources (the physics and
    // render headers each define their own Bounds).
    void BuildMesh(const HeightGrid& grid);
};

}  // namespace furrow
