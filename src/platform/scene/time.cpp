/*
 * Holds the clock as program-wide state and can put each field back to its starting value, so that
 * a new run need not inherit the last one's time.
 */
#include "platform/scene/time.h"

namespace furrow {

double Time::time = 0.0;
float Time::deltaTime = 0.0f;
float Time::unscaledDeltaTime = 0.0f;
float Time::fixedDeltaTime = 0.02f;
double Time::fixedTime = 0.0;
float Time::timeScale = 1.0f;
double Time::realtimeSinceStartup = 0.0;
int64_t Time::frameCount = 0;
bool Time::inFixedTimeStep = false;
float Time::maximumDeltaTime = 1.0f / 3.0f;

// Repeats the initialisers above; change both together.
void Time::Reset() {
    time = 0.0;
    deltaTime = 0.0f;
    unscaledDeltaTime = 0.0f;
    fixedDeltaTime = 0.02f;
    fixedTime = 0.0;
    timeScale = 1.0f;
    realtimeSinceStartup = 0.0;
    frameCount = 0;
    inFixedTimeStep = false;
    maximumDeltaTime = 1.0f / 3.0f;
}

}  // namespace furrow
