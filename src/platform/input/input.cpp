/*
 * Gathers key, axis and touch events as they arrive and presents them to readers frame by frame.
 * The feed calls fill pending sets and a map of fingers that are down; BeginFrame moves these into
 * the sets and list that the getters read. Held keys and axes are not buffered and change as soon
 * as they are fed. Everything lives in one static State, so events should be fed before BeginFrame
 * and read after it.
 */
#include "platform/input/input.h"

#include <algorithm>

namespace furrow {

struct Input::State {
    std::set<std::string> held;
    std::set<std::string> downNow, upNow;      // visible this frame
    std::set<std::string> downNext, upNext;    // fed since the frame began
    std::map<std::string, float> axes;
    std::vector<Touch> touches;                // visible this frame
    std::map<int, Touch> active;               // fingers down, by id
    std::vector<Touch> endedNext;
    glm::vec2 lastTapPosition{-1000.0f};
    double lastTapTime = -10.0;
    int lastTapCount = 0;
};

Input::State& Input::S() {
    static State state;
    return state;
}

// Checking downNow as well lets a key pressed and released between two frames read as held for one
// frame.
bool Input::GetKey(const std::string& key) { return S().held.count(key) > 0 || S().downNow.count(key) > 0; }
bool Input::GetKeyDown(const std::string& key) { return S().downNow.count(key) > 0; }
bool Input::GetKeyUp(const std::string& key) { return S().upNow.count(key) > 0; }
bool Input::anyKeyDown() { return !S().downNow.empty(); }

float Input::GetAxis(const std::string& name) {
    auto it = S().axes.find(name);
    return it == S().axes.end() ? 0.0f : it->second;
}

int Input::touchCount() { return static_cast<int>(S().touches.size()); }
// at() throws std::out_of_range for a bad index; a negative one becomes a huge size_t and throws
// too.
Touch Input::GetTouch(int index) { return S().touches.at(static_cast<size_t>(index)); }
const std::vector<Touch>& Input::touches() { return S().touches; }

void Input::FeedKey(const std::string& key, bool down) {
    State& s = S();
    if (down) {
        // Repeated downs of a held key make no new press.
        if (!s.held.count(key)) s.downNext.insert(key);
        s.held.insert(key);
    } else if (s.held.erase(key)) {
        s.upNext.insert(key);
    }
}

void Input::FeedAxis(const std::string& name, float value) { S().axes[name] = value; }

void Input::FeedTouch(int fingerId, TouchPhase phase, glm::vec2 position, double now) {
    State& s = S();
    if (phase == TouchPhase::Began) {
        // Measured from one touch start to the next: starts at 1.0, 1.2 and 1.4 s on the same spot
        // give counts 1, 2 and 3.
        const bool repeat = now - s.lastTapTime < 0.3 && glm::distance(position, s.lastTapPosition) < 40.0f;
        s.lastTapCount = repeat ? s.lastTapCount + 1 : 1;
        s.lastTapTime = now;
        s.lastTapPosition = position;
        Touch t;
        t.fingerId = fingerId;
        t.position = position;
        t.phase = TouchPhase::Began;
        t.tapCount = s.lastTapCount;
        s.active[fingerId] = t;
        return;
    }
    auto it = s.active.find(fingerId);
    if (it == s.active.end()) return;
    Touch& t = it->second;
    // Moves add up until BeginFrame clears them, so steps of 3 and 4 pixels show as 7.
    t.deltaPosition += position - t.position;
    t.position = position;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) {
        t.phase = phase;
        // The finger leaves the active map at once, so its last state is kept here to be shown for
        // one frame.
        s.endedNext.push_back(t);
        s.active.erase(it);
    } else if (t.phase != TouchPhase::Began) {
        // A touch not yet shown keeps Began even if it has moved, so readers do not miss its
        // start.
        t.phase = TouchPhase::Moved;
    }
}

void Input::BeginFrame() {
    State& s = S();
    s.downNow = std::move(s.downNext);
    s.upNow = std::move(s.upNext);
    s.downNext.clear();
    s.upNext.clear();
    s.touches.clear();
    for (auto& [id, t] : s.active) {
        // The copy is taken before the phase and delta are reset for the next frame.
        s.touches.push_back(t);
        // After this frame a new touch is held, and movement is measured afresh.
        if (t.phase == TouchPhase::Began) t.phase = TouchPhase::Stationary;
        else if (t.phase == TouchPhase::Moved) t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }
    for (auto& t : s.endedNext) s.touches.push_back(t);
    s.endedNext.clear();
    std::sort(s.touches.begin(), s.touches.end(), [](const Touch& a, const Touch& b) { return a.fingerId < b.fingerId; });
}

void Input::Reset() { S() = State(); }

}  // namespace furrow
