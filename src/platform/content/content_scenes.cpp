/*
 * Connects the scene layer to content files and the component registry. One ContentScenes object
 * is handed to SceneContent during static initialisation, before main runs in a program that links
 * this code statically.
 */
#include "platform/content/content_scenes.h"

#include "platform/content/component_registry.h"
#include "platform/content/content_error.h"
#include "platform/content/prefab.h"
#include "platform/content/resources.h"

namespace furrow {

SceneContent::SceneBuilder ContentScenes::ReadScene(const std::string& name) {
    std::shared_ptr<const Prefab> content = Resources::LoadScene(name);
    if (!content->isScene()) throw ContentError(content->file(), "", "expected a scene (an object with \"objects\")");
    // The file is loaded and checked before this returns; the builder shares ownership of the
    // prefab, so it can run later.
    return [content](World& world, Scene& scene) { content->InstantiateScene(world, scene); };
}

void ContentScenes::UnloadUnused() { Resources::UnloadUnused(); }

std::string ContentScenes::TypeName(const Component& component) const {
    return ComponentRegistry::Instance().NameOf(component);
}

GameObject* ContentScenes::CloneTree(World& world, GameObject& original, Transform* parent) {
    return ComponentRegistry::Instance().CloneTree(world, original, parent);
}

namespace {
// Every program that links the content layer builds its scenes from it.
[[maybe_unused]] const bool g_provided = [] {
    // Static because Provide receives its address, which must stay valid after the lambda returns.
    static ContentScenes scenes;
    SceneContent::Provide(&scenes);
    return true;
}();
}  // namespace

}  // namespace furrow
