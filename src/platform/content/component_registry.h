#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/content/field_table.h"
#include "platform/scene/component.h"

namespace furrow {

class World;

template <class T, class = void> struct HasDescribe : std::false_type {};
template <class T>
struct HasDescribe<T, std::void_t<decltype(T::Describe(std::declval<FieldTable<T>&>()))>> : std::true_type {};

// Every component type that content can name: how to make one and which fields it reads.
// Types register themselves with FURROW_REGISTER_COMPONENT(Type) in their .cpp file.
class ComponentRegistry {
public:
    struct Type {
        std::string name;
        std::type_index type;
        std::function<std::unique_ptr<Component>()> create;
        std::vector<FieldInfo> fields;
        const FieldInfo* FindField(const std::string& field) const;
    };

    static ComponentRegistry& Instance();

    template <class T> bool Register(const std::string& name) {
        FieldTable<T> table;
        if constexpr (HasDescribe<T>::value) T::Describe(table);
        auto create = [] {
            auto made = std::unique_ptr<Component>(new T());
            made->hooks_ = Component::HooksOf<T>();
            return made;
        };
        Add(Type{name, std::type_index(typeid(T)), create, table.fields()});
        return true;
    }

    const Type* Find(const std::string& name) const;
    const Type* Find(const Component& component) const;
    std::string NameOf(const Component& component) const;
    std::vector<const Type*> All() const;

    // Copies an object tree: names, tags, layers, active flags, poses and every registered
    // component with its content fields. Unregistered components are left out (logged).
    // References to objects inside the tree point at their copies; references outside it
    // are kept as they are.
    GameObject* CloneTree(World& world, GameObject& original, Transform* parent);

private:
    // Original object → its copy, for every object, transform and component copied.
    using CopyMap = std::map<Object*, Object*>;
    void Add(Type type);
    GameObject* CloneObject(World& world, GameObject& original, Transform* parent, CopyMap& copies);
    void RemapReferences(const CopyMap& copies) const;
    std::map<std::string, Type> byName_;
    std::map<std::type_index, std::string> nameOfType_;
};

}  // namespace furrow

#define FURROW_CONCAT_INNER(a, b) a##b
#define FURROW_CONCAT(a, b) FURROW_CONCAT_INNER(a, b)
// Registers a component type under its C++ name for content files.
#define FURROW_REGISTER_COMPONENT(T)                                                              \
    namespace {                                                                                   \
    [[maybe_unused]] const bool FURROW_CONCAT(furrow_registered_, __LINE__) =                     \
        ::furrow::ComponentRegistry::Instance().Register<T>(#T);                                  \
    }
