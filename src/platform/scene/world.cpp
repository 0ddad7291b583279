/*
 * Holds the scenes that own the objects and components, and drives those components through each
 * frame. RegisterComponent files a component into lists of raw pointers, and the passes called by
 * Step walk those lists instead of the object trees. Both ends of a life run in stages:
 * CreateGameObject builds and registers, ActivateNewObject later calls Awake and OnEnable; Destroy
 * only flags and queues, and FlushDestroyed later runs the callbacks and frees the memory.
 * Pointers must leave the lists before that memory goes, because the lists own nothing.
 */
#include "platform/scene/world.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "platform/prefs/prefs_store.h"
#include "platform/scene/input_mapper.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_content.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/time.h"

namespace furrow {

namespace {
// Set by the constructor and again by each Step; the destructor puts the previous world back.
World* g_current = nullptr;
// With a fixed step of 0.02 s, for example, 16 steps cover 0.32 s of game time; RunFixedSteps
// drops the backlog beyond the cap.
constexpr int kMaxFixedStepsPerFrame = 16;
}  // namespace

World* World::Current() { return g_current; }

World::World() : sceneManager_(std::make_unique<SceneManager>(*this)) {
    // Remembered so that the destructor can hand control back to a world that was current before
    // this one.
    previousWorld_ = g_current;
    g_current = this;
    Time::Reset();
    // activeScene() and CreateGameObject dereference activeScene_ without a check, so one scene
    // must exist from the start.
    activeScene_ = &CreateScene("Untitled");
}

World::~World() {
    tasks_.ClearAll();
    // Last added first: a system may use one added before it (the renderer draws into the window).
    while (!systems_.empty()) systems_.pop_back();
    // These lists point at components owned by the scenes' objects, so they are emptied before
    // scenes_ frees those objects.
    components_.clear();
    starting_.clear();
    inputMappers_.clear();
    fixedUpdaters_.clear();
    updaters_.clear();
    lateUpdaters_.clear();
    byType_.clear();
    scenes_.clear();
    if (g_current == this) g_current = previousWorld_;
}

// Turns false as soon as Destroy flags the component, although its memory stays until the flush.
// It does not look at enabled_ or started_; the frame passes test those themselves.
bool World::Live(const Component& c) {
    return !c.destroyPending_ && c.gameObject_ && c.gameObject_->activeInHierarchy();
}

// Counts inactive objects too, and those awaiting destruction, which stay in objects_ until
// RemoveFromScenes takes them out.
size_t World::objectCount() const {
    size_t n = 0;
    for (const auto& s : scenes_) n += s->objects_.size();
    return n;
}

// ---------------------------------------------------------------- scenes

Scene& World::CreateScene(const std::string& name) {
    scenes_.push_back(std::make_unique<Scene>(*this, name));
    // Each scene is a separate heap allocation, so this reference and pointers such as
    // activeScene_ survive the growth of scenes_.
    return *scenes_.back();
}

// If several loaded scenes share the name, the one created first is returned; null if there is
// none.
Scene* World::GetScene(const std::string& name) const {
    for (const auto& s : scenes_) {
        if (s->name() == name && s->loaded_) return s.get();
    }
    return nullptr;
}

std::vector<Scene*> World::loadedScenes() const {
    std::vector<Scene*> list;
    for (const auto& s : scenes_) {
        if (s->loaded_ && s.get() != persistentScene_) list.push_back(s.get());
    }
    return list;
}

Scene& World::activeScene() const { return *activeScene_; }
void World::SetActiveScene(Scene& scene) { activeScene_ = &scene; }

// Clearing loaded_ hides the scene from GetScene, Find and the tag searches at once, while its
// objects live on until FlushDestroyed. That flush also removes the scene itself once it is empty
// and no longer active.
void World::UnloadScene(Scene& scene) {
    scene.loaded_ = false;
    for (GameObject* root : scene.GetRootGameObjects()) Destroy(root);
    if (activeScene_ == &scene) {
        activeScene_ = nullptr;
        for (const auto& s : scenes_) {
            // The persistent scene is passed over as a replacement, or objects created later
            // without a parent or scene would land in it and outlive scene loads.
            if (s->loaded_ && s.get() != persistentScene_) {
                activeScene_ = s.get();
                break;
            }
        }
        if (!activeScene_) activeScene_ = &CreateScene("Untitled");
    }
    // Needed for a scene without roots: no Destroy call sets the flag then, and FlushDestroyed
    // would return before dropping the empty scene.
    hasPendingDestroy_ = true;
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    if (!persistentScene_) persistentScene_ = &CreateScene("DontDestroyOnLoad");
    // Works on the topmost ancestor, so passing a child keeps its whole tree.
    GameObject* root = object->transform().root()->gameObject();
    if (root->scene_ != persistentScene_) MoveToScene(*root, *persistentScene_);
}

// Transfers ownership of the object and then of its descendants, one by one. Parent links stay as
// they are, so only an object without a parent has an entry in the scenes' root lists to move.
void World::MoveToScene(GameObject& object, Scene& target) {
    Scene* source = object.scene_;
    if (!source || source == &target) return;
    auto& list = source->objects_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &object; });
    if (it == list.end()) return;
    const bool wasRoot = object.transform().parent() == nullptr;
    if (wasRoot) std::erase(source->roots_, &object.transform());
    // Only the owning pointer moves; the object keeps its address, so raw pointers to it remain
    // valid. The emptied slot is then erased, which keeps the rest in creation order.
    target.objects_.push_back(std::move(*it));
    list.erase(it);
    object.scene_ = &target;
    if (wasRoot) target.roots_.push_back(&object.transform());
    for (Transform* child : object.transform().children()) MoveToScene(*child->gameObject(), target);
}

// ---------------------------------------------------------------- objects

GameObject* World::CreateGameObject(const std::string& name, Transform* parent, Scene* scene) {
    // A parent decides the scene even when another one is passed, so a child starts out in its
    // parent's scene; the active scene is the last resort.
    Scene& target = parent ? *parent->gameObject()->scene() : (scene ? *scene : *activeScene_);
    auto object = std::make_unique<GameObject>(name);
    GameObject* raw = object.get();
    raw->scene_ = &target;
    target.objects_.push_back(std::move(object));
    RegisterComponent(*raw->transform_);
    // Marked as awoken by hand so that ActivateNewObject skips the Transform.
    raw->transform_->awoken_ = true;
    if (parent) {
        raw->transform_->parent_ = parent;
        parent->children_.push_back(raw->transform_);
    } else {
        target.roots_.push_back(raw->transform_);
    }
    // An object made under an inactive parent starts inactive, and ActivateNewObject then holds
    // back its Awake.
    raw->activeInHierarchy_ = raw->activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy());
    return raw;
}

// Needs a fully constructed component with hooks_ already set: the casts here test the dynamic
// type, which inside a base class constructor is still the base.
void World::RegisterComponent(Component& component) {
    components_.push_back(&component);
    const uint8_t hooks = component.hooks_;
    auto* mapper = dynamic_cast<InputMapper*>(&component);
    if (mapper) inputMappers_.push_back(mapper);
    // Starting matters only to a component with some hook: it gates its first Update (or
    // its first input mapping).
    if (hooks || mapper) starting_.push_back(&component);
    if (hooks & Component::kFixedUpdate) fixedUpdaters_.push_back(&component);
    if (hooks & Component::kUpdate) updaters_.push_back(&component);
    if (hooks & Component::kLateUpdate) lateUpdaters_.push_back(&component);
    // Only types already searched for have an entry; MembersOf fills in the others on their first
    // search.
    for (auto& [type, kind] : byType_) {
        if (kind.matches(&component)) kind.members.push_back(&component);
    }
}

// The first search for a type scans all components and stores the result, even an empty one; later
// searches return the stored list. The reference is to the live list, so registering a matching
// component while looping over it can invalidate the iterators.
const std::vector<Component*>& World::MembersOf(std::type_index type, bool (*matches)(const Component*)) const {
    auto it = byType_.find(type);
    if (it != byType_.end()) return it->second.members;
    TypeMembers& kind = byType_[type];
    kind.matches = matches;
    for (Component* c : components_) {
        if (matches(c)) kind.members.push_back(c);
    }
    return kind.members;
}

// Reads destroyed_ through each pointer, so it must run after the callbacks have set the flag and
// before the components are freed.
void World::ForgetDestroyedComponents() {
    const auto destroyed = [](Component* c) { return c->destroyed_; };
    std::erase_if(components_, destroyed);
    std::erase_if(starting_, destroyed);
    std::erase_if(inputMappers_, [](InputMapper* m) { return m->destroyed_; });
    std::erase_if(fixedUpdaters_, destroyed);
    std::erase_if(updaters_, destroyed);
    std::erase_if(lateUpdaters_, destroyed);
    for (auto& [type, kind] : byType_) std::erase_if(kind.members, destroyed);
}

// Constructions can nest, and only the outermost end activates. At depth 2 the inner call lowers
// it to 1 and returns; the outer call reaches 0 and activates its own root. A null root still
// lowers the depth.
void World::EndConstruction(GameObject* root) {
    if (--constructingDepth_ > 0 || !root) return;
    ActivateNewObject(*root);
}

void World::ActivateNewObject(GameObject& object) {
    if (object.activeInHierarchy_) {
        // Indexed because Awake may add components to this object, which can reallocate the
        // vector; the new ones are reached in the same loop.
        for (size_t i = 0; i < object.components_.size(); ++i) {
            Component& c = *object.components_[i];
            if (c.destroyPending_ || c.awoken_) continue;
            // Set before the call, so a nested activation of this object does not run Awake a
            // second time.
            c.awoken_ = true;
            c.Awake();
            // Checked after Awake, which may have disabled the component or deactivated the
            // object. onEnableCalled_ later decides whether destruction owes it an OnDisable.
            if (c.enabled_ && !c.onEnableCalled_ && object.activeInHierarchy_) {
                c.onEnableCalled_ = true;
                c.OnEnable();
            }
        }
    }
    // Index loop: Awake may add children, which then get their turn too.
    const auto& children = object.transform().children();
    for (size_t i = 0; i < children.size(); ++i) ActivateNewObject(*children[i]->gameObject());
}

GameObject* World::Clone(GameObject& original, Transform* parent) {
    return SceneContent::Get().CloneTree(*this, original, parent);
}

void World::MarkDestroy(GameObject& object) {
    object.destroyPending_ = true;
    for (auto& c : object.components_) c->destroyPending_ = true;
    for (Transform* child : object.transform().children()) MarkDestroy(*child->gameObject());
}

// Flags the whole subtree but queues only its top. A later Destroy on the object or a descendant
// finds the flag set and does nothing.
void World::Destroy(GameObject* object) {
    if (!object || object->destroyPending_) return;
    MarkDestroy(*object);
    pendingObjects_.push_back(object);
    hasPendingDestroy_ = true;
}

void World::Destroy(Component* component) {
    if (!component || component->destroyPending_) return;
    if (component == component->gameObject_->transform_) {
        Log::Warning("a Transform cannot be destroyed on its own; destroy its object instead");
        return;
    }
    component->destroyPending_ = true;
    pendingComponents_.push_back(component);
    hasPendingDestroy_ = true;
}

// Runs the callbacks and frees the subtree before returning, so the caller's pointers into it are
// dangling afterwards.
void World::DestroyImmediate(GameObject* object) {
    if (!object) return;
    if (!object->destroyPending_) MarkDestroy(*object);
    DestroyNow(*object);
    ForgetDestroyedComponents();
    RemoveFromScenes({object});
}

// Runs the closing callbacks, parent before children, and frees nothing. OnDisable is owed only
// after OnEnable, and OnDestroy only after Awake. Components already marked destroyed_ are
// skipped, so a child that was queued before its parent gets its callbacks once.
void World::DestroyNow(GameObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.destroyed_) continue;
        if (c.onEnableCalled_) {
            c.onEnableCalled_ = false;
            c.OnDisable();
        }
        if (c.awoken_) c.OnDestroy();
        tasks_.StopOwnedBy(&c);
        c.destroyed_ = true;
    }
    // Copied because the recursion runs OnDestroy callbacks, which may change the child list.
    const std::vector<Transform*> children = object.transform().children();
    for (Transform* child : children) DestroyNow(*child->gameObject());
}

namespace {
// The objects of a subtree, each after its children: the order they are freed in.
void ChildrenFirst(GameObject& object, std::vector<GameObject*>& order) {
    for (Transform* child : object.transform().children()) ChildrenFirst(*child->gameObject(), order);
    order.push_back(&object);
}
}  // namespace

void World::RemoveFromScenes(const std::vector<GameObject*>& roots) {
    // Each destroyed subtree leaves what stays once; then every scene drops its destroyed
    // objects in one pass. Removing them one by one costs a search of the scene each, which
    // for a field's thousands of plants is a visible stall.
    for (GameObject* root : roots) root->transform().DetachFromParent();
    std::vector<GameObject*> order;
    for (GameObject* root : roots) ChildrenFirst(*root, order);
    const std::unordered_set<GameObject*> doomed(order.begin(), order.end());
    std::vector<Scene*> scenes;
    for (GameObject* o : order) {
        if (o->scene_ && std::find(scenes.begin(), scenes.end(), o->scene_) == scenes.end()) scenes.push_back(o->scene_);
    }
    // Takes over ownership so that the objects can be freed in the computed order rather than in
    // scene order.
    std::vector<std::unique_ptr<GameObject>> owned;
    owned.reserve(order.size());
    for (Scene* scene : scenes) {
        auto& list = scene->objects_;
        // Compacts in place and keeps creation order. From A, B, C, D with B doomed, C moves to
        // slot 1 and D to slot 2, and the emptied slot 3 is erased.
        auto kept = list.begin();
        for (auto& object : list) {
            if (doomed.count(object.get())) owned.push_back(std::move(object));
            else *kept++ = std::move(object);
        }
        list.erase(kept, list.end());
    }
    // Children first, each already cut loose, so no object outlives the parent it points at.
    std::unordered_map<GameObject*, std::unique_ptr<GameObject>*> byObject;
    // Holds addresses of elements in owned, so owned must not grow from here on.
    for (auto& o : owned) byObject[o.get()] = &o;
    for (GameObject* o : order) {
        o->transform().parent_ = nullptr;
        o->transform().children_.clear();
        if (auto it = byObject.find(o); it != byObject.end()) it->second->reset();
    }
}

void World::FlushDestroyed() {
    if (!hasPendingDestroy_) return;
    // OnDestroy may destroy further objects; keep going until nothing is left.
    while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
        // The queues are taken over first, so anything a callback destroys lands in the emptied
        // members and is handled by the next round.
        auto objects = std::move(pendingObjects_);
        auto components = std::move(pendingComponents_);
        pendingObjects_.clear();
        pendingComponents_.clear();
        for (Component* c : components) {
            if (c->destroyed_) continue;
            if (c->onEnableCalled_) {
                c->onEnableCalled_ = false;
                c->OnDisable();
            }
            if (c->awoken_) c->OnDestroy();
            tasks_.StopOwnedBy(c);
            c->destroyed_ = true;
        }
        for (GameObject* o : objects) DestroyNow(*o);
        ForgetDestroyedComponents();
        // Frees the components through their objects, so this must come before RemoveFromScenes
        // frees those objects.
        for (Component* c : components) {
            auto& list = c->gameObject_->components_;
            std::erase_if(list, [c](const auto& p) { return p.get() == c; });
        }
        RemoveFromScenes(objects);
    }
    std::erase_if(scenes_, [this](const auto& s) {
        return !s->loaded_ && s->objects_.empty() && s.get() != activeScene_;
    });
    hasPendingDestroy_ = false;
}

GameObject* World::Find(const std::string& name) const {
    for (const auto& s : scenes_) {
        if (!s->loaded_) continue;
        for (const auto& o : s->objects_) {
            if (o->name() == name && o->activeInHierarchy() && !o->destroyPending_) return o.get();
        }
    }
    return nullptr;
}

GameObject* World::FindWithTag(const std::string& tag) const {
    // Collects all matches although only the first is used, so it costs a full scan of the loaded
    // scenes.
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> World::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> found;
    for (const auto& s : scenes_) {
        if (!s->loaded_) continue;
        for (const auto& o : s->objects_) {
            if (o->tag() == tag && o->activeInHierarchy() && !o->destroyPending_) found.push_back(o.get());
        }
    }
    return found;
}

// ---------------------------------------------------------------- the frame

void World::Step(float unscaledDeltaTime) {
    g_current = this;
    ++Time::frameCount;
    Time::unscaledDeltaTime = unscaledDeltaTime;
    Time::realtimeSinceStartup += unscaledDeltaTime;
    // The cap applies before the scale: a 0.5 s frame with a maximum of 0.1 and a scale of 2 gives
    // 0.2. The unscaled values above stay uncapped.
    Time::deltaTime = std::min(unscaledDeltaTime, Time::maximumDeltaTime) * Time::timeScale;
    Time::time += Time::deltaTime;

    for (auto& s : systems_) s->PollInput();
    // Runs before input mapping because a mapper must have started before MapInput is called on
    // it.
    RunStarts();
    RunInputMapping();
    RunFixedSteps();
    // Second pass: components created during the fixed steps can start in time for this frame's
    // Update.
    RunStarts();
    RunUpdates();
    sceneManager_->Update();
    tasks_.ResumeReady();
    RunLateUpdates();
    // Comes after the last component pass and before drawing, so objects destroyed during the
    // frame are gone when the systems render.
    FlushDestroyed();
    for (auto& s : systems_) s->LateFrame();
    for (auto& s : systems_) s->Render();
    for (auto& s : systems_) s->EndFrame();
    if (prefs_) prefs_->Commit();
}

void World::RunStarts() {
    // Components made by a Start wait for the next pass, as they always have.
    const size_t count = starting_.size();
    bool anyStarted = false;
    // The second test covers a list that shrinks during the loop, as when a Start calls
    // DestroyImmediate.
    for (size_t i = 0; i < count && i < starting_.size(); ++i) {
        Component* c = starting_[i];
        // A component that is disabled or inactive stays in starting_ and is tried again on each
        // pass.
        if (c->started_ || !c->enabled_ || !c->awoken_ || !Live(*c)) continue;
        c->started_ = true;
        anyStarted = true;
        if (c->hooks_ & Component::kStart) c->Start();
    }
    if (anyStarted) std::erase_if(starting_, [](Component* c) { return c->started_; });
}

// What the player did this frame reaches this frame's fixed steps.
void World::RunInputMapping() {
    const size_t count = inputMappers_.size();
    for (size_t i = 0; i < count; ++i) {
        InputMapper* m = inputMappers_[i];
        if (m->started_ && m->enabled_ && Live(*m)) m->MapInput();
    }
}

void World::RunFixedSteps() {
    fixedAccumulator_ += Time::deltaTime;
    int steps = 0;
    const float frameDelta = Time::deltaTime;
    // The small tolerance lets a sum that rounding left just short of a full step still count.
    // With a step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over to the next frame.
    while (Time::fixedDeltaTime > 0.0f && fixedAccumulator_ + 1e-7 >= Time::fixedDeltaTime) {
        if (++steps > kMaxFixedStepsPerFrame) {
            // Discarding the backlog keeps one slow frame from making the following ones slow too.
            fixedAccumulator_ = 0.0;
            break;
        }
        fixedAccumulator_ -= Time::fixedDeltaTime;
        Time::fixedTime += Time::fixedDeltaTime;
        Time::inFixedTimeStep = true;
        // Code run by FixedUpdate or the physics step reads the fixed length from deltaTime; the
        // frame's own value returns after each step.
        Time::deltaTime = Time::fixedDeltaTime;
        const size_t count = fixedUpdaters_.size();
        for (size_t i = 0; i < count && i < fixedUpdaters_.size(); ++i) {
            Component* c = fixedUpdaters_[i];
            if (c->started_ && c->enabled_ && Live(*c)) c->FixedUpdate();
        }
        for (auto& s : systems_) s->PhysicsStep(Time::fixedDeltaTime);
        Time::inFixedTimeStep = false;
        Time::deltaTime = frameDelta;
    }
}

void World::RunUpdates() {
    // Components created during this pass get their Start and first Update next frame.
    const size_t count = updaters_.size();
    for (size_t i = 0; i < count && i < updaters_.size(); ++i) {
        Component* c = updaters_[i];
        if (c->started_ && c->enabled_ && Live(*c)) c->Update();
    }
}

void World::RunLateUpdates() {
    const size_t count = lateUpdaters_.size();
    for (size_t i = 0; i < count && i < lateUpdaters_.size(); ++i) {
        Component* c = lateUpdaters_[i];
        if (c->started_ && c->enabled_ && Live(*c)) c->LateUpdate();
    }
}

// Finds nothing when no world exists; the two Destroy functions below likewise do nothing then.
GameObject* Find(const std::string& name) {
    World* world = World::Current();
    return world ? world->Find(name) : nullptr;
}

void Destroy(GameObject* object) {
    if (World* world = World::Current()) world->Destroy(object);
}

void Destroy(Component* component) {
    if (World* world = World::Current()) world->Destroy(component);
}

}  // namespace furrow
