/*
 * Each PollInput works in a fixed order: it lets go of widgets due for release, works out script
 * time, applies the events that have come due, tries the waiting tester commands and then closes
 * the input frame. Apply carries out input, widget and preference events at once and parks the
 * rest in two queues: game commands wait for a ready TesterHooks, dumps and screenshots for
 * EndFrame. A failed event adds to the error count and the script goes on.
 */
#include "platform/app/script_runner.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/app/state_dump.h"
#include "platform/app/tester_hooks.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/log.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "platform/ui/pressable.h"

namespace furrow {

namespace {
// Names a tester command for an error text, such as "hour 22.5". Only Hour, Weather and Teleport
// belong here; any other verb would be described as a teleport.
std::string Describe(const ScriptEvent& e) {
    using Verb = ScriptEvent::Verb;
    char text[96];
    if (e.verb == Verb::Hour) std::snprintf(text, sizeof text, "hour %g", e.value);
    else if (e.verb == Verb::Weather) std::snprintf(text, sizeof text, "weather %d", e.code);
    else std::snprintf(text, sizeof text, "teleport %g %g", e.x, e.z);
    return text;
}

// Accepts "12" or "-3" but not "1.5", nor "3000000000", which is past INT_MAX; text that fails
// gives nullopt, not a clamped number.
std::optional<int> WholeValue(const std::string& text) {
    if (!Script::IsPlainDecimal(text, true) || text.find('.') != std::string::npos) return std::nullopt;
    // strtol sets errno on overflow but never clears it, so an old ERANGE would reject a good
    // number.
    errno = 0;
    const long v = std::strtol(text.c_str(), nullptr, 10);
    if (errno == ERANGE || v < INT_MIN || v > INT_MAX) return std::nullopt;
    return static_cast<int>(v);
}

// Checks the range as a double before narrowing. The limit of 3.0e38 lies just under the largest
// float, and a digit string too long even for a double becomes infinity and is rejected too.
std::optional<float> DecimalValue(const std::string& text) {
    if (!Script::IsPlainDecimal(text, true)) return std::nullopt;
    const double v = std::strtod(text.c_str(), nullptr);
    if (v > 3.0e38 || v < -3.0e38) return std::nullopt;
    return static_cast<float>(v);
}
}  // namespace

ScriptRunner::ScriptRunner(World& world, Script script, float dt, Clock clock)
    : world_(world), script_(std::move(script)), dt_(dt), clock_(std::move(clock)) {}

void ScriptRunner::PollInput() {
    for (const std::string& widget : releases_) PressWidget(widget, false, 0);
    releases_ = std::move(pendingReleases_);
    pendingReleases_.clear();
    // Frame time, not game time: a paused game still reads its script. In a window the frames
    // last what they last, so the script follows the wall clock, however fast the machine.
    if (clock_) {
        const double now = clock_();
        // A negative start means that the clock has not been read yet; the first poll sets it, so
        // script time begins at 0 and not at the clock's own reading.
        if (startedAt_ < 0.0) startedAt_ = now;
        elapsed_ = now - startedAt_;
    } else {
        // Frame 1 is time 0: with dt 0.25, frame 5 gives (5 - 1) * 0.25 = 1 second.
        elapsed_ = static_cast<double>(Time::frameCount - 1) * dt_;
    }
    const auto& events = script_.events();
    while (next_ < events.size() && events[next_].time <= elapsed_ + 1e-9) Apply(events[next_++]);
    // Runs after the events, so a command that came due in this frame can be carried out in the
    // same frame.
    RunWaitingCommands();
    Input::BeginFrame();
}

// Shares the queue with the script's own commands, so one added before the first poll runs ahead
// of them. The verb must be Hour, Weather or Teleport: any other is taken off the queue without
// effect.
void ScriptRunner::QueueTesterCommand(const ScriptEvent& event) { waiting_.push_back(event); }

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
            // Indexed by touchPhase, so the order must match 0 down, 1 move, 2 up, and the phase
            // must lie in that range.
            static constexpr TouchPhase phases[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended};
            Input::FeedTouch(e.touchId, phases[e.touchPhase], {e.x, e.y}, Time::realtimeSinceStartup);
            break;
        }
        case Verb::Axis: Input::FeedAxis(e.name, e.value); break;
        case Verb::Dump:
        // Put off to EndFrame, so that the file shows the frame's result and not its start.
        case Verb::Screenshot: endOfFrame_.push_back(e); break;
        // Only raises a flag; other events due in this frame are still applied.
        case Verb::Quit: quit_ = true; break;
        case Verb::Set: SetPreference(e); break;
        case Verb::Hour:
        case Verb::Weather:
        case Verb::Teleport: waiting_.push_back(e); break;
    }
}

// The game's tester commands run in their order once its world is built: a script may say
// "0 hour 22" before the game has a clock.
void ScriptRunner::RunWaitingCommands() {
    if (waiting_.empty()) return;
    TesterHooks* hooks = nullptr;
    // The first component that reports ready gets all the waiting commands. With none ready, the
    // queue stays as it is for the next frame.
    for (TesterHooks* candidate : world_.FindObjectsOfType<TesterHooks>()) {
        if (candidate->ReadyForTesters()) {
            hooks = candidate;
            break;
        }
    }
    if (!hooks) return;
    using Verb = ScriptEvent::Verb;
    while (!waiting_.empty()) {
        // Copied because pop_front destroys the element. It leaves the queue before the call, so a
        // command that fails is reported once and not tried again.
        const ScriptEvent e = waiting_.front();
        waiting_.pop_front();
        std::string problem;
        if (e.verb == Verb::Hour) problem = hooks->SetHour(e.value);
        if (e.verb == Verb::Weather) problem = hooks->SetWeather(e.code);
        if (e.verb == Verb::Teleport) {
            // Without a heading the value is still 0, which would turn the player to 0 degrees;
            // nullopt says to keep the heading.
            problem = hooks->Teleport(e.x, e.z, e.hasYaw ? std::optional<float>(e.value) : std::nullopt);
        }
        if (!problem.empty()) Fail(e.line, Describe(e) + ": " + problem);
    }
}

// A key already in the store keeps its kind; a new one is an integer, a decimal or a text by
// the look of its value.
void ScriptRunner::SetPreference(const ScriptEvent& e) {
    PrefsStore* store = PrefsStore::Current();
    if (!store) {
        Fail(e.line, "no preference store to set '" + e.name + "' in");
        return;
    }
    const PrefValue* stored = store->Find(e.name);
    // For a new key "12" becomes an integer, "0.5" a decimal and "abc" a text; "3000000000" does
    // not fit an int and so becomes a decimal. If the stored value is a text, both flags stay
    // false and even "12" is saved as text.
    const bool wantsInt = stored ? std::holds_alternative<int>(*stored) : WholeValue(e.text).has_value();
    const bool wantsFloat = stored ? std::holds_alternative<float>(*stored) : !wantsInt && DecimalValue(e.text);
    if (wantsInt) {
        // A value that does not fit the stored kind is an error and leaves the preference
        // unchanged.
        if (auto v = WholeValue(e.text)) return store->SetInt(e.name, *v);
        return Fail(e.line, "'" + e.name + "' holds a whole number; '" + e.text + "' is not one");
    }
    if (wantsFloat) {
        if (auto v = DecimalValue(e.text)) return store->SetFloat(e.name, *v);
        return Fail(e.line, "'" + e.name + "' holds a number; '" + e.text + "' is not one");
    }
    store->SetString(e.name, e.text);
}

void ScriptRunner::PressWidget(const std::string& name, bool down, int line) {
    GameObject* go = world_.Find(name);
    Pressable* widget = nullptr;
    if (go) {
        for (const auto& c : go->components()) {
            // Presses the first component that is a Pressable; any further ones on the same object
            // are not touched.
            if ((widget = dynamic_cast<Pressable*>(c.get()))) break;
        }
    }
    if (!widget) {
        Fail(line, "no active widget '" + name + "'");
        return;
    }
    widget->Press(down);
}

void ScriptRunner::Fail(int line, const std::string& problem) {
    ++errors_;
    Log::Error("script" + (line ? " line " + std::to_string(line) : std::string()) + ": " + problem);
}

void ScriptRunner::ReportUnfinished() {
    for (const ScriptEvent& e : waiting_) {
        Fail(e.line, Describe(e) + " was never carried out: no game in this run was ready for it");
    }
    // Emptied so that a second call does not count the same commands again.
    waiting_.clear();
}

void ScriptRunner::EndFrame() {
    for (const ScriptEvent& e : endOfFrame_) {
        if (e.verb == ScriptEvent::Verb::Dump) {
            // Adds to the count directly instead of calling Fail, since WriteFile logs a file it
            // cannot open.
            if (!StateDump::WriteFile(world_, e.name)) ++errors_;
        } else if (screenshotHandler) {
            if (!screenshotHandler(e.name)) ++errors_;
        } else {
            // A warning only: the error count stays as it is, so a script with screenshots can
            // also run headless.
            Log::Warning("screenshot " + e.name + " skipped: nothing is drawn in a headless run");
        }
    }
    endOfFrame_.clear();
}

}  // namespace furrow
