#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/content/component_registry.h"
#include "platform/content/content_node.h"
#include "platform/content/model.h"

namespace furrow {

class Model;
class Prefab;
class Scene;
class World;

// A content file compiled once into the objects it describes: every value already read
// and checked, each component kept as a prototype whose fields are copied into every new
// instance. Only "@path" references are read again per instance, since they name objects
// of that instance. Instantiating a template does no JSON work at all.
class PrefabTemplate {
public:
    struct Reference {
        const FieldInfo* field;
        ContentNode node;
    };
    struct ComponentEntry {
        const ComponentRegistry::Type* type = nullptr;
        std::unique_ptr<Component> prototype;
        bool enabled = true;
        std::vector<Reference> references;
        int base = -1;  // index of the instance root its references start at; -1: the scene
        std::optional<ContentNode> node;  // where content wrote it, for its own checks
    };
    struct ObjectEntry {
        std::string name = "GameObject";
        std::string tag = "Untagged";
        int layer = 0;
        bool active = true;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        int instanceRoot = -1;  // >= 0: this object is instance root number N
        bool fromModel = false;  // a node of a model; content may extend it with {"node": ...}
        std::string model;       // the model file this object holds or is a node of, for messages
        std::vector<Model::Part> parts;  // what a model node draws: a MeshRenderer each
        std::vector<ComponentEntry> components;
        std::vector<ObjectEntry> children;
    };

    // Throws ContentError naming file, pointer and problem.
    static std::unique_ptr<PrefabTemplate> CompilePrefab(const Prefab& prefab);
    static std::unique_ptr<PrefabTemplate> CompileScene(const Prefab& scene);

    // Builds the objects under construction (no game code runs); references resolved.
    // On failure nothing is left behind and ContentError is thrown.
    GameObject* BuildPrefab(World& world, Transform* parent) const;
    std::vector<GameObject*> BuildScene(World& world, Scene& scene) const;

    const std::vector<ObjectEntry>& roots() const { return roots_; }

private:
    std::vector<ObjectEntry> roots_;
    int instanceRoots_ = 0;
    // Nested prefabs stay loaded while a template refers to their content, and models too.
    std::vector<std::shared_ptr<const Prefab>> keepAlive_;
    std::vector<std::shared_ptr<const Model>> models_;
    friend class TemplateCompiler;
};

}  // namespace furrow
