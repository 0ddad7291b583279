/*
 * Translates controller button numbers to key names through a fixed table, and scans the same
 * table to find the proper spelling of a name.
 */
#include "platform/input/controller_buttons.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace furrow {

namespace {
// In the order of the window system's controller buttons.
constexpr std::array<const char*, 15> kNames = {
    "Pad A",          "Pad B",           "Pad X",             "Pad Y",              "Pad Back",
    "Pad Guide",      "Pad Start",       "Pad Left Stick",    "Pad Right Stick",    "Pad Left Shoulder",
    "Pad Right Shoulder", "Pad Up",      "Pad Down",          "Pad Left",           "Pad Right",
};

bool SameLetters(const std::string& a, const char* b) {
    // The sizes must match before std::equal runs, since it reads as many characters from the
    // second string as the first one has.
    const std::string other(b);
    return a.size() == other.size() && std::equal(a.begin(), a.end(), other.begin(), [](char x, char y) {
               // Plain char may be negative, which std::tolower does not accept, hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

const char* ControllerButtons::Name(int button) {
    // Numbers 0 to 14 have names; -1 or 15 gives null.
    return button >= 0 && button < static_cast<int>(kNames.size()) ? kNames[static_cast<size_t>(button)] : nullptr;
}

std::optional<std::string> ControllerButtons::Canonical(const std::string& name) {
    for (const char* known : kNames) {
        if (SameLetters(name, known)) return std::string(known);
    }
    return std::nullopt;
}

}  // namespace furrow
