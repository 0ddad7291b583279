/*
 * Narrows Input's touches to those whose finger went down on the camera's area, remembering these
 * fingers between frames in one shared State. The queries read the list through Current(), which
 * rebuilds it once per frame number, so callers within a frame agree. A finger's place is tested
 * only in its Began phase; later phases just look up its id.
 */
#include "cameras/camera_touches.h"

#include <algorithm>
#include <set>

#include "cameras/camera_controller.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widget.h"

namespace furrow {

namespace {

struct State {
    int64_t frame = -1;
    std::set<int> owned;  // fingers that began in the 3-D view and are still down
    std::vector<Touch> current;
};

State& S() {
    static State state;
    return state;
}

bool BeginsOnCamera(const Touch& touch) {
    UiSystem* ui = UiSystem::Current();
    if (!ui) return true;
    Widget* widget = ui->WidgetAt(touch.position);
    return !widget || widget->gameObject()->name() == CameraTouches::kTouchAreaName;
}

bool Ends(const Touch& touch) { return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled; }

void Refresh() {
    State& s = S();
    if (s.frame == Time::frameCount) return;
    s.frame = Time::frameCount;
    s.current.clear();
    std::set<int> stillDown;
    for (const Touch& touch : Input::touches()) {
        if (touch.phase == TouchPhase::Began) {
            if (BeginsOnCamera(touch)) {
                s.owned.insert(touch.fingerId);
            } else {
                // Finger ids can be reused, so a new touch on the HUD must not inherit an earlier
                // touch's ownership.
                s.owned.erase(touch.fingerId);
            }
        }
        if (!s.owned.count(touch.fingerId)) continue;
        // A lifting finger is still listed this frame, but its id is not carried into the next.
        s.current.push_back(touch);
        if (!Ends(touch)) stillDown.insert(touch.fingerId);
    }
    // Fingers lifted (or never seen lifting) no longer belong to anyone.
    s.owned = std::move(stillDown);
}

}  // namespace

const std::vector<Touch>& CameraTouches::Current() {
    Refresh();
    return S().current;
}

bool CameraTouches::Held() {
    if (CameraController::restrict_pressed) return true;
    const auto& touches = Current();
    return std::any_of(touches.begin(), touches.end(), [](const Touch& t) { return !Ends(t); });
}

int CameraTouches::MovingCount() {
    const auto& touches = Current();
    return static_cast<int>(std::count_if(touches.begin(), touches.end(), [](const Touch& t) { return t.phase == TouchPhase::Moved; }));
}

bool CameraTouches::DoubleTapped() {
    const auto& touches = Current();
    return std::any_of(touches.begin(), touches.end(),
                       [](const Touch& t) { return t.phase == TouchPhase::Began && t.tapCount >= 2; });
}

// A finger held from an earlier frame then stays ignored until it begins again, as only Began adds
// an id.
void CameraTouches::Reset() { S() = State(); }

}  // namespace furrow
