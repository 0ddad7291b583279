#pragma once
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/ref.h"
#include "platform/scene/world_system.h"

namespace furrow {

class World;
class GameObject;
class Transform;

// Named pools of prefab instances (traffic agents): Take gives an instance of the named
// prefab at a pose, re-using one given back earlier when there is one; Give deactivates
// it and keeps it for the next Take. One pool set per world.
class ObjectPool : public WorldSystem {
public:
    explicit ObjectPool(World& world) : world_(world) {}
    // The world's pool set, made on first use.
    static ObjectPool& Of(World& world);

    // Throws ContentError when the prefab is missing or bad.
    GameObject* Take(const std::string& prefab, const glm::vec3& position, const glm::quat& rotation,
                     Transform* parent = nullptr);
    // Returns an instance to its pool; objects that did not come from a pool are destroyed.
    void Give(GameObject* instance);
    // Instances of the pool now in use, in the order they were taken.
    std::vector<GameObject*> Live(const std::string& prefab) const;
    size_t FreeCount(const std::string& prefab) const;

private:
    struct Pool {
        std::vector<Ref<GameObject>> live;
        std::vector<Ref<GameObject>> free;
    };
    static void Prune(std::vector<Ref<GameObject>>& list);
    World& world_;
    std::map<std::string, Pool> pools_;
};

}  // namespace furrow
