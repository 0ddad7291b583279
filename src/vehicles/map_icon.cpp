/*
 * Spawns a vehicle's map marker from a template and then moves it along above the vehicle.
 */
#include "vehicles/map_icon.h"

#include "platform/content/prefab.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace furrow {

void MapIcon::Create(Transform& vehicle) {
    World* world = World::Current();
    if (icon_minimap.empty() || !world) return;
    GameObject* icon = icon_minimap.get()->Instantiate(*world, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    icon->transform().SetParent(&vehicle, true);
    icon_minimap_instance = icon;
}

void MapIcon::Follow(const glm::vec3& vehiclePosition) {
    GameObject* icon = icon_minimap_instance.get();
    if (!icon) return;
    // The height is absolute, not added to the vehicle's, so hills don't change it. Follow does
    // nothing if Create made no icon.
    icon->transform().SetPosition(glm::vec3(vehiclePosition.x, kIconHeight, vehiclePosition.z));
}

}  // namespace furrow
