/*
 * Ties the content of a world scene to its component, insists that the field list is in id order,
 * and decides which farmyard is visible. The stored farm level picks the yard when the component
 * starts; a farm upgrade in the pause menu goes through the same switch afterwards. Apart from the
 * yards' active state, nothing here changes the scene.
 */
#include "gameplay/map.h"

#include <stdexcept>
#include <string>

#include "core/level.h"
#include "farming/farm.h"
#include "platform/content/component_registry.h"

namespace furrow {

void Map::Describe(FieldTable<Map>& t) {
    t.Field("spawnpoints_start", &Map::spawnpoints_start)
        .Field("spawnpoints_new_purchased", &Map::spawnpoints_new_purchased)
        .Field("rescue_points", &Map::rescue_points)
        .Field("farms", &Map::farms)
        .Field("sellpoints", &Map::sellpoints)
        .Field("farm_levels", &Map::farm_levels)
        .Field("animalspawn_chicken", &Map::animalspawn_chicken)
        .Field("animalspawn_cow", &Map::animalspawn_cow)
        .Field("animalspawn_pig", &Map::animalspawn_pig)
        .Field("animalspawn_sheep", &Map::animalspawn_sheep)
        .Field("animalspawn_turkey", &Map::animalspawn_turkey);
}

void Map::CheckContent() const {
    for (size_t i = 0; i < farms.size(); ++i) {
        const GameObject* object = farms[i].get();
        const Farm* farm = object ? object->GetComponent<Farm>() : nullptr;
        // An empty reference and an object without a Farm end the check alike, at the first bad
        // entry.
        if (!farm) throw std::runtime_error("farms[" + std::to_string(i) + "] is not a field (no Farm)");
        // For example, farms[2] holding farm_id 3 throws.
        if (farm->farm_id != static_cast<int>(i)) {
            throw std::runtime_error("farms[" + std::to_string(i) + "] is field " + std::to_string(farm->farm_id) +
                                     ": the list goes by farm_id");
        }
    }
}

Transform* Map::StartPoint(int index) const {
    if (index < 0 || index >= static_cast<int>(spawnpoints_start.size())) return nullptr;
    return spawnpoints_start[static_cast<size_t>(index)].get();
}

void Map::ShowFarmLevel(int level) {
    // With three yards, level 3 or -1 becomes 0; an empty list skips the loop below.
    if (level < 0 || level >= static_cast<int>(farm_levels.size())) level = 0;
    for (size_t i = 0; i < farm_levels.size(); ++i) {
        if (GameObject* yard = farm_levels[i].get()) yard->SetActive(static_cast<int>(i) == level);
    }
}

void Map::Start() { ShowFarmLevel(Level::GetFarmLevel()); }

FURROW_REGISTER_COMPONENT(Map)

}  // namespace furrow
