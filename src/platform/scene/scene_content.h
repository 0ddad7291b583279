#pragma once
#include <functional>
#include <string>

namespace furrow {

class Component;
class GameObject;
class Scene;
class Transform;
class World;

// What the scene layer needs from the content that describes scenes and object types. The
// content layer builds scenes and knows every component type, so it provides this, once,
// when the program starts; the scene layer only asks, and knows nothing of files or fields.
class SceneContent {
public:
    // Fills a scene that was just created; made only once the content has been read.
    using SceneBuilder = std::function<void(World& world, Scene& scene)>;

    virtual ~SceneContent() = default;
    // Reads the named scene. Throws when its content is missing or bad.
    virtual SceneBuilder ReadScene(const std::string& name) = 0;
    // Forgets cached content no loaded scene needs now.
    virtual void UnloadUnused() = 0;
    // The content name of a component's type ("Vehicle"), empty when it has none.
    virtual std::string TypeName(const Component& component) const = 0;
    // Copies an object tree with every component content knows, references inside the tree
    // pointing at the copies.
    virtual GameObject* CloneTree(World& world, GameObject& original, Transform* parent) = 0;

    // The program's content; throws when none was provided.
    static SceneContent& Get();
    static void Provide(SceneContent* content);
};

}  // namespace furrow
