#pragma once
#include <optional>
#include <string>

namespace furrow {

// What a component of the game does for testers and bots: set the clock and the weather and
// put the player somewhere else. The platform knows nothing of the game; the game puts one
// component that implements this into its scene, and the run (the script's `hour`,
// `weather` and `teleport`, the options --hour and --weather) finds it there.
class TesterHooks {
public:
    virtual ~TesterHooks() = default;
    // False while the game cannot take the commands yet (its world is still being built);
    // commands wait until it can.
    virtual bool ReadyForTesters() const = 0;
    // Each returns what went wrong, or an empty text.
    virtual std::string SetHour(float hour) = 0;
    virtual std::string SetWeather(int code) = 0;
    // Moves the player, with whatever they tow, onto the ground at (x, z), at rest, facing
    // yawDegrees or as before.
    virtual std::string Teleport(float x, float z, std::optional<float> yawDegrees) = 0;
};

}  // namespace furrow
