#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/scene/object.h"
#include "platform/scene/task.h"

namespace furrow {

class GameObject;
class Transform;
class Collider;
struct Collision;

// Behaviour attached to a game object. The world calls the hooks below in the frame order:
// Awake once when the object first becomes active, OnEnable/OnDisable as the component and
// its object switch on and off, Start once before the first Update, then FixedUpdate on
// every physics step and Update/LateUpdate on every frame, and OnDestroy at the end.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, awake, started-or-not, and the object active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInParent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;

    // Starts a task owned by this component; it runs at once up to its first wait. It ends
    // when it returns, when StopTask/StopAllTasks is called, when the component is destroyed
    // or when the object is deactivated. Disabling the component alone does not stop it.
    TaskId StartTask(Task task);
    void StopTask(TaskId id);
    void StopAllTasks();

    // The registered content type name ("Vehicle"), or a readable fallback.
    std::string TypeName() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    // Checks the values content gave the component, once its prefab or scene is built and
    // its references resolved, before any game code runs (also when content is only being
    // checked). Throws (std::runtime_error) with the problem to reject the content; the
    // loader names the file and the component.
    virtual void CheckContent() const {}

    // The per-frame hooks a component class has of its own. The world visits a component
    // only for those, so a scene of many quiet objects (the plants of a field, the parts of
    // a machine) costs nothing per frame. A hook declared anywhere between T and Component
    // counts as its own; one the check cannot see (not public) counts too.
    enum Hook : uint8_t { kStart = 1, kFixedUpdate = 2, kUpdate = 4, kLateUpdate = 8, kAllHooks = 15 };
    template <class T> static constexpr uint8_t HooksOf() {
        uint8_t hooks = 0;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::Start), void (Component::*)()>; }) hooks |= kStart;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>; }) {
            hooks |= kFixedUpdate;
        }
        if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; }) hooks |= kUpdate;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; }) {
            hooks |= kLateUpdate;
        }
        return hooks;
    }
    uint8_t hooks() const { return hooks_; }

protected:
    explicit Component(std::shared_ptr<ObjectLife> shared) : Object(std::move(shared)) {}

private:
    friend class GameObject;
    friend class World;
    friend class Scene;
    friend class ComponentRegistry;
    friend class Prefab;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;  // OnEnable delivered and not yet matched by OnDisable
    bool destroyPending_ = false;
    bool destroyed_ = false;
    uint8_t hooks_ = kAllHooks;  // set from the class where it is made; unknown: all
};

}  // namespace furrow
