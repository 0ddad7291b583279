#pragma once
#include <stdexcept>
#include <string>
#include <vector>

namespace furrow {

// One scripted event: "<t> <verb> <args...>", t in seconds of frame time since start.
struct ScriptEvent {
    enum class Verb { KeyDown, KeyUp, Press, Hold, Release, Touch, Axis, Dump, Screenshot, Quit };
    double time = 0.0;
    Verb verb = Verb::Quit;
    std::string name;    // key, widget, axis, file
    int touchId = 0;
    int touchPhase = 0;  // 0 down, 1 move, 2 up
    float x = 0.0f, y = 0.0f, value = 0.0f;
    int line = 0;
};

class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A parsed input script, events sorted by time (file order kept for equal times).
class Script {
public:
    // Throws ScriptError "FILE:LINE: problem" for the first malformed line.
    static Script Parse(const std::string& text, const std::string& fileName = "script");
    static Script Load(const std::string& file);
    const std::vector<ScriptEvent>& events() const { return events_; }

private:
    std::vector<ScriptEvent> events_;
};

}  // namespace furrow
