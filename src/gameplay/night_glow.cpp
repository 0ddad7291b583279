/*
 * Sets the emission of a whole subtree of renderers for each NightGlow, driven by the world-wide
 * switch or by Awake.
 */
#include "gameplay/night_glow.h"

#include <vector>

#include "platform/content/component_registry.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace furrow {

namespace {
void Renderers(GameObject& object, std::vector<MeshRenderer*>& found) {
    for (MeshRenderer* r : object.GetComponents<MeshRenderer>()) found.push_back(r);
    for (Transform* child : object.transform().children()) Renderers(*child->gameObject(), found);
}
}  // namespace

void NightGlow::Describe(FieldTable<NightGlow>& t) { t.Field("glow", &NightGlow::glow); }

void NightGlow::SwitchAll(bool on) {
    World* world = World::Current();
    if (!world) return;
    for (NightGlow* g : world->FindObjectsOfType<NightGlow>()) g->Switch(on);
}

void NightGlow::Awake() { Switch(false); }

void NightGlow::Switch(bool on) {
    lit_ = on;
    // Gathered afresh at each switch, so renderers added below since the last one are included.
    std::vector<MeshRenderer*> renderers;
    Renderers(*gameObject(), renderers);
    // Off means zero emission, not the material's earlier value, which is not kept.
    for (MeshRenderer* r : renderers) r->material.emission = on ? glow : glm::vec3(0.0f);
}

FURROW_REGISTER_COMPONENT(NightGlow)

}  // namespace furrow
