#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace furrow {

class World;
class Scene;
class GameObject;
class Transform;
class ContentNode;
class ContentReadContext;
class PrefabTemplate;

// A parsed content file: a tree of objects (a prefab) or a scene's list of root objects.
//
//   { "name": "tractor0", "tag": "Player", "layer": 8, "active": true,
//     "transform": { "position": [0,0,0], "euler": [0,90,0], "scale": [1,1,1] },
//     "components": [ { "type": "Vehicle", "veh_id": 0, "body": "@Body" } ],
//     "children": [ { "prefab": "Wheels/wheel_1", "name": "WheelFL", "transform": {...} } ] }
//
// A scene file is { "objects": [ ...objects as above... ] }. "@path" references resolve
// inside the instance ("@" is its root); in a scene the path starts at a root object.
//
// An object may hold a 3-D model: { "name": "Body", "model": "Models/tractor0" } reads
// content/Models/tractor0.glb, and the model's nodes become the object's children, named
// as in the model and on the object's layer, each drawing its meshes with a MeshRenderer.
// An entry of its "children" with "node" instead of "name" adds to one of those nodes
// rather than making an object: { "node": "Interior/SteeringWheel", "active": false,
// "tag": ..., "layer": ..., "components": [...], "children": [...] } (the path runs from
// the object's model; "@Body/Interior/SteeringWheel" reaches the node from elsewhere). A
// missing model file, or a node the model lacks, fails with the file and the name.
class Prefab {
public:
    Prefab(std::string path, std::string file, std::string text);  // parses; throws ContentError
    ~Prefab();

    const std::string& path() const { return path_; }
    const std::string& file() const { return file_; }
    bool isScene() const;
    // The parsed document, for the content readers of this folder.
    const void* raw() const;
    ContentNode root() const;
    // A data file (a table rather than objects) names its kind: { "kind": "localisation", ... }.
    std::string dataKind() const;

    // Builds the tree (every component's fields read, references resolved), then delivers
    // Awake/OnEnable. On bad content nothing is left behind and ContentError is thrown.
    GameObject* Instantiate(World& world, Transform* parent = nullptr) const;
    GameObject* Instantiate(World& world, const glm::vec3& position, const glm::quat& rotation,
                            Transform* parent = nullptr) const;
    void InstantiateScene(World& world, Scene& scene) const;
    // Reads the whole tree without running any game code, then throws it away.
    void Validate(World& world) const;

private:
    GameObject* Build(World& world, Transform* parent) const;
    // Read once, on first use; every instance is made from it.
    const PrefabTemplate& Compiled() const;

    std::string path_;
    std::string file_;
    struct Json;
    std::unique_ptr<Json> json_;
    mutable std::unique_ptr<PrefabTemplate> template_;
};

}  // namespace furrow
