/*
 * Recycles prefab instances through a live and a free list for each prefab name. Take moves an
 * instance from free to live, or instantiates one when free is empty; Give deactivates it and
 * moves it back. An instance can be destroyed from outside while a list still refers to it, so
 * Take, Live and FreeCount pass over dead or dying entries.
 */
#include "platform/pool/object_pool.h"

#include <algorithm>

#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "platform/scene/world.h"

namespace furrow {

ObjectPool& ObjectPool::Of(World& world) {
    if (auto* pool = world.GetSystem<ObjectPool>()) return *pool;
    return *world.AddSystem(std::make_unique<ObjectPool>(world));
}

void ObjectPool::Prune(std::vector<Ref<GameObject>>& list) {
    std::erase_if(list, [](const Ref<GameObject>& r) { return !r || r->destroyPending(); });
}

GameObject* ObjectPool::Take(const std::string& prefab, const glm::vec3& position, const glm::quat& rotation,
                             Transform* parent) {
    Pool& pool = pools_[prefab];
    Prune(pool.free);
    GameObject* instance = nullptr;
    if (!pool.free.empty()) {
        // The last one given back is reused first. It is placed before SetActive, so activation
        // happens at the new parent and pose.
        instance = pool.free.back().get();
        pool.free.pop_back();
        if (parent != instance->transform().parent()) instance->transform().SetParent(parent, false);
        instance->transform().SetPosition(position);
        instance->transform().SetRotation(rotation);
        instance->SetActive(true);
    } else {
        instance = Resources::Load(prefab)->Instantiate(world_, position, rotation, parent);
    }
    pool.live.emplace_back(instance);
    return instance;
}

void ObjectPool::Give(GameObject* instance) {
    if (!instance) return;
    for (auto& [name, pool] : pools_) {
        auto it = std::find_if(pool.live.begin(), pool.live.end(), [&](const Ref<GameObject>& r) { return r.get() == instance; });
        if (it == pool.live.end()) continue;
        pool.live.erase(it);
        instance->SetActive(false);
        pool.free.emplace_back(instance);
        return;
    }
    // Also reached by a second Give of the same instance, which by then is in no live list; Prune
    // later drops it from the free list.
    world_.Destroy(instance);
}

std::vector<GameObject*> ObjectPool::Live(const std::string& prefab) const {
    std::vector<GameObject*> live;
    auto it = pools_.find(prefab);
    if (it == pools_.end()) return live;
    for (const auto& r : it->second.live) {
        if (r && !r->destroyPending()) live.push_back(r.get());
    }
    return live;
}

size_t ObjectPool::FreeCount(const std::string& prefab) const {
    auto it = pools_.find(prefab);
    if (it == pools_.end()) return 0;
    return static_cast<size_t>(std::count_if(it->second.free.begin(), it->second.free.end(),
                                             [](const Ref<GameObject>& r) { return r && !r->destroyPending(); }));
}

}  // namespace furrow
