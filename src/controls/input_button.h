#pragma once
#include <string>

#include "platform/content/field_table.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace furrow {

class InputController;

// Binds the Button on the same object to one InputController handler: its presses and
// releases, and its clicks, reach the handler, which takes the ones it acts on.
class InputButton : public Component {
public:
    std::string handler;               // the InputController handler, e.g. "BtnEngine"
    Ref<InputController> controller;   // found in the world when left empty

    static void Describe(FieldTable<InputButton>& t);

    void Awake() override;
    void OnPress(bool down);
    void OnClick();
};

}  // namespace furrow
