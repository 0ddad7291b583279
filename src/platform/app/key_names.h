#pragma once
#include <optional>
#include <string>

namespace furrow {

// The names the window gives keys ("W", "Escape", "Left Shift", "F3") and a game
// controller's buttons ("Pad Y"), so a script names keys exactly as the player's keyboard
// and controller report them.
class KeyNames {
public:
    // The window's spelling of a key name in any letter case; nothing for a name no key has.
    static std::optional<std::string> Canonical(const std::string& name);
};

}  // namespace furrow
