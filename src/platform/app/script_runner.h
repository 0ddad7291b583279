#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/app/script.h"
#include "platform/scene/world_system.h"

namespace furrow {

class World;

// Plays a script into the world at the input step of each frame: key, touch and axis events
// go to the input devices, widget presses to the widget named, preferences to the store,
// dumps and screenshots are taken at the end of the frame. The clock, weather and teleport
// commands go to the game's TesterHooks and wait, in order, until the game is ready for
// them. It also closes each frame's input (Input::BeginFrame), so it runs after any device
// that feeds events, script or not.
class ScriptRunner : public WorldSystem {
public:
    // Seconds on a steady clock; a runner without one counts frames of length dt.
    using Clock = std::function<double()>;
    ScriptRunner(World& world, Script script, float dt, Clock clock = nullptr);

    void PollInput() override;
    void EndFrame() override;

    // A tester command from the command line (--hour, --weather), carried out when the game
    // is first ready for it.
    void QueueTesterCommand(const ScriptEvent& event);

    bool quitRequested() const { return quit_; }
    bool finished() const { return next_ >= script_.events().size() && releases_.empty() && waiting_.empty(); }
    // Screenshots are the renderer's business; without a handler they are skipped with a note.
    std::function<bool(const std::string& file)> screenshotHandler;
    // Failed events so far; at the end of a run, commands still waiting for the game count too.
    int errors() const { return errors_; }
    // Logs and counts the tester commands the game never took (the run is over).
    void ReportUnfinished();

    // Script time of this frame: frames before it times dt, or the real time since the
    // first frame began when the runner has a clock.
    double elapsed() const { return elapsed_; }

private:
    void Apply(const ScriptEvent& event);
    void PressWidget(const std::string& name, bool down, int line);
    void SetPreference(const ScriptEvent& event);
    void RunWaitingCommands();
    void Fail(int line, const std::string& problem);

    World& world_;
    Script script_;
    float dt_;
    Clock clock_;
    double startedAt_ = -1.0;
    double elapsed_ = 0.0;
    size_t next_ = 0;
    std::vector<std::string> releases_;  // widgets pressed last frame, released this frame
    std::vector<std::string> pendingReleases_;
    std::vector<ScriptEvent> endOfFrame_;
    std::deque<ScriptEvent> waiting_;  // tester commands the game was not ready for yet
    bool quit_ = false;
    int errors_ = 0;
};

}  // namespace furrow
