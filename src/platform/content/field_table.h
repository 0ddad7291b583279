#pragma once
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>

#include "platform/content/content_node.h"
#include "platform/content/content_read_context.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace furrow {

// Optional names for an enum's values in content: specialise with
// `static constexpr const char* names[] = {...}` in the order of the values 0, 1, 2...
template <class E> struct EnumNames;

template <class T, class = void> struct HasEnumNames : std::false_type {};
template <class T> struct HasEnumNames<T, std::void_t<decltype(EnumNames<T>::names)>> : std::true_type {};

template <class T> class FieldTable;
template <class T, class = void> struct IsDescribedStruct : std::false_type {};
template <class T>
struct IsDescribedStruct<T, std::void_t<decltype(T::Describe(std::declval<FieldTable<T>&>()))>>
    : std::bool_constant<!std::is_base_of_v<Component, T>> {};

// How one C++ type is read from content. Specialised below for the supported kinds.
template <class M, class = void> struct FieldCodec;

template <> struct FieldCodec<bool> {
    static constexpr const char* kind = "bool";
    static void Read(const ContentNode& n, bool& out, ContentReadContext&) { out = n.AsBool(); }
};
template <> struct FieldCodec<int> {
    static constexpr const char* kind = "int";
    static void Read(const ContentNode& n, int& out, ContentReadContext&) { out = n.AsInt(); }
};
template <> struct FieldCodec<float> {
    static constexpr const char* kind = "float";
    static void Read(const ContentNode& n, float& out, ContentReadContext&) { out = static_cast<float>(n.AsNumber()); }
};
template <> struct FieldCodec<double> {
    static constexpr const char* kind = "float";
    static void Read(const ContentNode& n, double& out, ContentReadContext&) { out = n.AsNumber(); }
};
template <> struct FieldCodec<std::string> {
    static constexpr const char* kind = "string";
    static void Read(const ContentNode& n, std::string& out, ContentReadContext&) { out = n.AsString(); }
};

template <int N>
inline void ReadVector(const ContentNode& n, float* out, int minimum) {
    if (!n.IsArray() || static_cast<int>(n.size()) < minimum || static_cast<int>(n.size()) > N) {
        n.Fail("expected a list of " + std::to_string(minimum == N ? N : minimum) +
               (minimum == N ? "" : " to " + std::to_string(N)) + " numbers, found " + n.Describe());
    }
    for (size_t i = 0; i < n.size(); ++i) out[i] = static_cast<float>(n[i].AsNumber());
}
template <> struct FieldCodec<glm::vec2> {
    static constexpr const char* kind = "vector2";
    static void Read(const ContentNode& n, glm::vec2& out, ContentReadContext&) { ReadVector<2>(n, &out.x, 2); }
};
template <> struct FieldCodec<glm::vec3> {
    static constexpr const char* kind = "vector3";
    static void Read(const ContentNode& n, glm::vec3& out, ContentReadContext&) { ReadVector<3>(n, &out.x, 3); }
};
// Four numbers; also colours, where a list of three leaves alpha at 1.
template <> struct FieldCodec<glm::vec4> {
    static constexpr const char* kind = "vector4/colour";
    static void Read(const ContentNode& n, glm::vec4& out, ContentReadContext&) {
        out.w = 1.0f;
        ReadVector<4>(n, &out.x, 3);
    }
};

template <class E> struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr const char* kind = "enum";
    static void Read(const ContentNode& n, E& out, ContentReadContext&) {
        if constexpr (HasEnumNames<E>::value) {
            if (n.IsString()) {
                const std::string text = n.AsString();
                int index = 0;
                for (const char* name : EnumNames<E>::names) {
                    if (text == name) {
                        out = static_cast<E>(index);
                        return;
                    }
                    ++index;
                }
                std::string all;
                for (const char* name : EnumNames<E>::names) all += (all.empty() ? "" : ", ") + std::string(name);
                n.Fail("expected one of " + all + ", found " + n.Describe());
            }
        }
        out = static_cast<E>(n.AsInt());
    }
};

template <class U> struct FieldCodec<std::vector<U>> {
    static constexpr const char* kind = "list";
    static void Read(const ContentNode& n, std::vector<U>& out, ContentReadContext& ctx) {
        if (!n.IsArray()) n.Fail("expected a list, found " + n.Describe());
        out.clear();
        out.resize(n.size());
        for (size_t i = 0; i < n.size(); ++i) FieldCodec<U>::Read(n[i], out[i], ctx);
    }
};

// "@path" inside the same prefab (or scene); null in content leaves the reference empty.
template <class U> struct FieldCodec<Ref<U>> {
    static constexpr const char* kind = "reference";
    static void Read(const ContentNode& n, Ref<U>& out, ContentReadContext& ctx) {
        if (n.IsNull()) {
            out.Reset();
            return;
        }
        const std::string text = n.AsString();
        if (text.empty() || text[0] != '@') n.Fail("expected a reference \"@path\", found " + n.Describe());
        Ref<U>* target = &out;
        ctx.DeferReference(n, text, "an object", [target](GameObject* go) {
            if constexpr (std::is_same_v<U, GameObject>) {
                target->Reset(go);
                return true;
            } else if constexpr (std::is_same_v<U, Transform>) {
                target->Reset(&go->transform());
                return true;
            } else {
                U* component = go->GetComponent<U>();
                target->Reset(component);
                return component != nullptr;
            }
        });
    }
};

// One registered field: its content name, kind and how to read it into an object.
// Maps an object of one tree to its counterpart in a copy of it (the object itself when it
// lies outside the copied tree).
using ObjectMapper = std::function<Object*(Object*)>;

// What a copied reference field must do so it points into the copy: plain values nothing,
// references (and lists of them) are moved to the counterpart of what they point at.
template <class M> struct FieldRemap {
    static constexpr bool kNeeded = false;
    static void Apply(M&, const ObjectMapper&) {}
};
template <class U> struct FieldRemap<Ref<U>> {
    static constexpr bool kNeeded = true;
    static void Apply(Ref<U>& ref, const ObjectMapper& map) {
        if (U* target = ref.get()) ref.Reset(dynamic_cast<U*>(map(target)));
    }
};
template <class U> struct FieldRemap<std::vector<Ref<U>>> {
    static constexpr bool kNeeded = true;
    static void Apply(std::vector<Ref<U>>& refs, const ObjectMapper& map) {
        for (Ref<U>& ref : refs) FieldRemap<Ref<U>>::Apply(ref, map);
    }
};

struct FieldInfo {
    std::string name;
    std::string kind;
    std::function<void(void* object, const ContentNode&, ContentReadContext&)> read;
    std::function<void(const void* from, void* to)> copy;
    // Set only for reference fields: points a copied object's references into the copy.
    std::function<void(void* object, const ObjectMapper&)> remap;
};

// The content fields of one type, declared once in its static Describe(FieldTable<T>&).
template <class T> class FieldTable {
public:
    template <class M> FieldTable& Field(const std::string& name, M T::*member) {
        FieldInfo info;
        info.name = name;
        info.kind = FieldCodec<M>::kind;
        info.read = [member](void* object, const ContentNode& n, ContentReadContext& ctx) {
            FieldCodec<M>::Read(n, static_cast<T*>(object)->*member, ctx);
        };
        info.copy = [member](const void* from, void* to) {
            if constexpr (std::is_copy_assignable_v<M>) {
                static_cast<T*>(to)->*member = static_cast<const T*>(from)->*member;
            }
        };
        if constexpr (FieldRemap<M>::kNeeded) {
            info.remap = [member](void* object, const ObjectMapper& map) {
                FieldRemap<M>::Apply(static_cast<T*>(object)->*member, map);
            };
        }
        fields_.push_back(std::move(info));
        return *this;
    }
    // A field of a part the type keeps by value (its settings, a part of a large component):
    // content still names it at the top level, as if the field were the type's own.
    template <class P, class M> FieldTable& Field(const std::string& name, P T::*part, M P::*member) {
        FieldInfo info;
        info.name = name;
        info.kind = FieldCodec<M>::kind;
        info.read = [part, member](void* object, const ContentNode& n, ContentReadContext& ctx) {
            FieldCodec<M>::Read(n, (static_cast<T*>(object)->*part).*member, ctx);
        };
        info.copy = [part, member](const void* from, void* to) {
            if constexpr (std::is_copy_assignable_v<M>) {
                (static_cast<T*>(to)->*part).*member = (static_cast<const T*>(from)->*part).*member;
            }
        };
        if constexpr (FieldRemap<M>::kNeeded) {
            info.remap = [part, member](void* object, const ObjectMapper& map) {
                FieldRemap<M>::Apply((static_cast<T*>(object)->*part).*member, map);
            };
        }
        fields_.push_back(std::move(info));
        return *this;
    }
    // A content field the type takes through its own functions: for values content spells as
    // several fields (the flags that together name a kind).
    template <class M> FieldTable& Field(const std::string& name, void (*set)(T&, const M&), M (*get)(const T&)) {
        FieldInfo info;
        info.name = name;
        info.kind = FieldCodec<M>::kind;
        info.read = [set](void* object, const ContentNode& n, ContentReadContext& ctx) {
            M value{};
            FieldCodec<M>::Read(n, value, ctx);
            set(*static_cast<T*>(object), value);
        };
        info.copy = [set, get](const void* from, void* to) { set(*static_cast<T*>(to), get(*static_cast<const T*>(from))); };
        fields_.push_back(std::move(info));
        return *this;
    }
    const std::vector<FieldInfo>& fields() const { return fields_; }

private:
    std::vector<FieldInfo> fields_;
};

// Reads every key of an object node into a described type; unknown keys are errors.
void ReadFields(const std::vector<FieldInfo>& fields, void* object, const ContentNode& node, ContentReadContext& ctx,
                const std::vector<std::string>& reservedKeys = {});

// A plain struct with static Describe(FieldTable<S>&) is read as a nested object.
template <class S> struct FieldCodec<S, std::enable_if_t<IsDescribedStruct<S>::value>> {
    static constexpr const char* kind = "object";
    static void Read(const ContentNode& n, S& out, ContentReadContext& ctx) {
        static const FieldTable<S> table = [] {
            FieldTable<S> t;
            S::Describe(t);
            return t;
        }();
        ReadFields(table.fields(), &out, n, ctx);
    }
};

}  // namespace furrow
