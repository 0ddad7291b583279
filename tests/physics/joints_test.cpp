#include <gtest/gtest.h>

#include "physics/physics_fixture.h"
#include "platform/physics/character_joint.h"
#include "platform/physics/fixed_joint.h"

namespace furrow::test {
namespace {

// A bar hanging from a fixed kinematic post by a character joint whose twist axis points
// down the bar; the swing about x is what the tests bend.
struct Pendulum {
    explicit Pendulum(World& world) {
        post = MakeBox(world, "Post", glm::vec3(0, 5, 0), glm::vec3(0.2f));
        post->AddComponent<Rigidbody>()->isKinematic = true;
        bar = MakeBox(world, "Bar", glm::vec3(0, 4, 0), glm::vec3(0.2f, 2, 0.2f));
        bar->AddComponent<Rigidbody>()->mass = 5;
        joint = bar->AddComponent<CharacterJoint>();
        joint->anchor = glm::vec3(0, 1, 0);
        joint->axis = glm::vec3(0, 1, 0);
        joint->swingAxis = glm::vec3(1, 0, 0);
        joint->swing1Limit = 20.0f;
        joint->swing2Limit = 20.0f;
        joint->connectedBody = post->GetComponent<Rigidbody>();
    }
    float SwingDegrees() const {
        const glm::vec3 down = bar->GetComponent<Rigidbody>()->rotation() * glm::vec3(0, -1, 0);
        return glm::degrees(std::acos(std::clamp(-down.y, -1.0f, 1.0f)));
    }
    glm::vec3 AnchorGap() const {
        const Rigidbody* b = bar->GetComponent<Rigidbody>();
        return b->position() + b->rotation() * joint->anchor - glm::vec3(0, 5, 0);
    }
    GameObject* post;
    GameObject* bar;
    CharacterJoint* joint;
};

TEST(CharacterJoint, SwingStaysWithinItsLimitAndTheLimitCanChangeWhileAttached) {
    World world;
    Pendulum p(world);
    StepFrames(world, 2);
    ASSERT_TRUE(p.joint->attached());
    EXPECT_LT(glm::length(p.joint->connectedAnchor - glm::vec3(0)), 1e-3f) << "worked out from the poses";
    auto* bar = p.bar->GetComponent<Rigidbody>();
    // A steady push at the bottom that would swing the bar out to about 51 degrees.
    float widest = 0.0f, fastest = 0.0f, worstGap = 0.0f;
    auto push = [&](int frames) {
        widest = fastest = 0.0f;
        for (int i = 0; i < frames; ++i) {
            bar->AddForceAtPosition(glm::vec3(0, 0, 30), bar->position() - glm::vec3(0, 1, 0));
            StepFrames(world, 1);
            widest = std::max(widest, p.SwingDegrees());
            fastest = std::max(fastest, glm::length(bar->angularVelocity()));
            worstGap = std::max(worstGap, glm::length(p.AnchorGap()));
        }
    };
    push(120);
    EXPECT_GT(widest, 18.0f) << "pushed up to the stop";
    EXPECT_LT(widest, 21.0f);

    // Widening while held against the stop: the bar swings on to the new stop.
    p.joint->swing1Limit = p.joint->swing2Limit = 45.0f;
    push(160);
    EXPECT_GT(widest, 43.0f);
    EXPECT_LT(widest, 46.5f);
    EXPECT_LT(fastest, 4.0f) << "rad/s: no jolt";
    // Narrowing while outside the new limit eases it back in without a kick.
    p.joint->swing1Limit = p.joint->swing2Limit = 25.0f;
    push(80);
    EXPECT_LT(p.SwingDegrees(), 26.5f);
    EXPECT_LT(fastest, 4.0f) << "rad/s: no jolt";
    EXPECT_LT(worstGap, 0.01f);
    EXPECT_TRUE(p.joint->attached());
}

// A joint measures its limits from a rest pose: the bodies' pose when it attaches, or the one
// taken before they moved. A bar twisted by 30 degrees after its rest was taken untwisted is
// pulled back within its 5 degree twist limit; without that rest it keeps its new twist.
TEST(CharacterJoint, ARestPoseTakenBeforeTheBodiesMoveIsTheOneItsLimitsKeep) {
    for (bool captured : {false, true}) {
        SCOPED_TRACE(captured ? "rest taken before the twist" : "rest at attaching");
        World world;
        Pendulum p(world);
        p.joint->lowTwistLimit = -5.0f;
        p.joint->highTwistLimit = 5.0f;
        if (captured) p.joint->CaptureRestPose();
        p.bar->transform().SetRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)));
        StepFrames(world, 120);
        ASSERT_TRUE(p.joint->attached());
        const glm::vec3 side = p.bar->GetComponent<Rigidbody>()->rotation() * glm::vec3(1, 0, 0);
        const float twist = glm::degrees(std::atan2(-side.z, side.x));
        if (captured) {
            EXPECT_LT(std::abs(twist), 6.0f);
        } else {
            EXPECT_NEAR(twist, 30.0f, 1.0f);
        }
        EXPECT_LT(glm::length(p.AnchorGap()), 0.01f);
    }
}

struct ReleaseCase {
    const char* name;
    int how;  // 0 connectedBody null, 1 destroy the joint, 2 disable the joint
};

class JointRelease : public ::testing::TestWithParam<ReleaseCase> {};

TEST_P(JointRelease, ReleasedBodyFalls) {
    World world;
    Pendulum p(world);
    StepFrames(world, 20);
    ASSERT_TRUE(p.joint->attached());
    switch (GetParam().how) {
        case 0: p.joint->connectedBody = nullptr; break;
        case 1: world.Destroy(p.joint); break;
        case 2: p.joint->SetEnabled(false); break;
    }
    StepFrames(world, 40);
    EXPECT_LT(p.bar->GetComponent<Rigidbody>()->position().y, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Ways, JointRelease,
                         ::testing::Values(ReleaseCase{"ConnectedBodyNull", 0}, ReleaseCase{"Destroyed", 1},
                                           ReleaseCase{"Disabled", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FixedJoint, HoldsTheRelativePoseOfTwoBodies) {
    World world;
    MakeGround(world);
    GameObject* a = MakeBox(world, "A", glm::vec3(0, 3, 0), glm::vec3(1));
    a->AddComponent<Rigidbody>();
    GameObject* b = MakeBox(world, "B", glm::vec3(1.5f, 3.5f, 0), glm::vec3(1));
    b->AddComponent<Rigidbody>();
    b->AddComponent<FixedJoint>()->connectedBody = a->GetComponent<Rigidbody>();
    StepFrames(world, 200);
    const glm::vec3 offset = glm::inverse(a->transform().rotation()) * (b->transform().position() - a->transform().position());
    EXPECT_LT(glm::distance(offset, glm::vec3(1.5f, 0.5f, 0)), 0.02f);
}

}  // namespace
}  // namespace furrow::test
