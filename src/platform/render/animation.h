#pragma once
#include <string>
#include <vector>

#include "platform/content/field_table.h"
#include "platform/render/animation_clip.h"
#include "platform/scene/component.h"

namespace furrow {

// Plays named clips on its object's transform (and the alpha of its MeshRenderer's
// material). Content: { "type": "Animation", "clips": [ {clip}, ... ], "playAutomatically": "" }
class Animation : public Component {
public:
    std::vector<AnimationClip> clips;
    std::string playAutomatically;  // clip name started on Awake; empty: none
    float speed = 1.0f;

    static void Describe(FieldTable<Animation>& t);

    // False when there is no clip of that name.
    bool Play(const std::string& name);
    void Stop();
    bool isPlaying() const { return playing_; }
    bool IsPlaying(const std::string& name) const { return playing_ && current_ == name; }
    const std::string& currentClip() const { return current_; }
    float time() const { return time_; }
    // The alpha last applied (1 when no clip has an alpha channel).
    float alpha() const { return alpha_; }
    const AnimationClip* FindClip(const std::string& name) const;
    // Jumps the current clip to a time and applies it.
    void SetTime(float t);

    void Awake() override;
    void Update() override;

private:
    void Apply(const AnimationPose& pose);
    std::string current_;
    float time_ = 0.0f;
    float alpha_ = 1.0f;
    bool playing_ = false;
};

}  // namespace furrow
