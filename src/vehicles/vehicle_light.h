#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/content/field_table.h"
#include "platform/render/material.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace furrow {

// One lamp of a vehicle or of the machine behind it. Lit and unlit are told apart by a
// material swap on the lamp's mesh, by a tint of a cabin lamp, or only by its flare objects.
// A mesh with several material slots carries one MeshRenderer per slot on the lamp's object
// (as a model's node with several materials does); a plain lamp swaps the first slot's
// material, a `doubleMat` lamp the first two.
class VehicleLight : public Component {
public:
    Material matOn;
    Material matOff;
    bool doubleMat = false;       // the mesh has two material slots; both get the same one
    bool has_flares = false;
    bool halo = false;            // keeps its material; only the flares switch
    std::vector<Ref<GameObject>> flares;
    bool interior_light = false;  // cabin lamp: tinted instead of swapped
    glm::vec4 interior_color_normal{0.1f, 0.1f, 0.1f, 1.0f};
    glm::vec4 interior_color_on{0.1f, 0.1f, 0.1f, 1.0f};

    static void Describe(FieldTable<VehicleLight>& t);

    void TurnLight(bool on);
    // The state last set by TurnLight (false until the first call).
    bool isLit() const { return lit_; }

private:
    bool lit_ = false;
};

}  // namespace furrow
