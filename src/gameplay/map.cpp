#include "gameplay/map.h"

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

Transform* Map::StartPoint(int index) const {
    if (index < 0 || index >= static_cast<int>(spawnpoints_start.size())) return nullptr;
    return spawnpoints_start[static_cast<size_t>(index)].get();
}

FURROW_REGISTER_COMPONENT(Map)

}  // namespace furrow
