/*
 * Turns key frames into a pose for a given time, and mixes two poses into one. Sample first folds
 * the time of a looping clip into its length, then interpolates the channels that have keys.
 * Channels without keys stay unset through sampling, and Blend treats them separately from those
 * set on both sides.
 */
#include "platform/render/animation_clip.h"

#include <algorithm>

namespace furrow {

void Vec3Key::Describe(FieldTable<Vec3Key>& table) { table.Field("t", &Vec3Key::t).Field("v", &Vec3Key::v); }
void FloatKey::Describe(FieldTable<FloatKey>& table) { table.Field("t", &FloatKey::t).Field("v", &FloatKey::v); }

void AnimationClip::Describe(FieldTable<AnimationClip>& t) {
    t.Field("name", &AnimationClip::name)
        .Field("loop", &AnimationClip::loop)
        .Field("position", &AnimationClip::position)
        .Field("euler", &AnimationClip::euler)
        .Field("scale", &AnimationClip::scale)
        .Field("alpha", &AnimationClip::alpha);
}

namespace {

template <class Key> float LastTime(const std::vector<Key>& keys) { return keys.empty() ? 0.0f : keys.back().t; }

// Keys are expected in time order; before the first and after the last the ends hold.
template <class Key> auto SampleKeys(const std::vector<Key>& keys, float time) {
    // Needs at least one key, which Sample checks before calling. These two returns also leave a
    // time strictly inside the range, so upper_bound below finds a key that has another before it.
    if (time <= keys.front().t) return keys.front().v;
    if (time >= keys.back().t) return keys.back().v;
    auto upper = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.t; });
    const Key& b = *upper;
    const Key& a = *(upper - 1);
    const float span = b.t - a.t;
    // Keys at 1 and 3 with time 1.5 give a weight of 0.25.
    const float w = span > 0.0f ? (time - a.t) / span : 1.0f;
    return a.v + (b.v - a.v) * w;
}

template <class T> std::optional<T> Mix(const std::optional<T>& a, const std::optional<T>& b, float w) {
    if (a && b) return *a + (*b - *a) * w;
    // With one side set, its value is taken whole whatever the weight; with neither, the result
    // stays unset.
    return w < 0.5f ? (a ? a : b) : (b ? b : a);
}

}  // namespace

float AnimationClip::length() const {
    return std::max({LastTime(position), LastTime(euler), LastTime(scale), LastTime(alpha)});
}

AnimationPose AnimationClip::Sample(float time) const {
    const float len = length();
    if (loop && len > 0.0f) {
        // fmod keeps the sign, so the step below lifts negative times: with length 2, time 5
        // becomes 1 and -0.5 becomes 1.5. A time equal to the length wraps to 0.
        time = std::fmod(time, len);
        if (time < 0.0f) time += len;
    }
    AnimationPose pose;
    if (!position.empty()) pose.position = SampleKeys(position, time);
    if (!euler.empty()) pose.euler = SampleKeys(euler, time);
    if (!scale.empty()) pose.scale = SampleKeys(scale, time);
    if (!alpha.empty()) pose.alpha = SampleKeys(alpha, time);
    return pose;
}

AnimationPose AnimationPose::Blend(const AnimationPose& a, const AnimationPose& b, float w) {
    AnimationPose out;
    out.position = Mix(a.position, b.position, w);
    out.euler = Mix(a.euler, b.euler, w);
    out.scale = Mix(a.scale, b.scale, w);
    out.alpha = Mix(a.alpha, b.alpha, w);
    return out;
}

}  // namespace furrow
