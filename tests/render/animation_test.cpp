/*
 * Checks keyframe clips and the two components that play them: Animation plays a clip by name, and
 * Animator moves between states when a bool parameter changes. The clips are built in code with
 * few keys, so the expected poses can be worked out by hand. Poses are either sampled straight
 * from a clip or read back from the transform and material after time has advanced.
 */
#include <gtest/gtest.h>

#include "platform/render/animation.h"
#include "platform/render/animator.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/world.h"

namespace furrow {
namespace {

// The tracks differ in length on purpose: position runs to 2 s and alpha only to 1 s. The euler
// track stays empty, so sampled poses must leave that part unset.
AnimationClip Rise(const std::string& name, float height, bool loop = false) {
    AnimationClip clip;
    clip.name = name;
    clip.loop = loop;
    clip.position = {{0.0f, {0, 0, 0}}, {1.0f, {0, height, 0}}, {2.0f, {0, height, 4}}};
    clip.alpha = {{0.0f, 0.0f}, {1.0f, 1.0f}};
    return clip;
}

TEST(AnimationClipTest, SamplesInterpolateHoldTheEndsAndWrapWhenLooping) {
    const AnimationClip clip = Rise("rise", 2.0f);
    const AnimationClip looped = Rise("rise", 2.0f, true);
    struct Case {
        float t;
        glm::vec3 position;
        float alpha;
        const AnimationClip* clip;
    } cases[] = {
        {-1.0f, {0, 0, 0}, 0.0f, &clip},   // before the first key: the first holds
        {0.5f, {0, 1, 0}, 0.5f, &clip},
        {1.5f, {0, 2, 2}, 1.0f, &clip},    // alpha ended at 1 s and holds
        {9.0f, {0, 2, 4}, 1.0f, &clip},
        {2.5f, {0, 1, 0}, 0.5f, &looped},  // 2.5 s of a 2 s loop is 0.5 s
    };
    for (const auto& c : cases) {
        const AnimationPose pose = c.clip->Sample(c.t);
        ASSERT_TRUE(pose.position && pose.alpha);
        EXPECT_NEAR(glm::distance(*pose.position, c.position), 0.0f, 1e-5f) << "t=" << c.t;
        EXPECT_NEAR(*pose.alpha, c.alpha, 1e-5f) << "t=" << c.t;
        EXPECT_FALSE(pose.euler.has_value());
    }
    // The longest track sets the length: 2 s from position, not 1 s from alpha.
    EXPECT_FLOAT_EQ(clip.length(), 2.0f);
}

TEST(AnimationTest, PlayMovesTheTransformAndFadesTheMaterialThenStops) {
    World world;
    GameObject* go = world.CreateGameObject("Panel");
    auto* renderer = go->AddComponent<MeshRenderer>();
    auto* animation = go->AddComponent<Animation>();
    animation->clips = {Rise("rise", 2.0f)};
    // An unknown name is refused and starts nothing.
    EXPECT_FALSE(animation->Play("missing"));
    ASSERT_TRUE(animation->Play("rise"));
    EXPECT_TRUE(animation->IsPlaying("rise"));
    for (int i = 0; i < 30; ++i) world.Step(1.0f / 60.0f);
    // Thirty frames are 0.5 s, half way to the key at 1 s: y is half of 2 and alpha is 0.5.
    EXPECT_NEAR(go->transform().localPosition().y, 1.0f, 0.02f);
    EXPECT_NEAR(renderer->material.color.a, 0.5f, 0.02f);
    // Now 2.5 s in all, past the 2 s end of a clip that does not loop.
    for (int i = 0; i < 120; ++i) world.Step(1.0f / 60.0f);
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_NEAR(go->transform().localPosition().z, 4.0f, 1e-4f);  // the last pose holds
}

TEST(AnimatorTest, BoolParametersCrossFadeBetweenStates) {
    World world;
    GameObject* go = world.CreateGameObject("Door");
    auto* animator = go->AddComponent<Animator>();
    AnimationClip closed, open;
    // A single key gives the same pose at any time, so an angle between 0 and 90 can only come
    // from the cross-fade.
    closed.euler = {{0.0f, {0, 0, 0}}};
    open.euler = {{0.0f, {0, 90, 0}}};
    animator->states = {{"Closed", closed, 1.0f}, {"Open", open, 1.0f}};
    // The first transition fades from Closed to Open over 0.5 s when "open" is true. The second
    // has an empty source, which matches any state, and a fade of 0.
    animator->transitions = {{"Closed", "Open", "open", true, 0.5f}, {"", "Closed", "open", false, 0.0f}};
    animator->Play("Closed");
    EXPECT_FALSE(animator->GetBool("open"));

    animator->SetBool("open", true);
    EXPECT_TRUE(animator->GetBool("open"));
    // The target becomes the current state as soon as the fade begins, not when it ends.
    EXPECT_EQ(animator->currentState(), "Open");
    EXPECT_TRUE(animator->isInTransition());
    animator->Advance(0.25f);
    EXPECT_NEAR(go->transform().localEulerAngles().y, 45.0f, 0.01f);  // half way through the fade
    // The fade has now had 0.75 s of its 0.5 s, and the blend must stop at 90 degrees without
    // overshooting.
    animator->Advance(0.5f);
    EXPECT_FALSE(animator->isInTransition());
    EXPECT_NEAR(go->transform().localEulerAngles().y, 90.0f, 0.01f);

    animator->SetBool("open", false);  // from any state, at once
    EXPECT_EQ(animator->currentState(), "Closed");
    // With no fade time, SetBool itself applies the new pose; no Advance is needed before reading
    // it.
    EXPECT_NEAR(go->transform().localEulerAngles().y, 0.0f, 0.01f);
    EXPECT_FALSE(animator->CrossFade("Missing", 0.2f));
}

}  // namespace
}  // namespace furrow
