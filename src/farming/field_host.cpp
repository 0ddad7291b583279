/*
 * Searches the current world for the host afresh on each call.
 */
#include "farming/field_host.h"

#include "platform/scene/world.h"

namespace furrow {

// Having no current world also gives null.
FieldHost* FieldHost::Find() {
    World* world = World::Current();
    return world ? world->FindObjectOfType<FieldHost>() : nullptr;
}

}  // namespace furrow
