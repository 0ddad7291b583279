/*
 * Checks when enter, exit and collision callbacks arrive, how often, and what they carry. The
 * tests attach an EventRecorder to one or both sides of a contact, step the world one frame at a
 * time and then read the logs. Two parameterized suites cover the ways a body can cross a trigger
 * and the ways a contact can end while the body is still inside; the remaining tests cover
 * re-entry, tags, ignored layers and landing. A recorder goes away with its object, so logs of
 * destroyed objects must not be read.
 */
#include <gtest/gtest.h>

#include "physics/physics_fixture.h"
#include "platform/physics/physics.h"

namespace furrow::test {
namespace {

enum class Mover { FallingBall, KinematicByTransform, KinematicByMovePosition, CompoundChildOfBody };

struct MoverCase {
    const char* name;
    Mover mover;
};

// Builds something that passes through a 2 m trigger at the origin; returns the object
// whose components should hear about it (the body).
GameObject* MakeMover(World& world, Mover mover) {
    switch (mover) {
        // Dynamic with gravity on, it falls from y = 4 through the zone, which spans y = -1 to 1.
        case Mover::FallingBall: return MakeBall(world, "Ball", glm::vec3(0, 4, 0), 0.3f);
        case Mover::KinematicByTransform:
        case Mover::KinematicByMovePosition: {
            GameObject* ball = MakeBall(world, "Ball", glm::vec3(-4, 0, 0), 0.3f);
            // Kinematic bodies do not fall, so these two movers depend on Advance for their
            // motion.
            ball->GetComponent<Rigidbody>()->isKinematic = true;
            return ball;
        }
        case Mover::CompoundChildOfBody: {
            GameObject* cart = world.CreateGameObject("Cart");
            cart->transform().SetPosition(glm::vec3(-4, 0, 0));
            // The collider sits on a child while the body is on the cart, so a recorder on the
            // cart hears events only if they are passed from the part to its body.
            GameObject* bin = MakeBox(world, "Bin", glm::vec3(-4, 0, 0), glm::vec3(0.5f));
            bin->transform().SetParent(&cart->transform());
            auto* body = cart->AddComponent<Rigidbody>();
            body->useGravity = false;
            // 4 m/s over a 0.025 s step is 0.1 m, the same pace Advance gives the kinematic
            // movers.
            body->SetVelocity(glm::vec3(4, 0, 0));
            return cart;
        }
    }
    // Reached only for a value outside the enum, as each enumerator returns above.
    return nullptr;
}

// Moves only the two kinematic kinds, one by its Transform and one through the body. The falling
// ball and the cart are carried by the simulation, so nothing happens for them here.
void Advance(GameObject& go, Mover mover) {
    const glm::vec3 step(0.1f, 0, 0);
    if (mover == Mover::KinematicByTransform) go.transform().SetPosition(go.transform().position() + step);
    if (mover == Mover::KinematicByMovePosition) {
        auto* body = go.GetComponent<Rigidbody>();
        // The target is counted from the body's physics position, so successive calls add up to
        // 0.1 m per step.
        body->MovePosition(body->position() + step);
    }
}

class TriggerPassage : public ::testing::TestWithParam<MoverCase> {};

TEST_P(TriggerPassage, EntersAndLeavesExactlyOnceOnBothSides) {
    World world;
    GameObject* zone = MakeBox(world, "Zone", glm::vec3(0), glm::vec3(2), true);
    auto* zoneLog = zone->AddComponent<EventRecorder>();
    GameObject* mover = MakeMover(world, GetParam().mover);
    auto* moverLog = mover->AddComponent<EventRecorder>();
    // A hundred steps take the horizontal movers from x = -4 to about x = 6, well past the zone's
    // edge at x = 1, so both the entry and the exit fall within the loop.
    for (int i = 0; i < 100; ++i) {
        Advance(*mover, GetParam().mover);
        StepFrames(world, 1);
    }
    EXPECT_EQ(zoneLog->Count("enter"), 1);
    EXPECT_EQ(zoneLog->Count("exit"), 1);
    EXPECT_EQ(moverLog->Count("enter"), 1);
    EXPECT_EQ(moverLog->Count("exit"), 1);
    EXPECT_EQ(moverLog->log.front().otherName, "Zone");
    // A trigger reports overlaps only; a solid contact here would also have stopped the falling
    // ball.
    EXPECT_EQ(zoneLog->Count("collision"), 0);
}

INSTANTIATE_TEST_SUITE_P(Movers, TriggerPassage,
                         ::testing::Values(MoverCase{"FallingBall", Mover::FallingBall},
                                           MoverCase{"KinematicByTransform", Mover::KinematicByTransform},
                                           MoverCase{"KinematicByMovePosition", Mover::KinematicByMovePosition},
                                           MoverCase{"CompoundChildOfBody", Mover::CompoundChildOfBody}),
                         [](const auto& info) { return std::string(info.param.name); });

enum class Ending { DisableCollider, DeactivateObject, DestroyObject, DisableTrigger, DestroyTrigger };

struct EndingCase {
    const char* name;
    Ending ending;
};

class TriggerEndsInside : public ::testing::TestWithParam<EndingCase> {};

// However the contact ends while inside, the exit comes once, in that frame, and nothing
// follows it.
TEST_P(TriggerEndsInside, ExitIsDeliveredOnceInTheSameFrame) {
    World world;
    GameObject* zone = MakeBox(world, "Zone", glm::vec3(0), glm::vec3(2), true);
    auto* zoneLog = zone->AddComponent<EventRecorder>();
    GameObject* ball = MakeBall(world, "Ball", glm::vec3(0), 0.3f);
    auto* ballBody = ball->GetComponent<Rigidbody>();
    // Kinematic, so it stays at the centre and only the chosen ending can break the contact.
    ballBody->isKinematic = true;
    auto* ballLog = ball->AddComponent<EventRecorder>();
    // A second visitor stays inside throughout and must not be disturbed.
    GameObject* other = MakeBall(world, "Other", glm::vec3(0.5f, 0, 0), 0.2f);
    other->GetComponent<Rigidbody>()->isKinematic = true;

    StepFrames(world, 2);
    // The zone has heard from both visitors, Ball and Other, while the ball has met one trigger.
    ASSERT_EQ(zoneLog->Count("enter"), 2);
    ASSERT_EQ(ballLog->Count("enter"), 1);

    const Ending ending = GetParam().ending;
    switch (ending) {
        case Ending::DisableCollider: ball->GetComponent<Collider>()->SetEnabled(false); break;
        case Ending::DeactivateObject: ball->SetActive(false); break;
        case Ending::DestroyObject: world.Destroy(ball); break;
        case Ending::DisableTrigger: zone->GetComponent<Collider>()->SetEnabled(false); break;
        case Ending::DestroyTrigger: world.Destroy(zone); break;
    }
    // Destroy takes effect during the next step, whereas disabling or deactivating acts inside the
    // call. The exit is therefore expected one frame later for the two Destroy cases.
    const bool deferred = ending == Ending::DestroyObject || ending == Ending::DestroyTrigger;
    const int64_t frameOfChange = Time::frameCount + (deferred ? 1 : 0);
    const bool zoneGone = ending == Ending::DestroyTrigger;
    const bool ballGone = ending == Ending::DestroyObject;
    // No step has run since the change, so an immediate ending must already have delivered its
    // exit.
    if (!deferred) {
        EXPECT_EQ(ballLog->Count("exit"), 1);
        EXPECT_EQ(ballLog->log.back().frame, frameOfChange);
    }
    // Copied while both recorders still exist; the step below may destroy one of them, after which
    // its pointer must not be used.
    std::vector<EventRecorder::Entry> zoneEntries = zoneLog->log;
    std::vector<EventRecorder::Entry> ballEntries = ballLog->log;
    StepFrames(world, 1);
    // Taken again after the step so that a deferred exit is included. Whatever the next ten frames
    // add would then show up as a difference in size.
    if (!zoneGone) zoneEntries = zoneLog->log;
    if (!ballGone) ballEntries = ballLog->log;
    StepFrames(world, 10);
    if (!zoneGone) {
        EXPECT_EQ(zoneLog->log.size(), zoneEntries.size()) << "events after the exit";
        int ballExits = 0;
        for (const auto& e : zoneLog->log) {
            // Filtered by name because ending the trigger itself also ends the contact with Other,
            // whose exit may stand in the same log.
            if (e.kind == "exit" && e.otherName == "Ball") {
                ++ballExits;
                EXPECT_EQ(e.frame, frameOfChange);
            }
        }
        EXPECT_EQ(ballExits, 1);
    }
    if (!ballGone) {
        EXPECT_EQ(ballLog->log.size(), ballEntries.size()) << "events after the exit";
        EXPECT_EQ(ballLog->Count("exit"), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Endings, TriggerEndsInside,
                         ::testing::Values(EndingCase{"DisableCollider", Ending::DisableCollider},
                                           EndingCase{"DeactivateObject", Ending::DeactivateObject},
                                           EndingCase{"DestroyObject", Ending::DestroyObject},
                                           EndingCase{"DisableTrigger", Ending::DisableTrigger},
                                           EndingCase{"DestroyTrigger", Ending::DestroyTrigger}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TriggerEvents, ReenablingInsideEntersAgainOnce) {
    World world;
    auto* zoneLog = MakeBox(world, "Zone", glm::vec3(0), glm::vec3(2), true)->AddComponent<EventRecorder>();
    GameObject* ball = MakeBall(world, "Ball", glm::vec3(0), 0.3f);
    ball->GetComponent<Rigidbody>()->isKinematic = true;
    StepFrames(world, 2);
    // The ball does not move in this test: deactivating it ends the contact and gives the one
    // exit, and reactivating it in place gives the second enter.
    ball->SetActive(false);
    StepFrames(world, 2);
    ball->SetActive(true);
    StepFrames(world, 5);
    EXPECT_EQ(zoneLog->Count("enter"), 2);
    EXPECT_EQ(zoneLog->Count("exit"), 1);
}

TEST(TriggerEvents, TagIsReadWhenTheEventHappens) {
    World world;
    auto* zoneLog = MakeBox(world, "Zone", glm::vec3(0), glm::vec3(2), true)->AddComponent<EventRecorder>();
    GameObject* ball = MakeBall(world, "Ball", glm::vec3(0), 0.3f);
    ball->GetComponent<Rigidbody>()->isKinematic = true;
    // Set before the first step, since the enter event is raised while stepping.
    ball->SetTag("Crop");
    StepFrames(world, 2);
    ball->SetTag("Harvested");
    StepFrames(world, 2);
    // Far outside the zone, so the next steps report an exit that must carry the new tag.
    ball->transform().SetPosition(glm::vec3(10, 0, 0));
    StepFrames(world, 2);
    // Exactly an enter and an exit: changing the tag while inside raises no event of its own.
    ASSERT_EQ(zoneLog->log.size(), 2u);
    EXPECT_EQ(zoneLog->log[0].otherTag, "Crop");
    EXPECT_EQ(zoneLog->log[1].kind, "exit");
    EXPECT_EQ(zoneLog->log[1].otherTag, "Harvested");
}

TEST(TriggerEvents, IgnoredLayersNeitherTriggerNorCollide) {
    World world;
    Physics::IgnoreLayerCollision(8, 9, true);
    // Asked with the layers swapped, which shows that the setting holds for the pair in either
    // order.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    GameObject* zone = MakeBox(world, "Zone", glm::vec3(0, 2, 0), glm::vec3(2), true);
    zone->SetLayer(9);
    auto* zoneLog = zone->AddComponent<EventRecorder>();
    // Its top face is at y = -0.5.
    GameObject* floor = MakeBox(world, "Floor", glm::vec3(0, -1, 0), glm::vec3(10, 1, 10));
    floor->SetLayer(9);
    GameObject* ball = MakeBall(world, "Ball", glm::vec3(0, 4, 0), 0.3f);
    ball->SetLayer(8);
    // Left on the default layer and placed at x = 3, outside the zone's edge at x = 1, so it can
    // land without adding to the zone's log.
    GameObject* keeper = MakeBall(world, "Keeper", glm::vec3(3, 1, 0), 0.3f);
    StepFrames(world, 80);
    EXPECT_TRUE(zoneLog->log.empty());
    // Eighty steps are 2 s, nearly 20 m of free fall, so a ball that is still above -3 was held by
    // something.
    EXPECT_LT(ball->transform().position().y, -3.0f) << "fell through the ignored floor";
    // The floor's top at -0.5 plus the radius of 0.3 gives -0.2.
    EXPECT_NEAR(keeper->transform().position().y, -0.2f, 0.05f) << "layer 0 still lands on the floor";
}

TEST(CollisionEvents, LandingReportsOnceWithContactsAndImpactVelocity) {
    World world;
    auto* groundLog = MakeGround(world)->AddComponent<EventRecorder>();
    GameObject* ball = MakeBall(world, "Ball", glm::vec3(0, 2, 0), 0.5f);
    auto* ballLog = ball->AddComponent<EventRecorder>();
    // The fall takes about 0.55 s, or 22 steps. The ball rests on the ground for much of the
    // remaining time, and that lasting contact must not be reported again.
    StepFrames(world, 120);
    ASSERT_EQ(ballLog->Count("collision"), 1);
    ASSERT_EQ(groundLog->Count("collision"), 1);
    const Collision& hit = ballLog->collisions.front();
    EXPECT_EQ(hit.collider->gameObject()->name(), "Ground");
    // The ground has a collider but no Rigidbody, so the ball's record names no other body.
    EXPECT_FALSE(hit.rigidbody);
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_GT(hit.contacts.front().normal.y, 0.9f) << "normal points toward the receiver";
    EXPECT_NEAR(hit.contacts.front().point.y, 0.0f, 0.05f);
    // Fell 1.5 m: about 5.4 m/s downward when it met the ground.
    EXPECT_NEAR(hit.relativeVelocity.y, -5.4f, 0.5f);
    // Each side gets its own view of the contact: the normal is flipped for the ground, and its
    // record names the ball's body.
    EXPECT_LT(groundLog->collisions.front().contacts.front().normal.y, -0.9f);
    EXPECT_EQ(groundLog->collisions.front().rigidbody.get(), ball->GetComponent<Rigidbody>());
}

}  // namespace
}  // namespace furrow::test
