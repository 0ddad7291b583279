#pragma once
#include <cstdint>

namespace furrow {

// The world's clock. `time` is scaled game time and stands still at timeScale 0;
// realtimeSinceStartup does not. Inside FixedUpdate, deltaTime reads fixedDeltaTime.
class Time {
public:
    static double time;
    static float deltaTime;
    static float unscaledDeltaTime;
    static float fixedDeltaTime;
    static double fixedTime;
    static float timeScale;
    static double realtimeSinceStartup;
    static int64_t frameCount;
    static bool inFixedTimeStep;
    // The longest game time one frame may advance (guards against a spiral of fixed steps).
    static float maximumDeltaTime;

    static void Reset();
};

}  // namespace furrow
