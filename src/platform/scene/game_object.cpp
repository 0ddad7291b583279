/*
 * Builds a game object around its transform and delivers Awake, OnEnable and OnDisable as
 * components arrive or the active state changes. SetActive changes the object's own flag, and
 * RefreshActiveState then works out the effective state from the parent and passes it down the
 * tree. Hooks are held back while the object has no scene or the world is constructing, though the
 * flags are still updated.
 */
#include "platform/scene/game_object.h"

#include <algorithm>

#include "platform/scene/scene.h"
#include "platform/scene/world.h"

namespace furrow {

GameObject::GameObject(std::string name) : name_(std::move(name)) {
    components_.reserve(3);
    auto transform = std::make_unique<Transform>(life());
    transform->gameObject_ = this;
    // No per-frame hooks, so the transform needs no visits from the world's frame loop.
    transform->hooks_ = 0;
    transform_ = transform.get();
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
    MarkDead();
    // Components go first, in reverse order, while the object still exists.
    while (!components_.empty()) components_.pop_back();
}

void GameObject::SetLayer(int layer) { layer_ = std::clamp(layer, 0, 31); }

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveState();
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    // Stays valid after the move below, since only the owning pointer moves, not the component.
    Component& c = *component;
    c.gameObject_ = this;
    components_.push_back(std::move(component));
    if (!scene_) return;
    World& world = scene_->world();
    world.RegisterComponent(c);
    if (activeInHierarchy_ && !world.constructing()) {
        c.awoken_ = true;
        c.Awake();
        // Checked again because Awake may have disabled the component, marked it for destruction
        // or deactivated the object.
        if (c.enabled_ && !c.destroyPending_ && activeInHierarchy_) {
            c.onEnableCalled_ = true;
            c.OnEnable();
        }
    }
}

void GameObject::RefreshActiveState() {
    const Transform* parent = transform_->parent();
    // With an inactive parent, a child whose own flag is true still comes out inactive. The
    // parent's state must be up to date, hence the walk from the top down.
    const bool nowActive = activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
    const bool quiet = !scene_ || scene_->world().constructing();
    if (nowActive != activeInHierarchy_) {
        activeInHierarchy_ = nowActive;
        if (!quiet) {
            // Index loop: a callback may add components to this object.
            for (size_t i = 0; i < components_.size(); ++i) {
                Component& c = *components_[i];
                if (c.destroyPending_) continue;
                if (nowActive) {
                    if (!c.awoken_) {
                        c.awoken_ = true;
                        c.Awake();
                    }
                    // Awake may have deactivated this object, in which case OnEnable must wait.
                    if (c.enabled_ && !c.onEnableCalled_ && activeInHierarchy_) {
                        c.onEnableCalled_ = true;
                        c.OnEnable();
                    }
                } else {
                    if (c.onEnableCalled_) {
                        c.onEnableCalled_ = false;
                        c.OnDisable();
                    }
                    // Runs for disabled components too, as disabling alone leaves their tasks
                    // running.
                    scene_->world().tasks().StopOwnedBy(&c);
                }
            }
        }
    }
    // Children follow, whether or not this object changed (a reparented child may differ).
    const std::vector<Transform*> children = transform_->children();
    // The loop walks a copy, so a hook that adds or reparents children cannot invalidate it.
    for (Transform* child : children) child->gameObject()->RefreshActiveState();
}

}  // namespace furrow
