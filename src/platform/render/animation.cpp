/*
 * Moves one object through a named clip: Play picks the clip and rewinds, Update advances the
 * clock, and both pass the sampled pose to Apply, which writes it to the transform and material.
 * The current clip is kept by name and looked up again at each use, so changing the clip list
 * leaves no dangling pointer.
 */
#include "platform/render/animation.h"

#include "platform/content/component_registry.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"

namespace furrow {

void Animation::Describe(FieldTable<Animation>& t) {
    t.Field("clips", &Animation::clips).Field("playAutomatically", &Animation::playAutomatically).Field("speed", &Animation::speed);
}

void Animation::Awake() {
    if (!playAutomatically.empty()) Play(playAutomatically);
}

const AnimationClip* Animation::FindClip(const std::string& name) const {
    for (const auto& clip : clips) {
        if (clip.name == name) return &clip;
    }
    return nullptr;
}

bool Animation::Play(const std::string& name) {
    const AnimationClip* clip = FindClip(name);
    if (!clip) return false;
    current_ = name;
    time_ = 0.0f;
    playing_ = true;
    Apply(clip->Sample(0.0f));
    return true;
}

void Animation::Stop() { playing_ = false; }

// Leaves playing_ as it is: a stopped clip can be posed this way, and a running one carries on
// from t.
void Animation::SetTime(float t) {
    const AnimationClip* clip = FindClip(current_);
    if (!clip) return;
    time_ = t;
    Apply(clip->Sample(t));
}

void Animation::Update() {
    if (!playing_) return;
    const AnimationClip* clip = FindClip(current_);
    if (!clip) {
        playing_ = false;
        return;
    }
    time_ += Time::deltaTime * speed;
    // With length 2, time 1.9 and a step of 0.2, the clock is pulled back from 2.1 to 2, and the
    // sample below lands exactly on the last key.
    if (!clip->loop && time_ >= clip->length()) {
        time_ = clip->length();
        playing_ = false;  // the last pose holds
    }
    Apply(clip->Sample(time_));
}

void Animation::Apply(const AnimationPose& pose) {
    Transform& t = transform();
    if (pose.position) t.SetLocalPosition(*pose.position);
    if (pose.euler) t.SetLocalEulerAngles(*pose.euler);
    if (pose.scale) t.SetLocalScale(*pose.scale);
    if (pose.alpha) {
        alpha_ = *pose.alpha;
        if (auto* renderer = GetComponent<MeshRenderer>()) renderer->material.color.a = alpha_;
    }
}

}  // namespace furrow

FURROW_REGISTER_COMPONENT(furrow::Animation)
