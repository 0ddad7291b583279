/*
 * Draws an overhead map of the driven vehicle into a texture on the HUD, with a route to the
 * current target. Awake records the marks' authored sizes, Start connects the camera to the
 * picture, and LateUpdate then places the vehicle marker, the route and the camera each frame. The
 * destination marker's active flag doubles as the record of whether a target is set. Zoom and the
 * held far view meet in farShown(), which picks both the view size and the camera's zoom point.
 */
#include "frontend/minimap.h"

#include "platform/content/component_registry.h"
#include "platform/scene/world.h"

namespace furrow {

// The strings are the keys that content uses, so renaming one breaks existing scenes. The zoom and
// player_pos are running state and are not bound here.
void Minimap::Describe(FieldTable<Minimap>& t) {
    t.Field("destination_point", &Minimap::destination_point)
        .Field("line_renderer", &Minimap::line_renderer)
        .Field("gps_truck", &Minimap::gps_truck)
        .Field("gps_player2", &Minimap::gps_player2)
        .Field("minimap_camera", &Minimap::minimap_camera)
        .Field("cam_zoom_point_0", &Minimap::cam_zoom_point_0)
        .Field("cam_zoom_point_1", &Minimap::cam_zoom_point_1)
        .Field("view_size_0", &Minimap::view_size_0)
        .Field("view_size_1", &Minimap::view_size_1)
        .Field("minimap_image", &Minimap::minimap_image)
        .Field("image_size", &Minimap::image_size);
}

Minimap* Minimap::Find() {
    World* world = World::Current();
    return world ? world->FindObjectOfType<Minimap>() : nullptr;
}

// The authored width and scale must be read before FitMarksToView first writes scaled values over
// them; run earlier, it would set the route's width to 0.
void Minimap::Awake() {
    if (LineRenderer* line = line_renderer.get()) routeWidth_ = line->width;
    if (GameObject* marker = destination_point.get()) destinationScale_ = marker->transform().localScale();
    DestroyLine();
}

void Minimap::Start() {
    Camera* camera = minimap_camera.get();
    // Without a camera no texture is made and the marks keep their authored sizes for now.
    if (!camera) return;
    image_ = std::make_shared<RenderTexture>(image_size, image_size);
    camera->targetTexture = image_;
    if (TextureWidget* image = minimap_image.get()) image->SetRenderTexture(image_);
    FitMarksToView();
}

// ---------------------------------------------------------------- the navigation target

void Minimap::NewDestination(const glm::vec3& target) {
    GameObject* marker = destination_point.get();
    if (!marker) return;
    marker->SetActive(true);
    // The target's own height is dropped: (40, 3, -15) puts the marker at (40, 1010, -15).
    marker->transform().SetPosition(glm::vec3(target.x, kDestinationHeight, target.z));
    // Under the marks, over the ground.
    if (LineRenderer* line = line_renderer.get()) line->sortingOrder = -1;
}

// Deactivating the marker is what clears the target, since destination() reads that flag. The line
// is switched off here too, so it does not linger until the next DrawRoute.
void Minimap::DestroyLine() {
    if (GameObject* marker = destination_point.get()) marker->SetActive(false);
    if (LineRenderer* line = line_renderer.get()) line->SetEnabled(false);
}

std::optional<glm::vec3> Minimap::destination() const {
    const GameObject* marker = destination_point.get();
    if (!marker || !marker->activeSelf()) return std::nullopt;
    // This is the marker's position, so y is kDestinationHeight after NewDestination and not the
    // height the caller passed.
    return marker->transform().position();
}

// ---------------------------------------------------------------- zoom

void Minimap::ChangeZoom() {
    if (zoom == 1) {
        zoom = 0;
    } else if (zoom == 0) {
        zoom = 1;
    } else {
        // Any zoom other than 0 or 1 is left as it is.
        return;
    }
    // While the far view is held, the switch changes only the stored zoom; the view stays far and
    // the new choice shows on release.
    FitMarksToView();
}

void Minimap::HoldFarView(bool on) {
    // Holding is a flag, not a count: one release ends it however many times it was set.
    if (on == farHeld_) return;
    farHeld_ = on;
    FitMarksToView();
    FollowVehicle();
}

Transform* Minimap::CameraPlacement() const { return (farShown() ? cam_zoom_point_1 : cam_zoom_point_0).get(); }

// The vehicle marker, the destination and the route keep their size on screen at either zoom.
void Minimap::FitMarksToView() {
    // The default sizes 100 and 220 give 2.2 in the far view, so a route 4 wide is drawn 8.8 wide.
    // Scaling starts from the stored base sizes each time, so repeated calls do not add up. A
    // view_size_0 of zero or less gives 1 and avoids the division.
    const float grow = view_size_0 > 0.0f ? viewSize() / view_size_0 : 1.0f;
    if (Camera* camera = minimap_camera.get()) camera->orthographicSize = viewSize();
    if (GameObject* marker = gps_player2.get()) marker->transform().SetLocalScale(markerScale_ * grow);
    if (GameObject* target = destination_point.get()) target->transform().SetLocalScale(destinationScale_ * grow);
    if (LineRenderer* line = line_renderer.get()) line->width = routeWidth_ * grow;
}

// ---------------------------------------------------------------- after every frame

void Minimap::LateUpdate() {
    MoveVehicleMarker();
    DrawRoute();
    FollowVehicle();
}

void Minimap::MoveVehicleMarker() {
    const Transform* source = gps_truck.get();
    if (GameObject* marker = gps_player2.get()) {
        if (source) marker->transform().SetPositionAndRotation(source->position(), source->rotation());
        // Leaves even without a source, so the search by name below runs only while no marker is
        // set.
        return;
    }
    // Found this frame, placed from the next one on.
    World* world = World::Current();
    if (GameObject* found = world ? world->Find(kMarkerName) : nullptr) {
        gps_player2 = found;
        // Must be stored before FitMarksToView, which overwrites the marker's scale with a
        // multiple of this value.
        markerScale_ = found->transform().localScale();
        FitMarksToView();
    }
}

void Minimap::DrawRoute() {
    LineRenderer* line = line_renderer.get();
    if (!line) return;
    const std::optional<glm::vec3> target = destination();
    if (!target) {
        // Covers a marker that was deactivated by something other than DestroyLine.
        if (line->enabled()) line->SetEnabled(false);
        return;
    }
    if (!line->enabled()) line->SetEnabled(true);
    // Without a source the route keeps starting from the last known player_pos.
    if (const Transform* source = gps_truck.get()) {
        const glm::vec3 p = source->position();
        player_pos = glm::vec3(p.x, kRouteHeight, p.z);
    }
    line->SetPositions({player_pos, *target});
}

// The map stays over the vehicle marker; the camera copies its zoom point's pose.
void Minimap::FollowVehicle() {
    if (const Transform* source = gps_truck.get()) {
        const glm::vec3 p = source->position();
        transform().SetPosition(glm::vec3(p.x, 0.0f, p.z));
    }
    Camera* camera = minimap_camera.get();
    // Read after the map has moved: the zoom points are its children, so their world pose already
    // includes this frame's step.
    const Transform* placement = CameraPlacement();
    if (camera && placement) camera->transform().SetPositionAndRotation(placement->position(), placement->rotation());
}

// ---------------------------------------------------------------- state dump

void Minimap::WriteState(DumpValue& game) const {
    DumpValue state = DumpValue::Object();
    state["zoom"] = zoom;
    const std::optional<glm::vec3> target = destination();
    // With no target the key is still written, holding an empty value.
    state["destination"] = target ? DumpValue(*target) : DumpValue();
    const GameObject* marker = gps_player2.get();
    state["marker_position"] = marker ? DumpValue(marker->transform().position()) : DumpValue();
    game["minimap"] = std::move(state);
}

}  // namespace furrow

FURROW_REGISTER_COMPONENT(furrow::Minimap)
