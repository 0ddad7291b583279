#include "platform/content/prefab.h"

#include <nlohmann/json.hpp>

#include "platform/content/component_registry.h"
#include "platform/content/content_error.h"
#include "platform/content/content_node.h"
#include "platform/content/content_read_context.h"
#include "platform/content/resources.h"
#include "platform/scene/world.h"

namespace furrow {

struct Prefab::Json {
    nlohmann::ordered_json value;
};

namespace {

const std::vector<std::string> kObjectKeys = {"name", "tag", "layer", "active", "transform",
                                               "components", "children", "prefab", "comment"};
const std::vector<std::string> kTransformKeys = {"position", "euler", "scale"};
constexpr int kMaxNesting = 16;

bool Contains(const std::vector<std::string>& list, const std::string& key) {
    return std::find(list.begin(), list.end(), key) != list.end();
}

void CheckKeys(const ContentNode& node, const std::vector<std::string>& allowed, const std::string& what) {
    for (const std::string& key : node.Keys()) {
        if (!Contains(allowed, key)) node.Require(key).Fail("unknown field '" + key + "' of " + what);
    }
}

glm::vec3 ReadVec3(const ContentNode& n) {
    glm::vec3 v{0.0f};
    ContentReadContext unused;
    FieldCodec<glm::vec3>::Read(n, v, unused);
    return v;
}

void ApplyTransform(const ContentNode& node, Transform& t) {
    if (!node.IsObject()) node.Fail("expected an object with position, euler, scale");
    CheckKeys(node, kTransformKeys, "a transform");
    if (auto p = node.Get("position")) t.SetLocalPosition(ReadVec3(*p));
    if (auto e = node.Get("euler")) t.SetLocalEulerAngles(ReadVec3(*e));
    if (auto s = node.Get("scale")) t.SetLocalScale(ReadVec3(*s));
}

// Builds objects of one file (and the files it nests) under construction, so no game code
// runs until the whole tree exists.
class TreeBuilder;
}  // namespace

// Builds objects of one file (and the files it nests) under construction.
namespace {
class TreeBuilder {
public:
    TreeBuilder(World& world, int depth) : world_(world), depth_(depth) {}

    // An instance root (a prefab's top object) is where its "@path" references start.
    GameObject* BuildObject(const ContentNode& node, Transform* parent, Scene* scene, ContentReadContext& ctx,
                            bool instanceRoot = false) {
        if (!node.IsObject()) node.Fail("expected an object");
        CheckKeys(node, kObjectKeys, "an object");
        GameObject* go = nullptr;
        if (auto nested = node.Get("prefab")) {
            go = BuildNested(*nested, parent, scene);
        } else {
            const std::string name = node.Get("name") ? node.Require("name").AsString() : "GameObject";
            go = world_.CreateGameObject(name, parent, scene);
        }
        if (!firstObject) firstObject = go;
        if (instanceRoot) ctx.referenceBase = go;
        ApplyHeader(node, *go);
        if (auto components = node.Get("components")) AddComponents(*components, *go, ctx);
        if (auto children = node.Get("children")) {
            if (!children->IsArray()) children->Fail("expected a list of objects");
            for (size_t i = 0; i < children->size(); ++i) BuildObject((*children)[i], &go->transform(), nullptr, ctx);
        }
        return go;
    }

    GameObject* firstObject = nullptr;  // the root, kept so a failed build can be removed

    static void ResolveReferences(ContentReadContext& ctx, Scene* scene) {
        for (auto& ref : ctx.references) {
            GameObject* target = Lookup(ref.path.substr(1), ref.base, scene);
            if (!target) ref.node.Fail("bad reference '" + ref.path + "': no such object");
            if (!ref.assign(target)) ref.node.Fail("bad reference '" + ref.path + "': the object lacks the component");
        }
        ctx.references.clear();
    }

private:
    static GameObject* Lookup(const std::string& path, GameObject* base, Scene* scene) {
        if (base) {
            if (path.empty()) return base;
            Transform* t = base->transform().Find(path);
            return t ? t->gameObject() : nullptr;
        }
        if (!scene) return nullptr;
        const size_t slash = path.find('/');
        const std::string rootName = path.substr(0, slash);
        for (GameObject* root : scene->GetRootGameObjects()) {
            if (root->name() != rootName) continue;
            if (slash == std::string::npos) return root;
            if (Transform* t = root->transform().Find(path.substr(slash + 1))) return t->gameObject();
        }
        return nullptr;
    }

    GameObject* BuildNested(const ContentNode& nested, Transform* parent, Scene* scene) {
        if (depth_ >= kMaxNesting) nested.Fail("prefabs nested too deep (a prefab that contains itself?)");
        const std::string path = nested.AsString();
        std::shared_ptr<const Prefab> prefab;
        try {
            prefab = Resources::Load(path);
        } catch (const ContentError& e) {
            nested.Fail("cannot use prefab '" + path + "': " + e.what());
        }
        if (prefab->isScene()) nested.Fail("'" + path + "' is a scene, not a prefab");
        const std::string& file = prefab->file();
        // The nested prefab's own references resolve inside it, before the outer ones.
        ContentNode root(prefab->raw(), file, "");
        TreeBuilder inner(world_, depth_ + 1);
        ContentReadContext innerCtx;
        GameObject* go = inner.BuildObject(root, parent, scene, innerCtx, true);
        ResolveReferences(innerCtx, nullptr);
        return go;
    }

    void ApplyHeader(const ContentNode& node, GameObject& go) {
        if (auto name = node.Get("name")) go.SetName(name->AsString());
        if (auto tag = node.Get("tag")) go.SetTag(tag->AsString());
        if (auto layer = node.Get("layer")) {
            const int value = layer->AsInt();
            if (value < 0 || value > 31) layer->Fail("expected a layer 0 to 31, found " + layer->Describe());
            go.SetLayer(value);
        }
        if (auto t = node.Get("transform")) ApplyTransform(*t, go.transform());
        if (auto active = node.Get("active")) go.SetActive(active->AsBool());
    }

    void AddComponents(const ContentNode& list, GameObject& go, ContentReadContext& ctx) {
        if (!list.IsArray()) list.Fail("expected a list of components");
        for (size_t i = 0; i < list.size(); ++i) {
            const ContentNode entry = list[i];
            if (!entry.IsObject()) entry.Fail("expected a component object");
            const std::string typeName = entry.Require("type").AsString();
            const auto* type = ComponentRegistry::Instance().Find(typeName);
            if (!type) entry.Require("type").Fail("unknown component type '" + typeName + "'");
            auto component = type->create();
            Component* raw = component.get();
            go.AttachComponent(std::move(component));
            ReadFields(type->fields, raw, entry, ctx, {"type", "enabled"});
            if (auto enabled = entry.Get("enabled")) raw->SetEnabled(enabled->AsBool());
        }
    }

    World& world_;
    int depth_;
};

}  // namespace

void ReadFields(const std::vector<FieldInfo>& fields, void* object, const ContentNode& node, ContentReadContext& ctx,
                const std::vector<std::string>& reservedKeys) {
    if (!node.IsObject()) node.Fail("expected an object, found " + node.Describe());
    for (const std::string& key : node.Keys()) {
        if (Contains(reservedKeys, key)) continue;
        const FieldInfo* field = nullptr;
        for (const auto& f : fields) {
            if (f.name == key) field = &f;
        }
        const ContentNode value = node.Require(key);
        if (!field) {
            std::string known;
            for (const auto& f : fields) known += (known.empty() ? "" : ", ") + f.name;
            value.Fail("unknown field '" + key + "'" + (known.empty() ? " (this type has no fields)" : " (known: " + known + ")"));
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

Prefab::~Prefab() = default;

const void* Prefab::raw() const { return &json_->value; }

ContentNode Prefab::root() const { return ContentNode(&json_->value, file_, ""); }

std::string Prefab::dataKind() const {
    auto it = json_->value.find("kind");
    return it != json_->value.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool Prefab::isScene() const { return json_->value.contains("objects"); }

GameObject* Prefab::Build(World& world, Transform* parent, Scene* scene) const {
    if (isScene()) throw ContentError(file_, "", "this is a scene; load it with the scene manager");
    world.BeginConstruction();
    TreeBuilder builder(world, 0);
    GameObject* root = nullptr;
    try {
        ContentReadContext ctx;
        ContentNode node(&json_->value, file_, "");
        root = builder.BuildObject(node, parent, scene, ctx, true);
        TreeBuilder::ResolveReferences(ctx, nullptr);
    } catch (...) {
        if (builder.firstObject) world.DestroyImmediate(builder.firstObject);
        world.EndConstruction(nullptr);
        throw;
    }
    return root;
}

GameObject* Prefab::Instantiate(World& world, Transform* parent) const {
    GameObject* root = Build(world, parent, nullptr);
    world.EndConstruction(root);
    return root;
}

GameObject* Prefab::Instantiate(World& world, const glm::vec3& position, const glm::quat& rotation,
                                Transform* parent) const {
    GameObject* root = Build(world, parent, nullptr);
    root->transform().SetPosition(position);
    root->transform().SetRotation(rotation);
    world.EndConstruction(root);
    return root;
}

void Prefab::BuildSceneObjects(World& world, Scene& scene, std::vector<GameObject*>& roots) const {
    ContentNode top(&json_->value, file_, "");
    CheckKeys(top, {"objects", "comment"}, "a scene");
    const ContentNode objects = top.Require("objects");
    if (!objects.IsArray()) objects.Fail("expected a list of objects");
    TreeBuilder builder(world, 0);
    ContentReadContext ctx;
    for (size_t i = 0; i < objects.size(); ++i) {
        roots.push_back(builder.BuildObject(objects[i], nullptr, &scene, ctx));
        ctx.referenceBase = nullptr;
    }
    TreeBuilder::ResolveReferences(ctx, &scene);
}

void Prefab::InstantiateScene(World& world, Scene& scene) const {
    if (!isScene()) throw ContentError(file_, "", "expected a scene (an object with \"objects\")");
    world.BeginConstruction();
    std::vector<GameObject*> roots;
    try {
        BuildSceneObjects(world, scene, roots);
    } catch (...) {
        for (GameObject* root : scene.GetRootGameObjects()) world.DestroyImmediate(root);
        world.EndConstruction(nullptr);
        throw;
    }
    world.EndConstruction(nullptr);
    for (GameObject* root : roots) world.ActivateNewObject(*root);
}

void Prefab::Validate(World& world) const {
    if (isScene()) {
        Scene& scratch = world.CreateScene("validate:" + path_);
        world.BeginConstruction();
        std::vector<GameObject*> roots;
        try {
            BuildSceneObjects(world, scratch, roots);
        } catch (...) {
            for (GameObject* root : scratch.GetRootGameObjects()) world.DestroyImmediate(root);
            world.EndConstruction(nullptr);
            world.UnloadScene(scratch);
            throw;
        }
        for (GameObject* root : scratch.GetRootGameObjects()) world.DestroyImmediate(root);
        world.EndConstruction(nullptr);
        world.UnloadScene(scratch);
        return;
    }
    GameObject* root = Build(world, nullptr, nullptr);
    world.DestroyImmediate(root);
    world.EndConstruction(nullptr);
}

}  // namespace furrow
