#pragma once
#include <glm/glm.hpp>

#include "platform/ui/nav_direction.h"
#include "platform/ui/widget.h"

namespace furrow {

// A HUD control the player can point at, press and reach by key or controller navigation.
// Content fields (besides the widget's): "interactable", "navigable".
// A control that is not interactable ignores new presses but still delivers the release
// of a press that began before, so nothing stays held down.
class Selectable : public Widget {
public:
    Selectable() { blocksPointer = true; }

    bool interactable = true;
    bool navigable = true;  // reachable by Tab, arrows and the controller's d-pad

    template <class T> static void DescribeSelectable(FieldTable<T>& t) {
        DescribeBase(t);
        t.Field("interactable", Member<T>(&Selectable::interactable))
            .Field("navigable", Member<T>(&Selectable::navigable));
    }

    // Can take a press or the focus now: interactable, enabled, active and shown.
    bool acceptsInput() const;
    bool isFocused() const { return focused_; }

    // Pointer (mouse or touch) in canvas pixels, from the UiSystem's hit test.
    virtual void OnPointerDown(glm::vec2 /*position*/) {}
    virtual void OnPointerDrag(glm::vec2 /*position*/) {}
    virtual void OnPointerUp(glm::vec2 /*position*/, bool /*inside*/) {}
    // Enter / controller A while focused.
    virtual void Submit() {}
    // Arrow keys while focused: true when the control used the step itself (a slider's
    // left/right) so focus does not move.
    virtual bool Navigate(NavDirection /*direction*/) { return false; }

    void SetFocused(bool focused) { focused_ = focused; }

protected:
    // The colour as drawn: dimmed when not interactable, darker while pressed.
    glm::vec4 StateColor(const glm::vec4& base, bool pressed) const;
    void AddFocusFrame(UiDrawList& list) const;

private:
    bool focused_ = false;
};

}  // namespace furrow
