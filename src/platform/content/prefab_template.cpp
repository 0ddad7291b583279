/*
 * Compiles content files into a tree of object entries and builds game objects from that tree.
 * Compiling follows nested prefabs and models, so their objects end up in the one tree, and reads
 * each component's values into a prototype. Building creates the objects parent first, copies the
 * prototypes' fields, resolves "@path" references, then runs the components' own checks. The order
 * matters, because a reference may name an object made later and a check may look at what a
 * reference points to. Instance root numbers given out while compiling index the builder's table
 * of bases, from which references start.
 */
#include "platform/content/prefab_template.h"

#include <algorithm>

#include "platform/content/content_error.h"
#include "platform/content/content_read_context.h"
#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/world.h"

namespace furrow {

namespace {

const std::vector<std::string> kObjectKeys = {"name", "tag", "layer", "active", "transform",
                                               "components", "children", "prefab", "model", "comment"};
// An entry that extends a node of its parent's model rather than making an object.
const std::vector<std::string> kNodeKeys = {"node", "tag", "layer", "active", "components", "children", "comment"};
const std::vector<std::string> kTransformKeys = {"position", "euler", "scale"};
// Counts prefab-in-prefab steps, not plain children. The top file is at depth 0, so steps at
// depths 0 to 15 pass and one at depth 16 fails; a prefab that contains itself stops there instead
// of recursing without end.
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

}  // namespace

// Reads content files into templates; nested prefabs are compiled into the same tree.
class TemplateCompiler {
public:
    explicit TemplateCompiler(PrefabTemplate& out) : out_(out) {}

    // Compiles one object with everything below it. base is the number of the instance root its
    // components' references start from, or -1 to look them up by scene root; instanceRoot is true
    // for the top object of a prefab file. The nested prefab is read first, then this object's own
    // header over it, then the model's nodes, then components and children, since "node" entries
    // need the model's nodes to be there.
    PrefabTemplate::ObjectEntry Object(const ContentNode& node, int base, int depth, bool instanceRoot) {
        if (!node.IsObject()) node.Fail("expected an object");
        if (auto extension = node.Get("node")) extension->Fail("a \"node\" entry belongs in the children of an object with a \"model\"");
        CheckKeys(node, kObjectKeys, "an object");
        PrefabTemplate::ObjectEntry entry;
        const auto nested = node.Get("prefab");
        const auto model = node.Get("model");
        if (nested && model) model->Fail("an object takes a prefab or a model, not both");
        // A file whose top object is itself a prefab takes no new number: both tops are the same
        // game object and share the number the inner one got. For the base, say a tractor's root
        // has number 0 and its first nested child is a wheel: the wheel file's components get base
        // 1, while those the tractor file adds to that child keep base 0.
        if (nested) {
            entry = Nested(*nested, depth);
        } else if (instanceRoot) {
            entry.instanceRoot = out_.instanceRoots_++;
        }
        // Components added around a nested prefab belong to the file that nests it.
        if (entry.instanceRoot >= 0 && (instanceRoot || !nested)) base = entry.instanceRoot;
        // Overrides only what is written here: around a nested prefab with scale 2, an entry that
        // gives just a position keeps the 2. It must run before AddModel, which copies the layer
        // onto the model's nodes.
        Header(node, entry);
        if (model) AddModel(*model, entry);
        Extend(node, entry, base, depth);
        return entry;
    }

private:
    // Components and children of an object, or of a model node it extends.
    void Extend(const ContentNode& node, PrefabTemplate::ObjectEntry& entry, int base, int depth) {
        if (auto components = node.Get("components")) Components(*components, entry, base);
        auto children = node.Get("children");
        if (!children) return;
        if (!children->IsArray()) children->Fail("expected a list of objects");
        for (size_t i = 0; i < children->size(); ++i) {
            const ContentNode child = (*children)[i];
            // Plain and "node" entries may be mixed in any order, as the model's nodes are already
            // in entry.children. A value that is not an object goes to Object, which reports it.
            if (child.IsObject() && child.Get("node")) ExtendNode(child, entry, base, depth);
            else entry.children.push_back(Object(child, base, depth, false));
        }
    }

    // The model's nodes become the object's children, on the object's layer.
    void AddModel(const ContentNode& value, PrefabTemplate::ObjectEntry& entry) {
        const std::string path = value.AsString();
        std::shared_ptr<const Model> model;
        try {
            model = Resources::LoadModel(path);
        } catch (const ContentError& e) {
            value.Fail("cannot use model '" + path + "': " + e.what());
        }
        out_.models_.push_back(model);
        entry.model = model->file();
        for (const Model::Node& node : model->roots()) entry.children.push_back(FromModel(node, entry.layer, *model));
    }

    // Copies a node and everything below it. The meshes in parts stay shared, and each entry keeps
    // the model's file name so that a failed "node" lookup under it can name the model.
    static PrefabTemplate::ObjectEntry FromModel(const Model::Node& node, int layer, const Model& model) {
        PrefabTemplate::ObjectEntry entry;
        entry.name = node.name;
        entry.layer = layer;
        entry.position = node.position;
        entry.rotation = node.rotation;
        entry.scale = node.scale;
        entry.fromModel = true;
        entry.model = model.file();
        entry.parts = node.parts;
        for (const Model::Node& child : node.children) entry.children.push_back(FromModel(child, layer, model));
        return entry;
    }

    // {"node": "Cab/DoorL", "components": [...]} adds to that node of the parent's model.
    void ExtendNode(const ContentNode& node, PrefabTemplate::ObjectEntry& parent, int base, int depth) {
        CheckKeys(node, kNodeKeys, "a model node");
        const ContentNode name = node.Require("node");
        const std::string path = name.AsString();
        // target points into the parent's tree of entries. It stays valid because Extend adds to
        // the target's own children, not to the list that holds the target.
        PrefabTemplate::ObjectEntry* target = FindModelNode(parent, path);
        if (!target) {
            name.Fail(parent.model.empty() ? "no model here to take node '" + path + "' from"
                                           : "the model '" + parent.model + "' has no node '" + path + "'");
        }
        if (auto tag = node.Get("tag")) target->tag = tag->AsString();
        if (auto layer = node.Get("layer")) target->layer = Layer(*layer);
        if (auto active = node.Get("active")) target->active = active->AsBool();
        Extend(node, *target, base, depth);
    }

    // Follows the path one name at a time through entries that came from the model, so an ordinary
    // child of the same name is passed over. "Cab/DoorL" first finds Cab among the children of
    // from, then DoorL among Cab's; a name not found leaves current null and ends the loop.
    static PrefabTemplate::ObjectEntry* FindModelNode(PrefabTemplate::ObjectEntry& from, const std::string& path) {
        PrefabTemplate::ObjectEntry* current = &from;
        size_t start = 0;
        while (current) {
            const size_t slash = path.find('/', start);
            const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            PrefabTemplate::ObjectEntry* next = nullptr;
            for (auto& child : current->children) {
                if (child.fromModel && child.name == part) {
                    next = &child;
                    break;
                }
            }
            current = next;
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        return current;
    }

    static int Layer(const ContentNode& layer) {
        const int value = layer.AsInt();
        if (value < 0 || value > 31) layer.Fail("expected a layer 0 to 31, found " + layer.Describe());
        return value;
    }

    PrefabTemplate::ObjectEntry Nested(const ContentNode& nested, int depth) {
        if (depth >= kMaxNesting) nested.Fail("prefabs nested too deep (a prefab that contains itself?)");
        const std::string path = nested.AsString();
        std::shared_ptr<const Prefab> prefab;
        try {
            prefab = Resources::Load(path);
        } catch (const ContentError& e) {
            nested.Fail("cannot use prefab '" + path + "': " + e.what());
        }
        if (prefab->isScene()) nested.Fail("'" + path + "' is a scene, not a prefab");
        // Component entries keep content nodes of this prefab, so its document must live as long
        // as the template.
        out_.keepAlive_.push_back(prefab);
        // The nested prefab is an instance root of its own: its references start at it.
        return Object(prefab->root(), -1, depth + 1, true);
    }

    static void Header(const ContentNode& node, PrefabTemplate::ObjectEntry& entry) {
        if (auto name = node.Get("name")) entry.name = name->AsString();
        if (auto tag = node.Get("tag")) entry.tag = tag->AsString();
        if (auto layer = node.Get("layer")) entry.layer = Layer(*layer);
        if (auto t = node.Get("transform")) {
            if (!t->IsObject()) t->Fail("expected an object with position, euler, scale");
            CheckKeys(*t, kTransformKeys, "a transform");
            if (auto p = t->Get("position")) entry.position = ReadVec3(*p);
            if (auto e = t->Get("euler")) entry.rotation = Transform::EulerToQuat(ReadVec3(*e));
            if (auto s = t->Get("scale")) entry.scale = ReadVec3(*s);
        }
        if (auto active = node.Get("active")) entry.active = active->AsBool();
    }

    static void Components(const ContentNode& list, PrefabTemplate::ObjectEntry& entry, int base) {
        if (!list.IsArray()) list.Fail("expected a list of components");
        for (size_t i = 0; i < list.size(); ++i) {
            const ContentNode node = list[i];
            if (!node.IsObject()) node.Fail("expected a component object");
            const std::string typeName = node.Require("type").AsString();
            PrefabTemplate::ComponentEntry component;
            component.type = ComponentRegistry::Instance().Find(typeName);
            if (!component.type) node.Require("type").Fail("unknown component type '" + typeName + "'");
            // The prototype holds the values read from the file, so making an instance copies
            // fields and, apart from references, does not read them again.
            component.prototype = component.type->create();
            component.base = base;
            component.node = node;
            ReadPrototype(node, component);
            entry.components.push_back(std::move(component));
        }
    }

    static void ReadPrototype(const ContentNode& node, PrefabTemplate::ComponentEntry& component) {
        for (const std::string& key : node.Keys()) {
            const ContentNode value = node.Require(key);
            if (key == "type") continue;
            if (key == "enabled") {
                component.enabled = value.AsBool();
                continue;
            }
            const FieldInfo* field = component.type->FindField(key);
            if (!field) {
                std::string known;
                for (const auto& f : component.type->fields) known += (known.empty() ? "" : ", ") + f.name;
                value.Fail("unknown field '" + key + "'" +
                           (known.empty() ? " (this type has no fields)" : " (known: " + known + ")"));
            }
            // A fresh context for each field shows whether that very field asked for a reference.
            // "body": "@Body" leaves one in ctx.references, so the field and its value are kept;
            // "veh_id": 0 leaves none. What the context collected is dropped, as it concerns the
            // prototype and not an instance.
            ContentReadContext ctx;
            field->read(component.prototype.get(), value, ctx);
            // Fields holding references are read again for every instance.
            if (!ctx.references.empty()) component.references.push_back({field, value});
        }
    }

    PrefabTemplate& out_;
};

std::unique_ptr<PrefabTemplate> PrefabTemplate::CompilePrefab(const Prefab& prefab) {
    auto t = std::make_unique<PrefabTemplate>();
    TemplateCompiler compiler(*t);
    t->roots_.push_back(compiler.Object(prefab.root(), -1, 0, true));
    return t;
}

std::unique_ptr<PrefabTemplate> PrefabTemplate::CompileScene(const Prefab& scene) {
    auto t = std::make_unique<PrefabTemplate>();
    const ContentNode top = scene.root();
    CheckKeys(top, {"objects", "comment"}, "a scene");
    const ContentNode objects = top.Require("objects");
    if (!objects.IsArray()) objects.Fail("expected a list of objects");
    TemplateCompiler compiler(*t);
    // Scene objects start with base -1 and are not instance roots: "@path" in their components is
    // looked up from the scene's roots, while the contents of a nested prefab start at that
    // prefab's own root.
    for (size_t i = 0; i < objects.size(); ++i) t->roots_.push_back(compiler.Object(objects[i], -1, 0, false));
    return t;
}

namespace {

// Makes the objects of a template and collects the references to resolve afterwards.
class TemplateBuilder {
public:
    TemplateBuilder(World& world, int instanceRoots) : world_(world), bases_(static_cast<size_t>(instanceRoots)) {}

    GameObject* Build(const PrefabTemplate::ObjectEntry& entry, Transform* parent, Scene* scene) {
        GameObject* go = world_.CreateGameObject(entry.name, parent, scene);
        // Kept from the moment of creation, so that a throw further down still leaves BuildPrefab
        // a root to destroy.
        if (!first) first = go;
        // Set before the components are added, because AddComponent reads the base from this
        // table, possibly for this same object.
        if (entry.instanceRoot >= 0) bases_[static_cast<size_t>(entry.instanceRoot)] = go;
        go->SetTag(entry.tag);
        go->SetLayer(entry.layer);
        Transform& t = go->transform();
        t.SetLocalPosition(entry.position);
        t.SetLocalRotation(entry.rotation);
        t.SetLocalScale(entry.scale);
        for (const Model::Part& part : entry.parts) AddPart(part, *go);
        for (const auto& component : entry.components) AddComponent(component, *go);
        if (!entry.active) go->SetActive(false);
        for (const auto& child : entry.children) Build(child, &t, nullptr);
        return go;
    }

    // Runs after the whole tree is built, so a reference can name an object further down the file.
    // substr(1) drops the "@": "@Body" looks up "Body", and "@" alone gives an empty path, which
    // means the base itself.
    void Resolve(Scene* scene) {
        for (auto& ref : ctx_.references) {
            GameObject* target = Lookup(ref.path.substr(1), ref.base, scene);
            if (!target) ref.node.Fail("bad reference '" + ref.path + "': no such object");
            if (!ref.assign(target)) ref.node.Fail("bad reference '" + ref.path + "': the object lacks the component");
        }
        ctx_.references.clear();
    }

    // Each component's own look at its values, now that its references point somewhere.
    void CheckComponents() {
        for (const auto& [component, entry] : made_) {
            // A ContentError goes on as it is; another standard exception is reported at the
            // component's entry in the content, if the entry has its node.
            try {
                component->CheckContent();
            } catch (const ContentError&) {
                throw;
            } catch (const std::exception& e) {
                if (entry->node) entry->node->Fail(e.what());
                throw;
            }
        }
        made_.clear();
    }

    GameObject* first = nullptr;

private:
    // The mesh is shared with every other instance of the model; the material is this one's.
    static void AddPart(const Model::Part& part, GameObject& go) {
        auto renderer = std::make_unique<MeshRenderer>();
        renderer->material = part.material;
        renderer->SetMesh(part.mesh);
        go.AttachComponent(std::move(renderer));
    }

    // Copies the prototype's fields, then reads the reference fields again on the new component.
    // Those reads add to the builder's shared context, which must have this entry's base set
    // first; Resolve assigns the targets later. made_ keeps the address of the entry, which lives
    // in the template and outlasts the builder.
    void AddComponent(const PrefabTemplate::ComponentEntry& entry, GameObject& go) {
        auto made = entry.type->create();
        for (const auto& field : entry.type->fields) field.copy(entry.prototype.get(), made.get());
        made->SetEnabled(entry.enabled);
        Component* raw = made.get();
        go.AttachComponent(std::move(made));
        made_.push_back({raw, &entry});
        ctx_.referenceBase = entry.base >= 0 ? bases_[static_cast<size_t>(entry.base)] : nullptr;
        for (const auto& ref : entry.references) ref.field->read(raw, ref.node, ctx_);
    }

    // With a base the path runs from it and the scene is not looked at. Without one, "Yard/Gate"
    // is split into the root name "Yard" and the rest, "Gate"; if a root called Yard has no Gate,
    // the search goes on to the next root of that name.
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

    World& world_;
    std::vector<GameObject*> bases_;
    ContentReadContext ctx_;
    std::vector<std::pair<Component*, const PrefabTemplate::ComponentEntry*>> made_;
};

}  // namespace

GameObject* PrefabTemplate::BuildPrefab(World& world, Transform* parent) const {
    TemplateBuilder builder(world, instanceRoots_);
    try {
        GameObject* root = builder.Build(roots_.front(), parent, nullptr);
        builder.Resolve(nullptr);
        builder.CheckComponents();
        return root;
    } catch (...) {
        if (builder.first) world.DestroyImmediate(builder.first);
        throw;
    }
}

std::vector<GameObject*> PrefabTemplate::BuildScene(World& world, Scene& scene) const {
    TemplateBuilder builder(world, instanceRoots_);
    std::vector<GameObject*> made;
    try {
        // The roots are all built before references are resolved, so one root may refer to another
        // that comes later in the list.
        for (const auto& root : roots_) made.push_back(builder.Build(root, nullptr, &scene));
        builder.Resolve(&scene);
        builder.CheckComponents();
        return made;
    } catch (...) {
        for (GameObject* root : made) world.DestroyImmediate(root);
        throw;
    }
}

}  // namespace furrow
