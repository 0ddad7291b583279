#pragma once
#include <optional>
#include <string>

namespace furrow {

// The names the window gives keys ("W", "Escape", "Left Shift", "F3"), so a script names
// keys exactly as a player's keyboard reports them.
class KeyNames {
public:
    // The window's spelling of a key name in any letter case; nothing for a name no key has.
    static std::optional<std::string> Canonical(const std::string& name);
};

}  // namespace furrow
