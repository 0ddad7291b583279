/*
 * Rewrites materials in place on renderers picked by material name. Each public call first gathers
 * renderers, from the whole world or from one object's subtree, then passes every match to a small
 * change function. Nothing is remembered, so renderers created later keep their own look until
 * another call.
 */
#include "gameplay/material_looks.h"

#include <functional>
#include <vector>

#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace furrow {

namespace {
void EachNamed(const std::vector<MeshRenderer*>& renderers, const std::string& name,
               const std::function<void(Material&)>& change) {
    // An empty name would otherwise match every unnamed material.
    if (name.empty()) return;
    for (MeshRenderer* r : renderers) {
        if (r->material.name == name) change(r->material);
    }
}

std::vector<MeshRenderer*> InWorld() {
    World* world = World::Current();
    return world ? world->FindObjectsOfType<MeshRenderer>() : std::vector<MeshRenderer*>{};
}

// Appends the object's own renderers, then recurses through its children at any depth.
void Under(GameObject& object, std::vector<MeshRenderer*>& found) {
    for (MeshRenderer* r : object.GetComponents<MeshRenderer>()) found.push_back(r);
    for (Transform* child : object.transform().children()) Under(*child->gameObject(), found);
}

void TakeLook(Material& m, const Material& look) {
    // The assignment overwrites the name too; without putting it back, the next Restyle by the old
    // name would miss this renderer.
    const std::string name = m.name;
    m = look;
    m.name = name;
}
}  // namespace

void MaterialLooks::Restyle(const std::string& name, const Material& look) {
    EachNamed(InWorld(), name, [&look](Material& m) { TakeLook(m, look); });
}

void MaterialLooks::Restyle(GameObject& root, const std::string& name, const Material& look) {
    std::vector<MeshRenderer*> renderers;
    Under(root, renderers);
    EachNamed(renderers, name, [&look](Material& m) { TakeLook(m, look); });
}

void MaterialLooks::MakePlainDiffuse(const std::string& name, bool transparent) {
    EachNamed(InWorld(), name, [transparent](Material& m) {
        m.shader = ShaderKind::Lit;
        m.glossiness = 0.0f;
        m.metallic = 0.0f;
        m.transparent = transparent;
    });
}

}  // namespace furrow
