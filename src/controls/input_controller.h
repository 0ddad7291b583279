#pragma once
#include <string>

#include "platform/content/field_table.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace furrow {

class MainGameplay;
class Vehicle;

// Turns presses on the HUD into game actions. Each HUD button carries an InputButton that
// names one handler here ("BtnEngine", "BtnMirrors"...). Most handlers act on a click (the
// button pressed and let go over it), so a press that slides off the button or whose panel
// closes under the finger does nothing; the hold-to-act ones (horn, pedals, steering
// buttons) hear the press and every release. Each acts on the vehicle the player drives at
// that moment.
class InputController : public Component {
public:
    Ref<MainGameplay> main;  // found by name when left empty

    static void Describe(FieldTable<InputController>& t);
    static InputController* Find();
    // Whether a handler of that name exists (content is checked against this).
    static bool Knows(const std::string& handler);

    // The button went down (true) or up (false), however the press ended.
    void Press(const std::string& handler, bool isDown);
    // The button was clicked.
    void Click(const std::string& handler);

private:
    MainGameplay* Gameplay();
    Vehicle* ActiveVehicle();
    void Act(const std::string& handler, bool onClick, bool isDown);
};

}  // namespace furrow
