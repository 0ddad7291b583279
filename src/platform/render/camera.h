#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/content/field_table.h"
#include "platform/scene/component.h"

namespace furrow {

class RenderTexture;

// A view of the world. Content fields:
//   { "type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.3, "farClipPlane": 1000,
//     "orthographic": false, "orthographicSize": 5, "depth": 0, "cullingMask": -1,
//     "layerCullDistances": [0, 0, ... up to 32 numbers; 0 = the far clip plane],
//     "layerFadeDistances": [0, 0, ... up to 32 numbers; 0 = no fade],
//     "clearSky": true, "isMain": true, "fog": true, "daylight": false }
// An object on layer L farther than layerCullDistances[L] from the camera is not drawn.
// With layerFadeDistances[L] > 0 its layer does not end at one stroke: over that many metres
// before the cull distance its pixels thin out, the farther the fewer, and an object is kept
// while any of it is nearer than the cull distance (a merged clump of trees does not vanish
// whole when its middle passes the line).
class Camera : public Component {
public:
    static constexpr int kLayerCount = 32;

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in metres
    float depth = 0.0f;             // lower depths draw first
    int cullingMask = -1;           // bit L set: layer L is drawn
    std::vector<float> layerCullDistances = std::vector<float>(kLayerCount, 0.0f);
    std::vector<float> layerFadeDistances = std::vector<float>(kLayerCount, 0.0f);
    bool clearSky = true;           // false: draw over what is there (depth cleared)
    bool isMain = false;            // the player's view; else the first screen camera
    bool fog = true;                // false: the scene's fog stays out of this view (a map from high above)
    bool daylight = false;          // lit by a high sun whatever the hour (a map that reads at night)
    // A camera drawing into a texture redraws it only every drawEvery-th frame, keeping its
    // last image between: a map seen from high above barely changes from one frame to the
    // next, and redrawing it costs as much as a fifth of the player's view. Set from code.
    int drawEvery = 1;
    // For the renderer: a texture camera whose lens changed (a zoom) redraws at once.
    bool LensChangedSinceImage() const { return imageLens_ != Lens(); }
    void NoteImageDrawn() { imageLens_ = Lens(); }
    // Draw into this texture instead of the screen (mirrors, minimap); set from code.
    std::shared_ptr<RenderTexture> targetTexture;

    static void Describe(FieldTable<Camera>& t);

    // The main camera: enabled, drawing to the screen, marked isMain, else the first such.
    static Camera* main();

    float CullDistanceForLayer(int layer) const;
    // Metres before the cull distance over which the layer fades out (0: it ends at once).
    float FadeDistanceForLayer(int layer) const;
    glm::mat4 ViewMatrix() const;
    // OpenGL clip space (the render backend's concern), for the given width/height ratio.
    glm::mat4 ProjectionMatrix(float aspect) const;
    // Pixel coordinates y down; z = distance in front of the camera (negative behind).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world, int screenWidth, int screenHeight) const;

    void Awake() override;

private:
    glm::vec3 Lens() const { return {orthographic ? 1.0f : 0.0f, orthographicSize, fieldOfView}; }
    glm::vec3 imageLens_{-1.0f};
};

}  // namespace furrow
