#pragma once

namespace furrow {

// A platform service that takes part in the frame: physics, rendering, audio, input
// devices. The world calls these in the frame order; each has a headless twin.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void PollInput() {}
    // One fixed physics step of the given length, after every FixedUpdate of that step;
    // trigger and collision callbacks are delivered from here.
    virtual void PhysicsStep(float /*dt*/) {}
    // After LateUpdate and deferred destruction, before drawing.
    virtual void LateFrame() {}
    virtual void Render() {}
    virtual void EndFrame() {}
};

}  // namespace furrow
