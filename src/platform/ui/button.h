#pragma once
#include <string>

#include "platform/ui/pressable.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace furrow {

// An on-screen button. onPress hears every press (true) and release (false), which is what
// hold-to-drive buttons need; onClick hears a completed press: a release over the button,
// Enter/A while focused, or a script's `press`. Scripts find it by its object name.
//   { "type": "Button", "cornerRadius": 16, "interactable": true, ...widget fields }
class Button : public Selectable, public Pressable {
public:
    float cornerRadius = 12.0f;
    UiEvent<bool> onPress;
    UiEvent<> onClick;

    static void Describe(FieldTable<Button>& t);

    // Pressable: down = true starts a press, false ends it (and counts as a click).
    void Press(bool down) override;
    bool isPressed() const { return pressed_; }

    void OnPointerDown(glm::vec2 position) override;
    void OnPointerUp(glm::vec2 position, bool inside) override;
    void Submit() override;
    void OnDisable() override;
    void CollectDraw(UiDrawList& list) const override;

private:
    void Release(bool click);
    bool pressed_ = false;
};

}  // namespace furrow
