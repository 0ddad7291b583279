/*
 * Polls the object's particle systems on each update and stops at the first live one; an object
 * without any is destroyed on its first update.
 */
#include "vehicles/spent_effect.h"

#include "platform/content/component_registry.h"
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace furrow {

void SpentEffect::Update() {
    for (const ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>()) {
        if (p->isAlive()) return;
    }
    Destroy(gameObject());
}

FURROW_REGISTER_COMPONENT(SpentEffect)

}  // namespace furrow
