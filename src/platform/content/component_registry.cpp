/*
 * Ties component names and C++ types to the means of making and copying them, and clones object
 * trees with that. Add fills two maps, name to Type and C++ type to name, which both Find
 * overloads read. CloneTree works in two passes: CloneObject builds the copies and records each
 * original with its copy, then RemapReferences redirects the fields. The second pass needs the
 * finished map, since a component may refer to an object that is copied after it.
 */
#include "platform/content/component_registry.h"

#include <cxxabi.h>

#include <cstdlib>

#include "platform/scene/log.h"
#include "platform/scene/world.h"

namespace furrow {

ComponentRegistry& ComponentRegistry::Instance() {
    // Built on first use, because the registration macro runs in static initialisers whose order
    // across .cpp files is not fixed.
    static ComponentRegistry registry;
    return registry;
}

const FieldInfo* ComponentRegistry::Type::FindField(const std::string& field) const {
    for (const auto& f : fields) {
        if (f.name == field) return &f;
    }
    return nullptr;
}

void ComponentRegistry::Add(Type type) {
    // Content names a type by its bare name, however the registration spelled it.
    if (const size_t colons = type.name.rfind("::"); colons != std::string::npos) type.name.erase(0, colons + 2);
    nameOfType_[type.type] = type.name;
    // A separate copy, since type is moved from in the same call that needs the key.
    const std::string name = type.name;
    // A later registration under the same bare name replaces the earlier one, and pointers that
    // Find gave out for the old entry die with it. Type has no default constructor, so
    // byName_[name] = ... would not compile.
    byName_.erase(name);
    byName_.emplace(name, std::move(type));
}

const ComponentRegistry::Type* ComponentRegistry::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &it->second;
}

const ComponentRegistry::Type* ComponentRegistry::Find(const Component& component) const {
    // typeid on a reference gives the object's actual class. The match is exact: an unregistered
    // subclass of a registered type is not found.
    auto it = nameOfType_.find(std::type_index(typeid(component)));
    return it == nameOfType_.end() ? nullptr : Find(it->second);
}

std::string ComponentRegistry::NameOf(const Component& component) const {
    auto it = nameOfType_.find(std::type_index(typeid(component)));
    if (it != nameOfType_.end()) return it->second;
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(component).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeid(component).name();
    // The demangled text is allocated with malloc and belongs to the caller; freeing null after a
    // failure does nothing.
    std::free(demangled);
    if (name.rfind("furrow::", 0) == 0) name = name.substr(8);
    return name;
}

std::vector<const ComponentRegistry::Type*> ComponentRegistry::All() const {
    std::vector<const Type*> all;
    // Comes out sorted by name, the map's order.
    for (const auto& [name, type] : byName_) all.push_back(&type);
    return all;
}

GameObject* ComponentRegistry::CloneTree(World& world, GameObject& original, Transform* parent) {
    world.BeginConstruction();
    CopyMap copies;
    GameObject* copy = CloneObject(world, original, parent, copies);
    RemapReferences(copies);
    world.EndConstruction(copy);
    return copy;
}

void ComponentRegistry::RemapReferences(const CopyMap& copies) const {
    const ObjectMapper map = [&copies](Object* target) {
        const auto found = copies.find(target);
        // A target outside the tree, or null, is not in the map and stays as it is.
        return found != copies.end() ? found->second : target;
    };
    for (const auto& [from, to] : copies) {
        // The map holds game objects too; they have no content fields and drop out here.
        auto* component = dynamic_cast<Component*>(to);
        if (!component) continue;
        const Type* type = Find(*component);
        if (!type) continue;
        for (const auto& field : type->fields) {
            if (field.remap) field.remap(component, map);
        }
    }
}

GameObject* ComponentRegistry::CloneObject(World& world, GameObject& original, Transform* parent, CopyMap& copies) {
    GameObject* copy = world.CreateGameObject(original.name(), parent, parent ? nullptr : original.scene());
    copies[&original] = copy;
    copies[&original.transform()] = &copy->transform();
    copy->SetTag(original.tag());
    copy->SetLayer(original.layer());
    const Transform& from = original.transform();
    copy->transform().SetLocalPosition(from.localPosition());
    copy->transform().SetLocalRotation(from.localRotation());
    copy->transform().SetLocalScale(from.localScale());
    // A copy without a parent loses the offset its original got from one, so the world pose is set
    // over the local one. An unrotated original at local x = 1 under an unscaled parent at x = 10
    // gives a copy at x = 11.
    if (!parent) {
        copy->transform().SetPosition(from.position());
        copy->transform().SetRotation(from.rotation());
    }
    for (const auto& component : original.components()) {
        // The transform was copied by hand above; going on would make a second one.
        if (component.get() == &original.transform() || component->destroyPending_) continue;
        const Type* type = Find(*component);
        if (!type) {
            Log::Warning("cannot copy " + NameOf(*component) + " of '" + original.name() + "': not a content type");
            continue;
        }
        auto made = type->create();
        for (const auto& field : type->fields) field.copy(component.get(), made.get());
        made->SetEnabled(component->enabled());
        // Recorded before the move below, after which made.get() would be null.
        copies[component.get()] = made.get();
        copy->AttachComponent(std::move(made));
    }
    copy->SetActive(original.activeSelf());
    for (Transform* child : original.transform().children()) {
        // Sharing one map across the recursion lets references between different levels of the
        // tree be remapped.
        CloneObject(world, *child->gameObject(), &copy->transform(), copies);
    }
    return copy;
}

}  // namespace furrow
