#include "platform/app/key_names.h"

#include <SDL_keyboard.h>

namespace furrow {

// SDL's own key tables: they need no video device, so headless runs check names the same way.
std::optional<std::string> KeyNames::Canonical(const std::string& name) {
    if (name.empty()) return std::nullopt;
    const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    if (key == SDLK_UNKNOWN) return std::nullopt;
    const char* canonical = SDL_GetKeyName(key);
    if (!canonical || !*canonical) return std::nullopt;
    return std::string(canonical);
}

}  // namespace furrow
