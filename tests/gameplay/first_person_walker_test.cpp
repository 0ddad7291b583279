// The driver's walker on plain test ground: it walks, keeps to the ground, stops at walls,
// climbs low steps and stands still on a slope.
#include <memory>

#include <gtest/gtest.h>

#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/first_person_walker.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/world.h"
#include "support/game_test.h"

namespace furrow {
namespace {

// Places the game's driver on plain boxes, feeds its horizontal and vertical inputs and measures
// where it stands after some simulated time. Each test builds its obstacles on the ground laid by
// SetUp, spawns the walker, and lets it land or settle before the movement that counts. Positions
// are read back through At, and the tolerances leave room for starting, stopping and contact.
class Walker : public testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        NewWorld();
        // One metre thick and centred at -0.5, the ground has its top at y = 0, so a walker's y is
        // its height above the ground.
        Box("Ground", {0, -0.5f, 0}, {200, 1, 200});
    }
    // The position is the centre of the box and the size its full extent; the angles are in
    // degrees.
    void Box(const char* name, glm::vec3 at, glm::vec3 size, glm::vec3 euler = glm::vec3(0)) {
        GameObject* o = world_->CreateGameObject(name);
        o->transform().SetPosition(at);
        o->transform().SetEulerAngles(euler);
        o->AddComponent<BoxCollider>()->size = size;
    }
    // The game's own driver, facing +z.
    FirstPersonWalker& Spawn(glm::vec3 at) {
        GameObject* o = Resources::Load("Driver/driver")->Instantiate(*world_, at, glm::quat(1, 0, 0, 0));
        return *o->GetComponent<FirstPersonWalker>();
    }
    static glm::vec3 At(FirstPersonWalker& w) { return w.transform().position(); }
};

TEST_F(Walker, WalksAtItsSpeedAlongTheGroundAndStopsWhenLetGo) {
    FirstPersonWalker& w = Spawn({0, 0, 0});
    ASSERT_TRUE(w.target);
    Step(0.3f);
    EXPECT_TRUE(w.isGrounded());
    w.vertical = 1.0f;
    w.horizontal = 1.0f;  // diagonals are no faster
    Step(2.0f);
    const glm::vec3 walked = At(w);
    // Two seconds at walkSpeed, with 0.4 m allowed for getting going. Inputs added without a limit
    // would carry it about 1.41 times as far.
    EXPECT_NEAR(glm::length(glm::vec2(walked.x, walked.z)), 2.0f * w.walkSpeed, 0.4f);
    EXPECT_NEAR(walked.x, walked.z, 0.1f);
    EXPECT_NEAR(walked.y, 0.0f, 0.05f);
    w.vertical = w.horizontal = 0.0f;
    // The walker gets 0.2 s to come to a halt before the resting place is taken; the next second
    // then measures drift alone.
    Step(0.2f);
    const glm::vec3 rest = At(w);
    Step(1.0f);
    EXPECT_LT(glm::distance(At(w), rest), 0.02f);
}

TEST_F(Walker, AWallStopsItAndAFallEndsOnTheGround) {
    Box("Wall", {0, 1.5f, 3}, {6, 3, 0.4f});
    FirstPersonWalker& w = Spawn({0, 2.0f, 0});  // dropped from 2 m
    Step(1.0f);
    EXPECT_NEAR(At(w).y, 0.0f, 0.05f);
    w.vertical = 1.0f;
    Step(2.0f);
    // The wall's near face is at 3 - 0.2 = 2.8, and a further 0.25 is kept for the walker's own
    // body, so its centre stays below 2.55.
    EXPECT_LT(At(w).z, 3.0f - 0.2f - 0.25f) << "kept on this side of the wall";
    EXPECT_NEAR(At(w).y, 0.0f, 0.05f) << "not climbing it";
}

TEST_F(Walker, ClimbsALowStepButNotAKneeHighOne) {
    struct Case {
        float height;
        bool climbs;
        float x;
    };
    // The steps are 4 m wide and centred at x = -5 and 5, which leaves 6 m between them, so both
    // walkers can share one run.
    const Case cases[] = {{0.25f, true, -5.0f}, {0.6f, false, 5.0f}};
    FirstPersonWalker* walkers[2];
    for (int i = 0; i < 2; ++i) {
        // Half the height as centre puts the base on the ground, and 20 m of depth around z = 12
        // reaches from 2 to 22.
        Box("Step", {cases[i].x, cases[i].height / 2, 12}, {4, cases[i].height, 20});  // from z 2 on
        walkers[i] = &Spawn({cases[i].x, 0, 0});
    }
    Step(0.2f);
    for (FirstPersonWalker* w : walkers) w->vertical = 1.0f;
    Step(2.0f);
    for (int i = 0; i < 2; ++i) {
        const glm::vec3 at = At(*walkers[i]);
        // Comparing the two truth values checks both outcomes: the first walker must rise above
        // 0.20 m, the second must stay at or below 0.55 m.
        EXPECT_EQ(at.y > cases[i].height - 0.05f, cases[i].climbs) << cases[i].height << " m: at " << at.y;
        EXPECT_EQ(at.z > 2.2f, cases[i].climbs) << cases[i].height << " m: z " << at.z;
    }
}

TEST_F(Walker, StandsStillOnAWalkableSlope) {
    Box("Slope", {0, 0, 10}, {10, 1, 30}, {-20, 0, 0});  // rises towards +z
    // The slope's surface is about 0.53 m high at z = 10, so the walker falls roughly 3.5 m and
    // needs the time below to land and settle.
    FirstPersonWalker& w = Spawn({0, 4.0f, 10});
    Step(1.5f);
    ASSERT_TRUE(w.isGrounded());
    const glm::vec3 rest = At(w);
    Step(2.0f);
    EXPECT_LT(glm::distance(At(w), rest), 0.05f);
}

}  // namespace
}  // namespace furrow
