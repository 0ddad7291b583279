/*
 * Checks how a Rigidbody and its Transform stay in step while bodies are pushed, switched between
 * kinematic and dynamic, teleported, put to sleep or built from several colliders. Each test makes
 * its own world, changes the body between steps, advances a known number of fixed steps and
 * compares the pose or velocity with a value worked out by hand. Physics keeps its own pose and
 * the Transform may show a blended one, so the choice of which to read matters in the checks.
 */
#include <gtest/gtest.h>

#include "physics/physics_fixture.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"

namespace furrow::test {
namespace {

TEST(Rigidbody, SwitchingKinematicKeepsThePose) {
    World world;
    MakeGround(world);
    GameObject* ball = MakeBall(world, "Ball", glm::vec3(0, 3, 0));
    auto* body = ball->GetComponent<Rigidbody>();
    // The spin gives the body a changing orientation, so the later rotation check has something to
    // lose.
    body->SetAngularVelocity(glm::vec3(0, 2, 0));
    StepFrames(world, 10);
    // Ten steps are 0.25 s, a fall of about 0.3 m, so the ball is still well clear of the ground
    // when it is frozen.
    const glm::vec3 falling = body->position();
    ASSERT_LT(falling.y, 3.0f);
    body->isKinematic = true;
    StepFrames(world, 20);
    EXPECT_NEAR(glm::distance(body->position(), falling), 0.0f, 1e-4f) << "a kinematic body stays put";
    EXPECT_NEAR(glm::distance(ball->transform().position(), falling), 0.0f, 1e-4f);
    const glm::quat held = body->rotation();
    body->isKinematic = false;
    StepFrames(world, 1);
    // One step from rest falls about 9.81 * 0.025 * 0.025 = 0.006 m, which fits the limit.
    // Resuming the earlier 2.4 m/s would move it 0.06 m and fail.
    EXPECT_LT(glm::distance(body->position(), falling), 0.01f) << "no jump when it becomes dynamic again";
    // The absolute value is needed because q and -q describe the same rotation.
    EXPECT_GT(std::abs(glm::dot(body->rotation(), held)), 0.999f);
    StepFrames(world, 200);
    EXPECT_NEAR(body->position().y, 0.5f, 0.02f) << "then it falls and lands";
}

TEST(Rigidbody, ForceModesChangeVelocityAsDocumented) {
    World world;
    struct Case {
        ForceMode mode;
        glm::vec3 push;
        float expectedSpeed;
    };
    const float dt = 0.025f;
    // With a mass of 2, Impulse gives 4 / 2 = 2 m/s and VelocityChange gives 4 m/s whatever the
    // mass. Force gives 400 / 2 * 0.025 = 5 m/s and Acceleration 40 * 0.025 = 1 m/s, each acting
    // for one step.
    for (const Case& c : {Case{ForceMode::Impulse, glm::vec3(4, 0, 0), 2.0f}, Case{ForceMode::VelocityChange, glm::vec3(4, 0, 0), 4.0f},
                          Case{ForceMode::Force, glm::vec3(400, 0, 0), 400.0f / 2.0f * dt},
                          Case{ForceMode::Acceleration, glm::vec3(40, 0, 0), 40.0f * dt}}) {
        GameObject* ball = MakeBall(world, "Ball", glm::vec3(0, 10, 0), 0.5f, 2.0f);
        auto* body = ball->GetComponent<Rigidbody>();
        body->useGravity = false;
        StepFrames(world, 1);
        body->AddForce(c.push, c.mode);
        // Exactly one step follows the push; the expected speeds for Force and Acceleration count
        // a single dt.
        StepFrames(world, 1, dt);
        EXPECT_NEAR(body->velocity().x, c.expectedSpeed, 1e-3f) << static_cast<int>(c.mode);
        // Removed at once, because the next case creates its ball at the same spot and the two
        // would overlap.
        world.DestroyImmediate(ball);
    }
}

TEST(Rigidbody, FrozenRotationAndDisabledGravity) {
    World world;
    GameObject* ball = MakeBall(world, "Ball", glm::vec3(0, 5, 0));
    auto* body = ball->GetComponent<Rigidbody>();
    body->useGravity = false;
    body->SetFreezeRotation(true);
    StepFrames(world, 2);
    // An impulse would spin a free body immediately, so zero angular velocity afterwards shows
    // that the freeze holds.
    body->AddTorque(glm::vec3(0, 50, 0), ForceMode::Impulse);
    StepFrames(world, 20);
    EXPECT_NEAR(body->position().y, 5.0f, 1e-4f);
    EXPECT_NEAR(glm::length(body->angularVelocity()), 0.0f, 1e-4f);
    body->useGravity = true;
    StepFrames(world, 20);
    // Twenty steps are 0.5 s, enough to fall about 1.2 m from y = 5.
    EXPECT_LT(body->position().y, 4.0f);
}

TEST(Rigidbody, RestingBodyFallsAsleepAndWakesWhenPushed) {
    World world;
    MakeGround(world);
    auto* body = MakeBall(world, "Ball", glm::vec3(0, 0.5f, 0))->GetComponent<Rigidbody>();
    StepFrames(world, 200);
    EXPECT_TRUE(body->IsSleeping());
    body->AddForce(glm::vec3(2, 0, 0), ForceMode::VelocityChange);
    // Read before any step, so AddForce itself has to wake the body.
    EXPECT_FALSE(body->IsSleeping());
    StepFrames(world, 10);
    // At 2 m/s for 0.25 s the ball could cover 0.5 m; the lower bound leaves room for what
    // friction takes while it starts to roll.
    EXPECT_GT(body->position().x, 0.2f);
}

// The simulation steps once per fixed step; the Transform shows a pose blended between the
// last two steps while physics keeps its own.
TEST(Rigidbody, OneStepPerFixedStepAndInterpolatedDrawing) {
    World world;
    // Set directly and not through StepFrames, which would make frame and fixed step equal and
    // leave nothing to interpolate.
    Time::fixedDeltaTime = 0.03f;
    GameObject* ball = MakeBall(world, "Ball", glm::vec3(0, 100, 0));
    auto* body = ball->GetComponent<Rigidbody>();
    body->useGravity = false;
    body->SetVelocity(glm::vec3(10, 0, 0));
    auto* physics = PhysicsWorld::Find(&world);
    for (int i = 0; i < 10; ++i) world.Step(0.02f);  // 0.2 s of frames: 6 steps of 0.03 s, 0.02 s left over
    EXPECT_EQ(physics->stepCount(), 6);
    // Six steps of 0.03 s at 10 m/s are 1.8 m.
    EXPECT_NEAR(body->position().x, 1.8f, 1e-3f);
    const float fraction = 0.02f / 0.03f;
    EXPECT_NEAR(physics->interpolationFactor(), fraction, 1e-3f);
    // The last two steps stand at 1.5 and 1.8, and the leftover 0.02 s is two thirds of a step, so
    // the Transform shows 1.7.
    EXPECT_NEAR(ball->transform().position().x, 1.5f + 0.3f * fraction, 1e-3f) << "drawn between steps";
    EXPECT_NEAR(body->interpolatedPosition().x, ball->transform().position().x, 1e-4f);
    // The leftover 0.02 s plus this frame makes 0.04 s, enough for one step. From 1.8 that leads
    // to 2.1; starting from the drawn 1.7 would give 2.0.
    world.Step(0.02f);  // one more step: physics continues from its own pose, not the drawn one
    EXPECT_NEAR(body->position().x, 2.1f, 1e-3f);
}

TEST(Rigidbody, MovingTheTransformTeleportsADynamicBody) {
    World world;
    GameObject* ball = MakeBall(world, "Ball", glm::vec3(0, 10, 0));
    auto* body = ball->GetComponent<Rigidbody>();
    StepFrames(world, 5);
    ball->transform().SetPosition(glm::vec3(20, 50, 0));
    StepFrames(world, 1);
    EXPECT_NEAR(body->position().x, 20.0f, 1e-4f);
    // Gravity stays on and the ball was already falling, so y gets a metre of slack while x must
    // match closely.
    EXPECT_GT(body->position().y, 49.0f);
}

// Whatever else happens to a body in the frame its Transform is moved — a switch to or from
// kinematic before or after the move, an earlier or later MovePosition — the body stands
// where it was put last, and stays there.
TEST(Rigidbody, AMovedTransformHoldsWhateverTheOrderOfSwitchesAndMoves) {
    enum class Op { Place, Kinematic, Dynamic, MoveTo };
    struct Case {
        const char* name;
        bool startsKinematic;
        std::vector<Op> ops;
        // True where MoveTo comes after Place, so the last pose given is the move target.
        bool endsAtMoveTarget;
    };
    const Case cases[] = {
        {"place, then kinematic", false, {Op::Place, Op::Kinematic}, false},
        {"kinematic, then place", false, {Op::Kinematic, Op::Place}, false},
        {"place, then dynamic", true, {Op::Place, Op::Dynamic}, false},
        {"dynamic, then place", true, {Op::Dynamic, Op::Place}, false},
        {"place, kinematic, dynamic", false, {Op::Place, Op::Kinematic, Op::Dynamic}, false},
        {"place, dynamic, kinematic", true, {Op::Place, Op::Dynamic, Op::Kinematic}, false},
        {"dynamic: move, then place", false, {Op::MoveTo, Op::Place}, false},
        {"dynamic: place, then move", false, {Op::Place, Op::MoveTo}, true},
        {"kinematic: move, then place", true, {Op::MoveTo, Op::Place}, false},
        {"kinematic: place, then move", true, {Op::Place, Op::MoveTo}, true},
        {"kinematic: place, move, dynamic", true, {Op::Place, Op::MoveTo, Op::Dynamic}, true},
    };
    // The two points are 1 m apart and the tolerance is 1 mm, so a body that followed the wrong
    // request cannot pass.
    const glm::vec3 placed(40, 12, -7), target(41, 12, -7);
    // Only Place sets a rotation, and each case contains a Place, so this turn is expected at the
    // end even where MoveTo wins the position.
    const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    for (const Case& c : cases) {
        World world;
        GameObject* ball = MakeBall(world, "Ball", glm::vec3(0, 3, 0));
        auto* body = ball->GetComponent<Rigidbody>();
        body->useGravity = false;  // what is left standing is the pose it was given
        body->isKinematic = c.startsKinematic;
        // Lets the body settle into the simulation in its starting mode before the operations run
        // together within one frame.
        StepFrames(world, 5);
        for (Op op : c.ops) {
            switch (op) {
                case Op::Place: ball->transform().SetPositionAndRotation(placed, turned); break;
                case Op::Kinematic: body->isKinematic = true; break;
                case Op::Dynamic: body->isKinematic = false; break;
                case Op::MoveTo: body->MovePosition(target); break;
            }
        }
        const glm::vec3 expected = c.endsAtMoveTarget ? target : placed;
        // The first check looks at the physics pose right after the step that applies the
        // operations. The 30 further steps expose leftover velocity: covering 1 m in one step
        // means 40 m/s, which would carry the body 30 m away by then.
        StepFrames(world, 1);
        EXPECT_LT(glm::distance(body->position(), expected), 1e-3f) << c.name;
        StepFrames(world, 30);
        EXPECT_LT(glm::distance(ball->transform().position(), expected), 1e-3f) << c.name;
        EXPECT_GT(std::abs(glm::dot(ball->transform().rotation(), turned)), 0.9999f) << c.name;
        // A turn of 90 degrees taken as motion, not as a placement, would leave a spin behind.
        EXPECT_LT(glm::length(body->angularVelocity()), 1e-3f) << c.name;
    }
}

// Forces pushed before the next step (a vehicle's suspension in FixedUpdate) meet the body at
// the place it was moved to, not at the one it left: a lift through the new centre of mass
// does not spin it.
class Lifter : public Component {
public:
    void FixedUpdate() override {
        // Equals the weight of a 1 kg body, so it cancels gravity. It acts at the Transform's
        // position, which for a ball is its centre, and so has no lever arm.
        GetComponent<Rigidbody>()->AddForceAtPosition(glm::vec3(0, 9.81f, 0), transform().position());
    }
};

// If the body were still at x = 0 when the lift is applied at x = 300, the 300 m arm would give a
// torque of about 2900 N m and a violent spin.
TEST(Rigidbody, ForcesAfterAMoveActAtTheNewPlace) {
    World world;
    GameObject* ball = MakeBall(world, "Ball", glm::vec3(0, 3, 0));
    auto* body = ball->GetComponent<Rigidbody>();
    StepFrames(world, 1);
    ball->AddComponent<Lifter>();
    ball->transform().SetPosition(glm::vec3(300, 3, 0));
    // Clears the fall speed from the first step. The lift only balances the weight, so about 0.25
    // m/s would persist and drift 0.12 m in 20 steps, over the 0.05 m limit.
    body->SetVelocity(glm::vec3(0.0f));
    StepFrames(world, 20);
    EXPECT_LT(glm::length(body->angularVelocity()), 1e-3f);
    EXPECT_LT(glm::distance(body->position(), glm::vec3(300, 3, 0)), 0.05f) << "held up where it was put";
}

TEST(Colliders, ChildCollidersFormOneCompoundBody) {
    World world;
    MakeGround(world);
    GameObject* table = world.CreateGameObject("Table");
    table->transform().SetPosition(glm::vec3(0, 2, 0));
    for (float x : {-1.0f, 1.0f}) {
        // Each leg spans y = 1 to 2, so its foot is 1 m below the table's origin, which is where
        // the body's position is measured.
        GameObject* leg = MakeBox(world, "Leg", glm::vec3(x, 1.5f, 0), glm::vec3(0.2f, 1, 0.2f));
        leg->transform().SetParent(&table->transform());
    }
    auto* body = table->AddComponent<Rigidbody>();
    body->mass = 10;
    StepFrames(world, 200);
    EXPECT_EQ(body->parts().size(), 2u);
    // With the feet on the ground at y = 0, the origin stands at 1.0.
    EXPECT_NEAR(body->position().y, 1.0f, 0.03f) << "stands on both legs";
    // Equal legs at x = -1 and x = 1 balance around x = 0.
    EXPECT_NEAR(body->worldCenterOfMass().x, 0.0f, 0.01f);
    EXPECT_GT((body->rotation() * glm::vec3(0, 1, 0)).y, 0.999f);
}

TEST(Colliders, TerrainAndMeshGroundCarryABall) {
    World world;
    GameObject* terrain = world.CreateGameObject("Terrain");
    terrain->transform().SetPosition(glm::vec3(-10, 0, -10));
    auto* field = terrain->AddComponent<TerrainCollider>();
    field->resolutionX = field->resolutionZ = 3;
    field->size = glm::vec2(20, 20);
    // Nine samples spread over 20 m are 10 m apart. The fifth, the only raised one, is the middle
    // of the grid, which the terrain's offset of -10 puts at the world origin.
    field->heights = {0, 0, 0, 0, 1, 0, 0, 0, 0};
    GameObject* ramp = world.CreateGameObject("Ramp");
    ramp->transform().SetPosition(glm::vec3(30, 0, 0));
    // A flat 10 m square at y = 0, its two triangles wound so that their normals point up toward
    // the rays and the ball.
    ramp->AddComponent<MeshCollider>()->SetMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(glm::vec3(0, 10, 0), glm::vec3(0, -1, 0), 20, Physics::kAllLayers, &hit));
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast(glm::vec3(5, 10, 0), glm::vec3(0, -1, 0), 20, Physics::kAllLayers, &hit));
    // Halfway between the peak of 1 and the edge sample of 0. The point lies on a grid line, so
    // the way each cell is split into triangles does not matter.
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
    // Local (1, 1) lies on the diagonal shared by both triangles, so the ray, and later the ball,
    // meet the mesh on its seam.
    ASSERT_TRUE(Physics::Raycast(glm::vec3(31, 10, 1), glm::vec3(0, -1, 0), 20, Physics::kAllLayers, &hit));
    EXPECT_EQ(hit.collider->gameObject(), ramp);
    auto* ball = MakeBall(world, "Ball", glm::vec3(31, 2, 1))->GetComponent<Rigidbody>();
    StepFrames(world, 120);
    EXPECT_NEAR(ball->position().y, 0.5f, 0.03f);
}

}  // namespace
}  // namespace furrow::test
