#pragma once
#include <optional>
#include <string>

#include "platform/app/tester_hooks.h"
#include "platform/scene/component.h"

namespace furrow {

class MainGameplay;

// The game's side of the testers' commands (the script's `hour`, `weather` and `teleport`,
// the options --hour and --weather): it sits on the gameplay controller's object and acts
// once start-up is over. A teleport puts the vehicle the player drives, with the machine
// hitched to it, or the driver on foot, onto the ground at the place asked, upright and at
// rest.
class GameplayTesterHooks : public Component, public TesterHooks {
public:
    bool ReadyForTesters() const override;
    std::string SetHour(float hour) override;
    std::string SetWeather(int code) override;
    std::string Teleport(float x, float z, std::optional<float> yawDegrees) override;

private:
    MainGameplay* Main() const;
};

}  // namespace furrow
