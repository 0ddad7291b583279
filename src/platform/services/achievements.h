#pragma once
#include <string>

namespace furrow {

// Achievements unlocked on this machine, kept in the preference store's "achievements"
// table so they survive restarts. The first unlock of an id shows a toast; later ones
// (this run or any later run) do nothing.
class Achievements {
public:
    static constexpr const char* kTable = "achievements";

    // True when this call unlocked it. Without a preference store the unlock is kept for
    // this run only (and logged).
    static bool Unlock(const std::string& id);
    static bool IsUnlocked(const std::string& id);
    // Forgets this run's store-less unlocks (tests).
    static void ResetSession();
};

}  // namespace furrow
