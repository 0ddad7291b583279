#pragma once
#include <memory>
#include <optional>

#include <glm/glm.hpp>

#include "platform/app/state_contributor.h"
#include "platform/content/field_table.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/render_texture.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/ui/texture_widget.h"

namespace furrow {

// The map in the corner of the driving screen: the world seen from straight above by its own
// camera, north up, with the player's vehicle marker, the route to the navigation target and
// one marker per field. Its marks live high above the world on a layer of their own
// (kLayer), which only the minimap camera draws: the destination at kDestinationHeight, the
// route at kRouteHeight, the vehicles' map icons at 1005 and the field markers at 1000.
//
// The map keeps itself over the marker source `gps_truck`, which the driving display moves
// with the driven vehicle; its camera takes the pose of the zoom point in use (one of its
// children), and each zoom level has its own view size. The marks grow with the view so
// they keep their size on screen.
//   { "type": "Minimap", "gps_truck": "@gps_truck", "minimap_camera": "@MinimapCamera",
//     "cam_zoom_point_0": "@Minimap/Zoom0", "cam_zoom_point_1": "@Minimap/Zoom1",
//     "view_size_0": 100, "view_size_1": 220, "destination_point": "@MinimapDestination",
//     "line_renderer": "@MinimapRoute", "minimap_image": "@HUD/.../Image", "image_size": 256 }
class Minimap : public Component, public StateContributor {
public:
    // ---- content ----
    Ref<GameObject> destination_point;  // the destination marker; active while a target is set
    Ref<LineRenderer> line_renderer;    // the route, from the vehicle to the target
    Ref<Transform> gps_truck;           // where the vehicle marker goes, and how it turns
    Ref<GameObject> gps_player2;        // the vehicle marker; looked up by kMarkerName while unset
    Ref<Camera> minimap_camera;
    Ref<Transform> cam_zoom_point_0, cam_zoom_point_1;
    float view_size_0 = 100.0f;         // half the height of the view at each zoom, metres
    float view_size_1 = 220.0f;
    Ref<TextureWidget> minimap_image;   // the HUD's picture of the map
    int image_size = 256;               // pixels on a side of the camera's picture

    // ---- state ----
    int zoom = 0;                       // 0 or 1
    glm::vec3 player_pos{0.0f};         // the route's start, as drawn last

    static constexpr float kDestinationHeight = 1010.0f;
    static constexpr float kRouteHeight = 1003.0f;
    static constexpr int kLayer = 30;
    static constexpr const char* kMarkerName = "gps_player2";

    static void Describe(FieldTable<Minimap>& t);
    // The minimap of the running game, or null.
    static Minimap* Find();

    // The navigation target: the marker goes there (on the minimap's band) at once, the
    // route shows from the next frame.
    void NewDestination(const glm::vec3& target);
    // No navigation target any more.
    void DestroyLine();
    void ChangeZoom();
    // While held (the pause menu's map page is open) the camera shows the far view whatever
    // the player's zoom; letting go brings the player's zoom back.
    void HoldFarView(bool on);

    std::optional<glm::vec3> destination() const;
    // The zoom point the camera takes at the current zoom.
    Transform* CameraPlacement() const;
    float viewSize() const { return farShown() ? view_size_1 : view_size_0; }
    bool farShown() const { return zoom == 1 || farHeld_; }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void WriteState(DumpValue& game) const override;

private:
    void MoveVehicleMarker();
    void DrawRoute();
    void FollowVehicle();
    void FitMarksToView();

    std::shared_ptr<RenderTexture> image_;
    bool farHeld_ = false;
    float routeWidth_ = 0.0f;                 // the route's width at zoom 0
    glm::vec3 markerScale_{1.0f}, destinationScale_{1.0f};
};

}  // namespace furrow
