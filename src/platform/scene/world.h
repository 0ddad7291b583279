#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/task_scheduler.h"
#include "platform/scene/world_system.h"

namespace furrow {

class InputMapper;
class SceneManager;
class PrefsStore;

// The running game: its scenes, their objects and components, the clock, the tasks and the
// platform systems, stepped one frame at a time in the engine's frame order: poll the input
// devices, map input (every InputMapper), the fixed steps (FixedUpdate, then physics), Update
// and the scene loads, tasks, LateUpdate, deferred destruction, drawing, the store's commit.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world being stepped (there is one at a time); static Find and Instantiate use it.
    static World* Current();

    // One frame of the given real length (seconds).
    void Step(float unscaledDeltaTime);

    // ---- scenes ----
    Scene& CreateScene(const std::string& name);
    Scene* GetScene(const std::string& name) const;
    std::vector<Scene*> loadedScenes() const;
    Scene& activeScene() const;
    void SetActiveScene(Scene& scene);
    // Unloads a scene: its objects are destroyed at the end of the frame.
    void UnloadScene(Scene& scene);
    // Keeps the object (a root) alive across single scene loads.
    void DontDestroyOnLoad(GameObject* object);
    SceneManager& sceneManager() { return *sceneManager_; }

    // ---- objects ----
    GameObject* CreateGameObject(const std::string& name, Transform* parent = nullptr, Scene* scene = nullptr);
    // Copies an object and its subtree (registered components with their content fields).
    // Reference fields are copied as they are: they still name the original's objects.
    GameObject* Clone(GameObject& original, Transform* parent = nullptr);
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    void DestroyImmediate(GameObject* object);

    // Active objects only, in scene and creation order.
    GameObject* Find(const std::string& name) const;
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    template <class T> T* FindObjectOfType() const {
        for (Component* c : MembersOf(typeid(T), &IsA<T>)) {
            if (Live(*c)) return dynamic_cast<T*>(c);
        }
        return nullptr;
    }
    template <class T> std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> found;
        for (Component* c : MembersOf(typeid(T), &IsA<T>)) {
            if (Live(*c)) found.push_back(dynamic_cast<T*>(c));
        }
        return found;
    }

    // ---- tasks and systems ----
    TaskScheduler& tasks() { return tasks_; }
    TaskId StartTask(Task task) { return tasks_.Start(std::move(task), nullptr); }
    template <class T> T* AddSystem(std::unique_ptr<T> system) {
        T* raw = system.get();
        systems_.push_back(std::move(system));
        return raw;
    }
    template <class T> T* GetSystem() const {
        for (const auto& s : systems_) {
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        }
        return nullptr;
    }

    // The preference store committed at the end of every frame (may be null).
    void SetPrefs(PrefsStore* prefs) { prefs_ = prefs; }

    size_t componentCount() const { return components_.size(); }
    // Game time gathered towards the next fixed step; over fixedDeltaTime it is how far
    // drawing is between the last step and the next (pose interpolation).
    double fixedAccumulator() const { return fixedAccumulator_; }
    size_t objectCount() const;

    // Called by the engine's own types; game code does not need these.
    void RegisterComponent(Component& component);
    void MoveToScene(GameObject& object, Scene& target);
    void ActivateNewObject(GameObject& object);
    bool constructing() const { return constructingDepth_ > 0; }
    void BeginConstruction() { ++constructingDepth_; }
    void EndConstruction(GameObject* root);

private:
    static bool Live(const Component& c);
    void RunInputMapping();
    template <class T> static bool IsA(const Component* c) { return dynamic_cast<const T*>(c) != nullptr; }
    // The components of one type (or with one base), in creation order, kept up to date from
    // the first search for that type on: the renderer, audio and interface look for their
    // kinds every frame, and a world of fields holds a great many components of other kinds.
    struct TypeMembers {
        bool (*matches)(const Component*) = nullptr;
        std::vector<Component*> members;
    };
    const std::vector<Component*>& MembersOf(std::type_index type, bool (*matches)(const Component*)) const;
    void RunFixedSteps();
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void FlushDestroyed();
    void MarkDestroy(GameObject& object);
    void DestroyNow(GameObject& object);
    void RemoveFromScenes(const std::vector<GameObject*>& roots);

    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    Scene* persistentScene_ = nullptr;
    std::vector<Component*> components_;  // creation order; compacted after destruction
    // Those the frame passes visit, each in creation order: components that have not
    // started yet, the input mappers, and those with a FixedUpdate, Update or LateUpdate of
    // their own.
    std::vector<Component*> starting_;
    std::vector<InputMapper*> inputMappers_;
    std::vector<Component*> fixedUpdaters_;
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    mutable std::unordered_map<std::type_index, TypeMembers> byType_;
    void ForgetDestroyedComponents();
    std::vector<GameObject*> pendingObjects_;
    std::vector<Component*> pendingComponents_;
    bool hasPendingDestroy_ = false;
    std::vector<std::unique_ptr<WorldSystem>> systems_;
    std::unique_ptr<SceneManager> sceneManager_;
    TaskScheduler tasks_;
    PrefsStore* prefs_ = nullptr;
    double fixedAccumulator_ = 0.0;
    int constructingDepth_ = 0;
    World* previousWorld_ = nullptr;
};

// Free functions in the spirit of the engine API.
GameObject* Find(const std::string& name);
void Destroy(GameObject* object);
void Destroy(Component* component);

}  // namespace furrow
