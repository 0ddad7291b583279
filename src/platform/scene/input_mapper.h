#pragma once
#include "platform/scene/component.h"

namespace furrow {

// A component that maps the frame's input: what the player did, as the input devices were
// polled, turned into what the game acts on (actions, a vehicle's driver input). The world
// calls MapInput after polling and before the fixed steps, so a key pressed in a frame moves
// that frame's physics. Every input mapper in the world takes part, in the order they came
// into the world, while it is started, enabled and its object active. Presses are read here or
// in Update, never in FixedUpdate: a frame may have no fixed step.
class InputMapper : public Component {
public:
    virtual void MapInput() = 0;
};

}  // namespace furrow
