/*
 * Forwards a Button's press, release and click events to the InputController under the name held
 * in handler. Awake checks that name and the Button beside it before it subscribes, so an object
 * that fails either check logs an error and stays unconnected.
 */
#include "controls/input_button.h"

#include "controls/input_controller.h"
#include "platform/content/component_registry.h"
#include "platform/scene/game_object.h"
#include "platform/scene/log.h"
#include "platform/ui/button.h"

namespace furrow {

void InputButton::Describe(FieldTable<InputButton>& t) {
    t.Field("handler", &InputButton::handler).Field("controller", &InputButton::controller);
}

void InputButton::Awake() {
    if (!InputController::Knows(handler)) {
        Log::Error("InputButton on '" + gameObject()->name() + "' names no handler ('" + handler + "')");
        return;
    }
    Button* button = GetComponent<Button>();
    if (!button) {
        Log::Error("InputButton on '" + gameObject()->name() + "' has no Button beside it");
        return;
    }
    // The listeners hold a Ref instead of a raw this: each event asks it for the component again
    // and is dropped when it yields null.
    Ref<InputButton> self(this);
    button->onPress.AddListener([self](bool down) {
        if (InputButton* b = self.get()) b->OnPress(down);
    });
    button->onClick.AddListener([self] {
        if (InputButton* b = self.get()) b->OnClick();
    });
}

void InputButton::OnPress(bool down) {
    if (!controller) controller = InputController::Find();
    if (InputController* c = controller.get()) c->Press(handler, down);
}

void InputButton::OnClick() {
    if (!controller) controller = InputController::Find();
    if (InputController* c = controller.get()) c->Click(handler);
}

}  // namespace furrow

FURROW_REGISTER_COMPONENT(furrow::InputButton)
