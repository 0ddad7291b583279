#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/game_object.h"

namespace furrow {

class World;

// A loaded scene: a named set of game objects (the world's first scene, scenes loaded from
// content, and the scene that keeps objects across single loads).
class Scene {
public:
    Scene(World& world, std::string name) : world_(world), name_(std::move(name)) {}
    ~Scene();

    const std::string& name() const { return name_; }
    World& world() const { return world_; }
    bool isLoaded() const { return loaded_; }
    // Root objects in a stable order: creation order, moved ones appended.
    std::vector<GameObject*> GetRootGameObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

private:
    friend class World;
    friend class Transform;
    friend class GameObject;

    World& world_;
    std::string name_;
    bool loaded_ = true;
    std::vector<std::unique_ptr<GameObject>> objects_;  // every object, creation order
    std::vector<Transform*> roots_;
};

}  // namespace furrow
