#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/ref.h"
#include "platform/scene/world_system.h"
#include "platform/ui/nav_direction.h"
#include "platform/ui/ui_draw_list.h"

namespace furrow {

class GameObject;
class RenderSystem;
class Selectable;
class UiRenderer;
class Widget;

// The HUD: lays out every widget on a canvas of reference pixels, turns touches (the mouse
// arrives as a touch) into presses on controls, moves the key/controller focus, and draws.
//
// The canvas is the window scaled by min(w/1920, h/1080): a 16:9 window is exactly
// 1920×1080 reference pixels, a wider one is wider than 1920, so the HUD keeps its shape and
// anchored widgets keep to their edges. Input reports touches stretched to 1920×1080
// whatever the window's shape; the pointer calls below take those points and map them to
// the canvas (the same on a 16:9 window and headless).
//
// Drawing goes through a UI renderer attached to the render system: Dear ImGui over the
// OpenGL device in a window, the null twin headless, where everything but the pixels works.
class UiSystem : public WorldSystem {
public:
    static constexpr float kReferenceWidth = 1920.0f;
    static constexpr float kReferenceHeight = 1080.0f;

    UiSystem();
    ~UiSystem() override;

    // The UI system of the current world, or null.
    static UiSystem* Current();

    // Draws the HUD with this renderer as an overlay of the render system from now on, at
    // the size of its screen.
    void AttachRenderer(RenderSystem& render, std::unique_ptr<UiRenderer> renderer);

    // ---- canvas ----
    void SetScreenSize(int width, int height);
    glm::vec2 canvasSize() const { return canvasSize_; }
    float canvasScale() const { return canvasScale_; }  // window pixels per reference pixel
    glm::vec2 ScreenToCanvas(glm::vec2 windowPixels) const { return windowPixels / canvasScale_; }
    // A touch position as Input gives it (window stretched to 1920×1080) on the canvas.
    glm::vec2 InputToCanvas(glm::vec2 inputPoint) const {
        return inputPoint * canvasSize_ / glm::vec2(kReferenceWidth, kReferenceHeight);
    }
    static float CanvasScaleFor(int width, int height);

    // ---- pointer (points in Input's touch pixels) ----
    // True when a press at this point would land on the HUD (the camera ignores it).
    bool IsPointerOverWidget(glm::vec2 inputPoint);
    // The topmost shown widget that captures the pointer at this point, or null.
    Widget* WidgetAt(glm::vec2 inputPoint);
    // What touches do; LateFrame feeds them from Input, tests may call them directly.
    void PointerDown(int pointerId, glm::vec2 inputPoint);
    void PointerMove(int pointerId, glm::vec2 inputPoint);
    void PointerUp(int pointerId, glm::vec2 inputPoint);

    // ---- key and controller navigation ----
    Selectable* focused() const;
    void SetFocus(Selectable* control);
    // Moves the focus to the nearest control that way (Next/Previous: in HUD order). With no
    // focus yet it goes to the first control. False when nothing can take the focus.
    bool MoveFocus(NavDirection direction);
    // Enter / A on the focused control; false without one.
    bool Submit();
    // Arrow keys and Enter act only while something has the focus (they also drive the
    // tractor); Tab or the controller's d-pad gives the focus to the HUD.
    bool navigationEnabled = true;
    // Tab moves the focus; a game whose Tab does something else while it plays turns it off.
    bool tabNavigates = true;
    // While a page that stops the game is open, the keys move only among its own controls:
    // the driving screen's buttons underneath are out of reach. Null lifts it.
    void SetNavigationScope(GameObject* root);

    // ---- layout and drawing ----
    // Places every widget now (also done once per frame, and on demand by the pointer tests).
    void Layout();
    // The widgets in drawing order after the last layout.
    std::vector<Widget*> drawOrder() const;
    // What the HUD would draw now, in canvas pixels.
    const UiDrawList& BuildDrawList();
    // The same as this frame's layout has it: what the renderer draws after LateFrame (and a
    // screenshot draws once more) without laying the HUD out again.
    const UiDrawList& FrameDrawList();

    void LateFrame() override;
    void Render() override;

private:
    void EnsureLayout();
    void FeedTouches();
    void HandleNavigationKeys();
    std::vector<Selectable*> NavigableControls();
    Widget* WidgetAtCanvas(glm::vec2 canvasPoint);
    Selectable* ControlAtCanvas(glm::vec2 canvasPoint);

    glm::vec2 canvasSize_{kReferenceWidth, kReferenceHeight};
    float canvasScale_ = 1.0f;
    std::vector<Ref<Widget>> order_;
    int64_t layoutFrame_ = -1;
    std::map<int, Ref<Selectable>> captured_;  // pointer id -> control it pressed
    std::set<int> touchesDown_;                // touches whose Began this system saw
    Ref<Selectable> focused_;
    Ref<GameObject> navigationScope_;
    UiDrawList drawList_;
    std::unique_ptr<UiRenderer> renderer_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // watched by the overlay
};

}  // namespace furrow
