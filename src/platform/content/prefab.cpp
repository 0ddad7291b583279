/*
 * Parses a content file once, hands its JSON out as content nodes, and makes objects in a world
 * from it. The document is compiled into a template on first use, and later instances reuse that
 * template. Objects are built between BeginConstruction and EndConstruction on the world, so a
 * tree is complete, with its references resolved, before its objects come to life. If building
 * throws, construction is still ended, with null, before the error goes on.
 */
#include "platform/content/prefab.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/content/component_registry.h"
#include "platform/content/content_error.h"
#include "platform/content/content_node.h"
#include "platform/content/prefab_template.h"
#include "platform/scene/world.h"

namespace furrow {

struct Prefab::Json {
    nlohmann::ordered_json value;
};

// Goes by the keys in the content, not by the field table: a field left out keeps the value the
// object already has, and a key that is neither reserved nor a field stops the read.
void ReadFields(const std::vector<FieldInfo>& fields, void* object, const ContentNode& node, ContentReadContext& ctx,
                const std::vector<std::string>& reservedKeys) {
    if (!node.IsObject()) node.Fail("expected an object, found " + node.Describe());
    for (const std::string& key : node.Keys()) {
        if (std::find(reservedKeys.begin(), reservedKeys.end(), key) != reservedKeys.end()) continue;
        auto field = std::find_if(fields.begin(), fields.end(), [&](const FieldInfo& f) { return f.name == key; });
        const ContentNode value = node.Require(key);
        if (field == fields.end()) {
            std::string known;
            for (const auto& f : fields) known += (known.empty() ? "" : ", ") + f.name;
            value.Fail("unknown field '" + key + "'" + (known.empty() ? "" : " (known: " + known + ")"));
        }
        field->read(object, value, ctx);
    }
}

Prefab::Prefab(std::string path, std::string file, std::string text)
    : path_(std::move(path)), file_(std::move(file)), json_(std::make_unique<Json>()) {
    try {
        json_->value = nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw ContentError(file_, "", std::string("not valid JSON: ") + e.what());
    }
    if (!json_->value.is_object()) throw ContentError(file_, "", "expected an object at the top");
}

// Must stand here, where Json and PrefabTemplate are complete types; unique_ptr cannot delete them
// from the header's forward declarations.
Prefab::~Prefab() = default;

const void* Prefab::raw() const { return &json_->value; }

ContentNode Prefab::root() const { return ContentNode(&json_->value, file_, ""); }

std::string Prefab::dataKind() const {
    auto it = json_->value.find("kind");
    return it != json_->value.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool Prefab::isScene() const { return json_->value.contains("objects"); }

// If compiling throws, template_ stays empty and the next call tries again.
const PrefabTemplate& Prefab::Compiled() const {
    if (!template_) {
        template_ = isScene() ? PrefabTemplate::CompileScene(*this) : PrefabTemplate::CompilePrefab(*this);
    }
    return *template_;
}

// On success construction is left open, and the caller must call EndConstruction with the returned
// root.
GameObject* Prefab::Build(World& world, Transform* parent) const {
    if (isScene()) throw ContentError(file_, "", "this is a scene; load it with the scene manager");
    const PrefabTemplate& compiled = Compiled();
    world.BeginConstruction();
    try {
        return compiled.BuildPrefab(world, parent);
    } catch (...) {
        world.EndConstruction(nullptr);
        throw;
    }
}

GameObject* Prefab::Instantiate(World& world, Transform* parent) const {
    GameObject* root = Build(world, parent);
    world.EndConstruction(root);
    return root;
}

GameObject* Prefab::Instantiate(World& world, const glm::vec3& position, const glm::quat& rotation,
                                Transform* parent) const {
    GameObject* root = Build(world, parent);
    // The pose is set while construction is open, so it replaces the file's position and rotation
    // before Awake runs; the scale from the file stays.
    root->transform().SetPosition(position);
    root->transform().SetRotation(rotation);
    world.EndConstruction(root);
    return root;
}

void Prefab::InstantiateScene(World& world, Scene& scene) const {
    if (!isScene()) throw ContentError(file_, "", "expected a scene (an object with \"objects\")");
    const PrefabTemplate& compiled = Compiled();
    world.BeginConstruction();
    std::vector<GameObject*> roots;
    try {
        roots = compiled.BuildScene(world, scene);
    } catch (...) {
        world.EndConstruction(nullptr);
        throw;
    }
    world.EndConstruction(nullptr);
    // Roots are activated once the whole scene is built and construction is closed, so the first
    // one to wake does not meet a half-made scene.
    for (GameObject* root : roots) world.ActivateNewObject(*root);
}

void Prefab::Validate(World& world) const {
    const PrefabTemplate& compiled = Compiled();
    world.BeginConstruction();
    try {
        if (isScene()) {
            // References without an instance base are looked up among a scene's roots, so checking
            // needs a real scene; this one is unloaded whether or not the build throws.
            Scene& scratch = world.CreateScene("validate:" + path_);
            try {
                for (GameObject* root : compiled.BuildScene(world, scratch)) world.DestroyImmediate(root);
            } catch (...) {
                world.UnloadScene(scratch);
                throw;
            }
            world.UnloadScene(scratch);
        } else {
            world.DestroyImmediate(compiled.BuildPrefab(world, nullptr));
        }
    } catch (...) {
        world.EndConstruction(nullptr);
        throw;
    }
    world.EndConstruction(nullptr);
}

}  // namespace furrow
