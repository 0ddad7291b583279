/*
 * Loads scenes by name, either at once or through a queue that Update works off. A queued request
 * ends in the same LoadScene as a direct one, but its exception becomes error text on the state
 * shared with the caller's AsyncOperation.
 */
#include "platform/scene/scene_manager.h"

#include "platform/scene/log.h"
#include "platform/scene/scene_content.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"

namespace furrow {

Scene& SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    // Read first: if this throws, no scene has been created or unloaded yet.
    const SceneContent::SceneBuilder build = SceneContent::Get().ReadScene(name);
    Scene& scene = world_.CreateScene(name);
    if (mode == LoadSceneMode::Single) {
        world_.SetActiveScene(scene);
        for (Scene* other : world_.loadedScenes()) {
            if (other != &scene) world_.UnloadScene(*other);
        }
    }
    try {
        build(world_, scene);
    } catch (...) {
        world_.UnloadScene(scene);
        throw;
    }
    return scene;
}

AsyncOperation SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    AsyncOperation operation;
    pending_.push_back({name, mode, operation.state(), Time::frameCount});
    return operation;
}

Scene* SceneManager::GetSceneByName(const std::string& name) const { return world_.GetScene(name); }

void SceneManager::UnloadScene(const std::string& name) {
    if (Scene* scene = world_.GetScene(name)) world_.UnloadScene(*scene);
}

void SceneManager::UnloadUnusedAssets() { SceneContent::Get().UnloadUnused(); }

void SceneManager::Update() {
    // One load per frame, each on a frame after the one that asked for it.
    for (size_t i = 0; i < pending_.size(); ++i) {
        Pending& p = pending_[i];
        // A request made in frame 10 is first eligible in frame 11.
        if (p.requestedFrame >= Time::frameCount) continue;
        // Taken out of the queue before loading, because building the scene may queue further
        // loads and reallocate pending_, leaving p dangling.
        Pending job = std::move(p);
        pending_.erase(pending_.begin() + static_cast<long>(i));
        try {
            LoadScene(job.name, job.mode);
        } catch (const std::exception& e) {
            job.state->error = e.what();
            Log::Error("scene '" + job.name + "' could not be loaded: " + e.what());
        }
        job.state->progress = 1.0f;
        // Set after a failure too, so a task waiting on isDone still resumes.
        job.state->isDone = true;
        return;
    }
    for (Pending& p : pending_) p.state->progress = 0.5f;
}

}  // namespace furrow
