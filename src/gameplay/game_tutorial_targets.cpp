/*
 * Turns a tutorial target into a world position by searching the gameplay controller's fleet lists
 * or its map. Locate finds the controller, then hands the target to one lookup according to its
 * kind. Nothing is cached, so a moving machine needs a new call for its new place. A missing
 * object or an index out of range gives an empty result, which callers must expect.
 */
#include "gameplay/game_tutorial_targets.h"

#include "gameplay/main_gameplay.h"
#include "platform/physics/collider.h"

namespace furrow {

const MainGameplay* GameTutorialTargets::Gameplay() const {
    // A reference that is set wins; the search on the own object only stands in for an empty one.
    if (const MainGameplay* m = main.get()) return m;
    return GetComponent<MainGameplay>();
}

std::optional<glm::vec3> GameTutorialTargets::Locate(const TutorialTarget& target) const {
    const MainGameplay* game = Gameplay();
    if (!game) return std::nullopt;
    switch (target.kind) {
        case TutorialTarget::Kind::None: return std::nullopt;
        case TutorialTarget::Kind::Machine: return Machine(*game, target.id);
        case TutorialTarget::Kind::Combine: return Combine(*game);
        case TutorialTarget::Kind::Field: return Field(*game, target.id);
        case TutorialTarget::Kind::SellPoint: return SellPoint(*game, target.id);
    }
    return std::nullopt;
}

// The player owns at most one machine of each catalogue id, towed or self-propelled.
std::optional<glm::vec3> GameTutorialTargets::Machine(const MainGameplay& game, int catalogue_id) const {
    // Towed machines are searched first, so an id found in both lists would give the towed one.
    for (const Ref<Trailer>& ref : game.machineries) {
        if (const Trailer* m = ref.get(); m && m->trailer_id == catalogue_id) return m->transform().position();
    }
    for (const Ref<Vehicle>& ref : game.vehicles) {
        if (const Vehicle* v = ref.get(); v && v->veh_id == catalogue_id) return v->transform().position();
    }
    return std::nullopt;
}

std::optional<glm::vec3> GameTutorialTargets::Combine(const MainGameplay& game) const {
    // With several combines the first in list order is the answer, not the nearest.
    for (const Ref<Vehicle>& ref : game.vehicles) {
        if (const Vehicle* v = ref.get(); v && v->isCombine()) return v->transform().position();
    }
    return std::nullopt;
}

// A field is found by its trigger volume, which covers it; its own origin is a corner.
std::optional<glm::vec3> GameTutorialTargets::Field(const MainGameplay& game, int farm_id) const {
    const Map* world = game.map.get();
    // The sign is tested before the cast to size_t, which would turn -1 into a huge index. With 3
    // farms, ids 0 to 2 pass.
    if (!world || farm_id < 0 || farm_id >= static_cast<int>(world->farms.size())) return std::nullopt;
    const GameObject* field = world->farms[static_cast<size_t>(farm_id)].get();
    if (!field) return std::nullopt;
    if (const Collider* area = field->GetComponent<Collider>()) return area->bounds().center();
    return field->transform().position();
}

std::optional<glm::vec3> GameTutorialTargets::SellPoint(const MainGameplay& game, int index) const {
    const Map* world = game.map.get();
    if (!world || index < 0 || index >= static_cast<int>(world->sellpoints.size())) return std::nullopt;
    const Transform* point = world->sellpoints[static_cast<size_t>(index)].get();
    if (!point) return std::nullopt;
    return point->position();
}

}  // namespace furrow
