#pragma once
#include <stdexcept>
#include <string>
#include <vector>

namespace furrow {

// One scripted event: "<t> <verb> <args...>", t in seconds of frame time since start.
struct ScriptEvent {
    enum class Verb {
        KeyDown, KeyUp, Press, Hold, Release, Touch, Axis, Dump, Screenshot, Quit,
        // For testers and bots: the game's clock, its weather, a preference, the player's place.
        Hour, Weather, Set, Teleport,
    };
    double time = 0.0;
    Verb verb = Verb::Quit;
    std::string name;    // key (as the window names it), widget, axis, file, preference key
    std::string text;    // the value of a preference
    int touchId = 0;
    int touchPhase = 0;  // 0 down, 1 move, 2 up
    int code = 0;        // weather code
    float x = 0.0f, y = 0.0f, z = 0.0f;  // touch point (x, y); teleport place (x, z)
    float value = 0.0f;  // axis value, hour, teleport heading in degrees
    bool hasYaw = false;  // teleport: a heading was given
    int line = 0;
};

class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A parsed input script, events sorted by time (file order kept for equal times). Every line
// is checked before the run starts: the verb, the number of words, key and axis names, and
// that times and numbers are plain decimals inside their range.
class Script {
public:
    static constexpr int kMaxTouches = 10;
    static constexpr int kMaxWeatherCode = 9;
    static constexpr float kMaxTeleportDistance = 100000.0f;  // m from the world's origin

    // Throws ScriptError "FILE:LINE: problem" for the first malformed line.
    static Script Parse(const std::string& text, const std::string& fileName = "script");
    static Script Load(const std::string& file);
    // "12", "0.25", "-3.5" (a sign only where allowed): no hexadecimal, exponent, inf or nan.
    static bool IsPlainDecimal(const std::string& text, bool signAllowed);
    const std::vector<ScriptEvent>& events() const { return events_; }

private:
    std::vector<ScriptEvent> events_;
};

}  // namespace furrow
