/*
 * Runs a state machine whose states each play a clip, fading from one to the next. SetBool looks
 * for a matching transition and starts it through CrossFade; Update then moves the clocks in
 * Advance, and Apply samples, blends and writes the pose. A non-empty previous_ marks a fade in
 * progress, and states are looked up by name at each use.
 */
#include "platform/render/animator.h"

#include <algorithm>

#include "platform/content/component_registry.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"

namespace furrow {

void AnimatorState::Describe(FieldTable<AnimatorState>& t) {
    t.Field("name", &AnimatorState::name).Field("clip", &AnimatorState::clip).Field("speed", &AnimatorState::speed);
}

void AnimatorTransition::Describe(FieldTable<AnimatorTransition>& t) {
    t.Field("from", &AnimatorTransition::from)
        .Field("to", &AnimatorTransition::to)
        .Field("parameter", &AnimatorTransition::parameter)
        .Field("value", &AnimatorTransition::value)
        .Field("duration", &AnimatorTransition::duration);
}

void Animator::Describe(FieldTable<Animator>& t) {
    t.Field("states", &Animator::states).Field("transitions", &Animator::transitions).Field("defaultState", &Animator::defaultState);
}

void Animator::Awake() {
    // Without a named default the first state in the list starts; with no states at all nothing
    // plays.
    const std::string start = defaultState.empty() && !states.empty() ? states.front().name : defaultState;
    if (!start.empty()) Play(start);
}

const AnimatorState* Animator::Find(const std::string& name) const {
    for (const auto& s : states) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

void Animator::SetBool(const std::string& name, bool value) {
    // GetBool also gives false for a parameter not yet set, so the count check lets a first
    // SetBool(name, false) fire its transitions.
    const bool changed = GetBool(name) != value || !bools_.count(name);
    bools_[name] = value;
    if (!changed) return;
    // The first match in list order wins. Transitions into the state already playing are passed
    // over, and the search goes on.
    for (const auto& tr : transitions) {
        if (tr.parameter != name || tr.value != value) continue;
        if (!tr.from.empty() && tr.from != current_) continue;
        if (tr.to == current_) continue;
        CrossFade(tr.to, tr.duration);
        return;
    }
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

bool Animator::CrossFade(const std::string& state, float duration) {
    if (!Find(state)) return false;
    if (duration > 0.0f && !current_.empty()) {
        // One outgoing state is kept, so a fade started during another replaces the older source
        // with the state that was being entered.
        previous_ = current_;
        previousTime_ = time_;
        fade_ = 0.0f;
        fadeDuration_ = duration;
    } else {
        // A cut also ends a fade in progress; otherwise Apply would go on blending in the old
        // state.
        previous_.clear();
    }
    current_ = state;
    time_ = 0.0f;
    Apply();
    return true;
}

void Animator::Update() { Advance(Time::deltaTime); }

void Animator::Advance(float dt) {
    const AnimatorState* state = Find(current_);
    if (!state) return;
    time_ += dt * state->speed;
    if (!previous_.empty()) {
        // The outgoing clip keeps running at its own speed while it fades out.
        if (const AnimatorState* prev = Find(previous_)) previousTime_ += dt * prev->speed;
        fade_ += dt;
        if (fade_ >= fadeDuration_) previous_.clear();
    }
    Apply();
}

void Animator::Apply() {
    const AnimatorState* state = Find(current_);
    if (!state) return;
    AnimationPose pose = state->clip.Sample(time_);
    if (!previous_.empty()) {
        if (const AnimatorState* prev = Find(previous_)) {
            // 0.1 s into a fade of 0.25 s the weight is 0.4: 60% outgoing pose, 40% incoming.
            const float w = fadeDuration_ > 0.0f ? std::clamp(fade_ / fadeDuration_, 0.0f, 1.0f) : 1.0f;
            pose = AnimationPose::Blend(prev->clip.Sample(previousTime_), pose, w);
        }
    }
    Transform& t = transform();
    if (pose.position) t.SetLocalPosition(*pose.position);
    if (pose.euler) t.SetLocalEulerAngles(*pose.euler);
    if (pose.scale) t.SetLocalScale(*pose.scale);
    if (pose.alpha) {
        if (auto* renderer = GetComponent<MeshRenderer>()) renderer->material.color.a = *pose.alpha;
    }
}

}  // namespace furrow

FURROW_REGISTER_COMPONENT(furrow::Animator)
