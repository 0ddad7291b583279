#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace furrow {

// The UI's reference resolution: touch positions and HUD layout use these pixels.
constexpr int kReferenceWidth = 1920;
constexpr int kReferenceHeight = 1080;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};       // pixels of the UI reference resolution, y down
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

// What the player's hands do this frame: keys, touches, named axes and the device tilt.
// Devices (SDL in the window, the script headless) feed events through the Feed* calls;
// the world's input step turns them into this frame's state with BeginFrame().
class Input {
public:
    // Keys by SDL key name ("W", "Escape", "Space", "F1", "Left Shift").
    static bool GetKey(const std::string& key);
    static bool GetKeyDown(const std::string& key);
    static bool GetKeyUp(const std::string& key);
    static bool anyKeyDown();

    // "Horizontal", "Vertical", "CamX", "CamY", "Mouse X", "Mouse Y", "tilt"...; 0 if never set.
    static float GetAxis(const std::string& name);

    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    // ---- feeding (devices and the script runner) ----
    static void FeedKey(const std::string& key, bool down);
    static void FeedAxis(const std::string& name, float value);
    // phase: Began, Moved or Ended; a Began within 0.3 s and 40 px of the last tap counts up tapCount.
    static void FeedTouch(int fingerId, TouchPhase phase, glm::vec2 position, double now);
    // Advances one frame: this frame's down/up sets are what was fed since the last call.
    static void BeginFrame();
    static void Reset();

private:
    struct State;
    static State& S();
};

}  // namespace furrow
