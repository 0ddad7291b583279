#pragma once
#include "platform/ui/pressable.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace furrow {

// A check box: a completed press (release over it, Enter/A, a script's `press`) flips isOn.
//   { "type": "Toggle", "isOn": true, "checkColor": [..], ...widget fields }
class Toggle : public Selectable, public Pressable {
public:
    bool isOn = false;
    glm::vec4 checkColor{0.2f, 0.8f, 0.3f, 1.0f};
    UiEvent<bool> onValueChanged;

    static void Describe(FieldTable<Toggle>& t);

    // Notifies only when the state really changes.
    void SetIsOn(bool on, bool notify = true);

    void Press(bool down) override;
    bool isPressed() const { return pressed_; }
    void OnPointerDown(glm::vec2 position) override;
    void OnPointerUp(glm::vec2 position, bool inside) override;
    void Submit() override;
    void OnDisable() override;
    void CollectDraw(UiDrawList& list) const override;

private:
    bool pressed_ = false;
};

}  // namespace furrow
