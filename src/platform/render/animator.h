#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/content/field_table.h"
#include "platform/render/animation_clip.h"
#include "platform/scene/component.h"

namespace furrow {

struct AnimatorState {
    std::string name;
    AnimationClip clip;  // looped or held at its end
    float speed = 1.0f;
    static void Describe(FieldTable<AnimatorState>& t);
};

// A change of state when a bool parameter takes a value. from "" = from any state.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::string parameter;
    bool value = true;
    float duration = 0.25f;  // cross-fade seconds
    static void Describe(FieldTable<AnimatorTransition>& t);
};

// A state machine of clips with cross-fades, driven by bool parameters (door open, arm
// raised). Content:
//   { "type": "Animator", "states": [ { "name": "Idle", "clip": {clip} }, ... ],
//     "transitions": [ { "from": "Idle", "to": "Open", "parameter": "open", "value": true,
//                        "duration": 0.3 } ], "defaultState": "Idle" }
class Animator : public Component {
public:
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;

    static void Describe(FieldTable<Animator>& t);

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    // Fades from the current pose into the state over `duration` seconds; false if unknown.
    bool CrossFade(const std::string& state, float duration);
    bool Play(const std::string& state) { return CrossFade(state, 0.0f); }
    const std::string& currentState() const { return current_; }
    bool isInTransition() const { return !previous_.empty(); }
    float stateTime() const { return time_; }

    void Awake() override;
    void Update() override;
    // Advances by dt (Update uses the frame time).
    void Advance(float dt);

private:
    const AnimatorState* Find(const std::string& name) const;
    void Apply();
    std::map<std::string, bool> bools_;
    std::string current_;
    std::string previous_;
    float time_ = 0.0f;
    float previousTime_ = 0.0f;
    float fade_ = 0.0f;
    float fadeDuration_ = 0.0f;
};

}  // namespace furrow
