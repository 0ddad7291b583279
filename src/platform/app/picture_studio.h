#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace furrow {

class Camera;
class GameObject;
class RenderSystem;
class World;

// The shop's pictures, drawn by the game's own renderer (--render-pictures): each machine
// alone on a pale floor before a plain backdrop, settled on its wheels or its stand, seen
// three-quarter from the front right in a steady light and framed to fill the picture.
class PictureStudio {
public:
    PictureStudio(World& world, RenderSystem& render);
    // Draws the prefab "Vehicles/<name>" into folder/<name>.png for every name. Returns what
    // went wrong, one line a machine; empty when every picture was written.
    std::vector<std::string> RenderAll(const std::vector<std::string>& names, const std::filesystem::path& folder);

    // Where the camera stands to frame a box of that centre and size seen from `direction`
    // (a unit vector from the machine towards the camera) with a vertical field of view.
    static glm::vec3 FramingPosition(const glm::vec3& centre, const glm::vec3& size, const glm::vec3& direction,
                                     float fieldOfViewDegrees, float aspect);

private:
    void SetTheStage();
    void Settle(float seconds);
    // The box round everything the machine draws.
    static bool DrawnBounds(const GameObject& machine, glm::vec3& low, glm::vec3& high);
    std::string RenderOne(const std::string& name, const std::filesystem::path& file);

    World& world_;
    RenderSystem& render_;
    Camera* camera_ = nullptr;
};

}  // namespace furrow
