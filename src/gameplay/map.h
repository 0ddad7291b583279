#pragma once
#include <vector>

#include "gameplay/buy_position.h"
#include "platform/content/field_table.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace furrow {

// The record of a world scene, on its root object: where the starting fleet stands, where
// purchases appear, where rescued machines go, the fields, the sale points, the farmyard
// look of each farm level and where bought animals appear. Everything is content.
class Map : public Component {
public:
    std::vector<Ref<Transform>> spawnpoints_start;             // starting fleet by index
    std::vector<Ref<BuyPosition>> spawnpoints_new_purchased;   // bought machines
    std::vector<Ref<Transform>> rescue_points;                 // rescue targets by catalogue id
    std::vector<Ref<GameObject>> farms;                        // every field, by farm id
    std::vector<Ref<Transform>> sellpoints;                    // sale points; the tutorial shows the first
    std::vector<Ref<GameObject>> farm_levels;                  // farmyard of farm levels 0, 1, 2
    Ref<Transform> animalspawn_chicken;
    Ref<Transform> animalspawn_cow;
    Ref<Transform> animalspawn_pig;
    Ref<Transform> animalspawn_sheep;
    Ref<Transform> animalspawn_turkey;

    static void Describe(FieldTable<Map>& t);
    // Every field of the list is a Farm whose farm_id is its place in the list.
    void CheckContent() const override;

    // The start spawn point n, or null when the map has none there.
    Transform* StartPoint(int index) const;
    // Exactly the farmyard of that farm level shows (a level outside the list: the first).
    void ShowFarmLevel(int level);

    // The farmyard of the stored farm level.
    void Start() override;
};

}  // namespace furrow
