#pragma once
#include "platform/scene/scene_content.h"

namespace furrow {

// The scenes and object types of the game's content, for the scene layer: scene files read
// through Resources, component types from the registry. Provided when the program starts.
class ContentScenes : public SceneContent {
public:
    SceneBuilder ReadScene(const std::string& name) override;
    void UnloadUnused() override;
    std::string TypeName(const Component& component) const override;
    GameObject* CloneTree(World& world, GameObject& original, Transform* parent) override;
};

}  // namespace furrow
