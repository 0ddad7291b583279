#include "platform/app/key_names.h"

#include <SDL_keyboard.h>

#include "platform/input/controller_buttons.h"

namespace furrow {

// SDL's own key tables: they need no video device, so headless runs check names the same way.
// A game controller's buttons go by names of their own ("Pad Y").
std::optional<std::string> KeyNames::Canonical(const std::string& name) {
    if (name.empty()) return std::nullopt;
    if (auto button = ControllerButtons::Canonical(name)) return button;
    const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    if (key == SDLK_UNKNOWN) return std::nullopt;
    const char* canonical = SDL_GetKeyName(key);
    if (!canonical || !*canonical) return std::nullopt;
    return std::string(canonical);
}

}  // namespace furrow
