#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/async_operation.h"

namespace furrow {

class World;
class Scene;

enum class LoadSceneMode { Single, Additive };

// Loads scenes from content by name ("Gameplay", "Maps/Map0"), at once or over later frames.
// A single load replaces every loaded scene (but the one kept across loads); an additive
// load adds to them. Loading a scene that is already loaded adds a second copy.
class SceneManager {
public:
    explicit SceneManager(World& world) : world_(world) {}

    // Throws ContentError when the scene's content is missing or bad.
    Scene& LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Completes on a later frame; a content error ends the operation with its error text set.
    AsyncOperation LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    Scene* GetSceneByName(const std::string& name) const;
    void UnloadScene(const std::string& name);
    // Forgets cached content no loaded scene needs now.
    void UnloadUnusedAssets();

    // Called by the world once per frame, before tasks resume.
    void Update();

private:
    struct Pending {
        std::string name;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperationState> state;
        int64_t requestedFrame;
    };
    World& world_;
    std::vector<Pending> pending_;
};

}  // namespace furrow
