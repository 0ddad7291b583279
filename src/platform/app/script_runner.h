#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/app/script.h"
#include "platform/scene/world_system.h"

namespace furrow {

class World;

// Plays a script into the world at the input step of each frame: key, touch and axis events
// go to the input devices, widget presses to the widget named, dumps and screenshots are
// taken at the end of the frame. It also closes each frame's input (Input::BeginFrame), so
// it runs after any device that feeds events, script or not.
class ScriptRunner : public WorldSystem {
public:
    ScriptRunner(World& world, Script script, float dt);

    void PollInput() override;
    void EndFrame() override;

    bool quitRequested() const { return quit_; }
    bool finished() const { return next_ >= script_.events().size() && releases_.empty(); }
    // Screenshots are the renderer's business; without a handler they are skipped with a note.
    std::function<bool(const std::string& file)> screenshotHandler;
    int errors() const { return errors_; }

private:
    void Apply(const ScriptEvent& event);
    void PressWidget(const std::string& name, bool down, int line);

    World& world_;
    Script script_;
    float dt_;
    size_t next_ = 0;
    std::vector<std::string> releases_;  // widgets pressed last frame, released this frame
    std::vector<std::string> pendingReleases_;
    std::vector<ScriptEvent> endOfFrame_;
    bool quit_ = false;
    int errors_ = 0;
};

}  // namespace furrow
