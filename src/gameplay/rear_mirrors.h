#pragma once
#include <memory>

#include "platform/render/render_texture.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/ui/texture_widget.h"

namespace furrow {

class Vehicle;

// The on-screen rear-view mirrors: which of the two show (none, right, left, both; the mirror
// button cycles them and the choice is stored), and the images the driven vehicle's rear
// cameras draw into.
class RearMirrors {
public:
    // ---- content ----
    Ref<GameObject> btn_mirrors;            // the on-screen mirror button
    Ref<GameObject> ui_mirror_l, ui_mirror_r;
    Ref<TextureWidget> ui_mirror_left, ui_mirror_right;  // the images of the mirrors

    // ---- state ----
    int ui_mirrors_mode = 0;                // 0 none, 1 right, 2 left, 3 both
    std::shared_ptr<RenderTexture> mirror_l, mirror_r;  // what the rear cameras draw

    // The mirror button (false) or start-up (true: the stored mode). `cockpitView`: the player
    // looks from the cockpit, whose own mirrors then stay on whatever the mode.
    void SwitchUIMirrors(bool restore_from_settings, Vehicle* driven, bool cockpitView);
    // The button and the mirrors go with the driving screen: away on foot and under the
    // pause menu, back as the mode has them.
    void ShowWithPanels(bool show);
    // The driven vehicle's rear cameras draw into the mirror images (sharper on strong devices).
    void SetUpMirrorImages(Vehicle* driven);

private:
    void ShowMirrors(int mode, Vehicle* driven, bool cockpitView);
    static void SwitchVehicleMirrors(int mode, Vehicle& driven, bool cockpitView);
};

}  // namespace furrow
