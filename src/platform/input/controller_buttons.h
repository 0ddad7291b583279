#pragma once
#include <optional>
#include <string>

namespace furrow {

// The names a game controller's buttons go by as keys: a press of the controller's Y button
// reads as the key "Pad Y", so the game and the scripts handle it like any other key.
class ControllerButtons {
public:
    // The key name of a button by its number in the window system's controller layout
    // (A, B, X, Y, Back, Guide, Start, the sticks, the shoulders, the pad's four ways), or
    // null for a number that names no button.
    static const char* Name(int button);
    // The key name in its own spelling for a name in any letter case; nothing for a name no
    // button has.
    static std::optional<std::string> Canonical(const std::string& name);
};

}  // namespace furrow
