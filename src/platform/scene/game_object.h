/*
 * Holds the scene's basic object, which owns its components and finds them by type on itself, its
 * descendants or its ancestors. AddComponent makes a component, notes its per-frame hooks and
 * hands it to AttachComponent, which stores it and, in a live scene, wakes it. The searches walk
 * the transform hierarchy and test components with dynamic_cast, passing over those waiting to be
 * destroyed. The Component lookup templates are defined at the end because they need the complete
 * GameObject type.
 */
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"

namespace furrow {

class Scene;

// An object of the scene: a name, a tag, a layer, an active flag, a transform and the
// components that give it behaviour. Scenes own their objects; objects own their components.
class GameObject : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() { return *transform_; }
    const Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }
    bool destroyPending() const { return destroyPending_; }

    // Arguments go to T's constructor, which runs before the component has a game object, so work
    // that needs the object belongs in Awake. In an active object of a live scene, Awake has
    // already run when this returns. The object keeps ownership of the returned pointer.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        // Must precede AttachComponent, which registers the component with the world. A class
        // declaring only Update gets 4, one with Start and Update gets 1 + 2's neighbour 4, so 5.
        static_cast<Component*>(raw)->hooks_ = Component::HooksOf<T>();
        AttachComponent(std::move(component));
        return raw;
    }

    template <class T> T* GetComponent() const {
        for (const auto& c : components_) {
            // The cast also matches base classes and interfaces, so T need not be the exact type.
            // The first match in order of attachment wins.
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) return t;
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) found.push_back(t);
        }
        return found;
    }
    // This object first, then its descendants depth first in child order.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        // An inactive object ends the search for its whole branch, since nothing below it can be
        // active.
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_->children()) {
            if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren<T>(found, includeInactive);
        return found;
    }
    // This object first, then its ancestors.
    template <class T> T* GetComponentInParent() const {
        // Unlike the search downwards, this one does not look at active state, so inactive
        // ancestors can match.
        for (const Transform* t = transform_; t; t = t->parent()) {
            if (T* found = t->gameObject()->GetComponent<T>()) return found;
        }
        return nullptr;
    }

    // The unfiltered list: it includes the transform and components waiting to be destroyed.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Adds a component made elsewhere (content loading); Awake/OnEnable follow as for AddComponent.
    void AttachComponent(std::unique_ptr<Component> component);

private:
    friend class Scene;
    friend class World;
    friend class Component;
    friend class Transform;
    friend class ComponentRegistry;
    friend class Prefab;

    template <class T> void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        // Adding parents before children to one shared vector gives the same depth-first order as
        // GetComponentInChildren.
        for (T* t : GetComponents<T>()) found.push_back(t);
        for (Transform* child : transform_->children()) child->gameObject()->CollectInChildren<T>(found, includeInactive);
    }
    // Recomputes activeInHierarchy for this subtree and delivers Awake/OnEnable/OnDisable.
    void RefreshActiveState();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // Starts false although activeSelf_ is true: a new object counts as inactive until its state
    // is refreshed.
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    // While null, components are stored but neither registered nor woken.
    Scene* scene_ = nullptr;
    // Points at the first entry of components_, which owns it.
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

// These three need gameObject_ to be set, so they cannot be used in a component's constructor.
template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace furrow
