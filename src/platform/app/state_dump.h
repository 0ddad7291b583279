#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/app/dump_value.h"

namespace furrow {

class World;

// Builds the state dump: frame, game time, loaded scenes, every preference key, and the
// "game" object filled by StateContributor components and by registered writers, ending
// with the notices shown to the player so far.
class StateDump {
public:
    using Writer = std::function<void(DumpValue& game)>;
    // For state that is not a component (services, static stores). Returns an id for removal.
    static int RegisterWriter(Writer writer);
    static void UnregisterWriter(int id);

    static DumpValue Build(const World& world);
    // Writes the dump; returns false (and logs) when the file cannot be written.
    static bool WriteFile(const World& world, const std::string& path);
};

}  // namespace furrow
