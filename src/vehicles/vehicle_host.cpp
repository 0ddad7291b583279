/*
 * Looks up the host in the current world on every call, without caching.
 */
#include "vehicles/vehicle_host.h"

#include "platform/scene/world.h"

namespace furrow {

VehicleHost* VehicleHost::Find() {
    World* world = World::Current();
    return world ? world->FindObjectOfType<VehicleHost>() : nullptr;
}

}  // namespace furrow
