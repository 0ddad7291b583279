#include "platform/app/script_runner.h"

#include "platform/app/state_dump.h"
#include "platform/input/input.h"
#include "platform/scene/log.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "platform/ui/pressable.h"

namespace furrow {

ScriptRunner::ScriptRunner(World& world, Script script, float dt)
    : world_(world), script_(std::move(script)), dt_(dt) {}

void ScriptRunner::PollInput() {
    for (const std::string& widget : releases_) PressWidget(widget, false, 0);
    releases_ = std::move(pendingReleases_);
    pendingReleases_.clear();
    // Frame time, not game time: a paused game still reads its script.
    const double elapsed = static_cast<double>(Time::frameCount - 1) * dt_;
    const auto& events = script_.events();
    while (next_ < events.size() && events[next_].time <= elapsed + 1e-9) Apply(events[next_++]);
    Input::BeginFrame();
}

void ScriptRunner::Apply(const ScriptEvent& e) {
    using Verb = ScriptEvent::Verb;
    switch (e.verb) {
        case Verb::KeyDown: Input::FeedKey(e.name, true); break;
        case Verb::KeyUp: Input::FeedKey(e.name, false); break;
        case Verb::Press:
            PressWidget(e.name, true, e.line);
            pendingReleases_.push_back(e.name);
            break;
        case Verb::Hold: PressWidget(e.name, true, e.line); break;
        case Verb::Release: PressWidget(e.name, false, e.line); break;
        case Verb::Touch: {
            static constexpr TouchPhase phases[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended};
            Input::FeedTouch(e.touchId, phases[e.touchPhase], {e.x, e.y}, Time::realtimeSinceStartup);
            break;
        }
        case Verb::Axis: Input::FeedAxis(e.name, e.value); break;
        case Verb::Dump:
        case Verb::Screenshot: endOfFrame_.push_back(e); break;
        case Verb::Quit: quit_ = true; break;
    }
}

void ScriptRunner::PressWidget(const std::string& name, bool down, int line) {
    GameObject* go = world_.Find(name);
    Pressable* widget = nullptr;
    if (go) {
        for (const auto& c : go->components()) {
            if ((widget = dynamic_cast<Pressable*>(c.get()))) break;
        }
    }
    if (!widget) {
        ++errors_;
        Log::Error("script" + (line ? " line " + std::to_string(line) : std::string()) + ": no active widget '" + name + "'");
        return;
    }
    widget->Press(down);
}

void ScriptRunner::EndFrame() {
    for (const ScriptEvent& e : endOfFrame_) {
        if (e.verb == ScriptEvent::Verb::Dump) {
            if (!StateDump::WriteFile(world_, e.name)) ++errors_;
        } else if (screenshotHandler) {
            if (!screenshotHandler(e.name)) ++errors_;
        } else {
            Log::Warning("screenshot " + e.name + " skipped: nothing is drawn in a headless run");
        }
    }
    endOfFrame_.clear();
}

}  // namespace furrow
