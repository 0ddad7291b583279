#pragma once
#include <glm/glm.hpp>

#include "platform/content/prefab_ref.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace furrow {

class Transform;

// A vehicle's icon on the map: made from its content template as a child of the vehicle,
// and kept high above it, where only the map camera sees it.
class MapIcon {
public:
    PrefabRef icon_minimap;                // content
    Ref<GameObject> icon_minimap_instance; // the icon made from it

    static constexpr float kIconHeight = 1005.0f;

    // Makes the icon under the vehicle (none without a template or a world).
    void Create(Transform& vehicle);
    // After every frame: over the vehicle's place on the ground.
    void Follow(const glm::vec3& vehiclePosition);
};

}  // namespace furrow
