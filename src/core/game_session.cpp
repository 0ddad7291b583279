/*
 * Registers GameSession as a component with an empty field table and finds it in the current
 * world, if any.
 */
#include "core/game_session.h"

#include "platform/content/component_registry.h"
#include "platform/scene/world.h"

namespace furrow {

void GameSession::Describe(FieldTable<GameSession>&) {}

GameSession* GameSession::Find() {
    World* world = World::Current();
    return world ? world->FindObjectOfType<GameSession>() : nullptr;
}

FURROW_REGISTER_COMPONENT(GameSession)

}  // namespace furrow
