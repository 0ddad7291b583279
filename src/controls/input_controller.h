#pragma once
#include <string>

#include "platform/content/field_table.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace furrow {

class MainGameplay;
class Vehicle;

// Turns presses on the HUD into game actions. Each HUD button carries an InputButton that
// names one handler here ("BtnEngine", "BtnMirrors"...) and forwards every press and release
// with its state; the handler acts on the vehicle the player drives at that moment.
class InputController : public Component {
public:
    Ref<MainGameplay> main;  // found by name when left empty

    static void Describe(FieldTable<InputController>& t);
    static InputController* Find();
    // Whether a handler of that name exists (content is checked against this).
    static bool Knows(const std::string& handler);

    void Handle(const std::string& handler, bool isDown);

private:
    MainGameplay* Gameplay();
    Vehicle* ActiveVehicle();
};

}  // namespace furrow
