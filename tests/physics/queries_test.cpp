/*
 * Casts rays, tests sphere overlaps and reads collider bounds in small scenes, and compares the
 * results with distances worked out by hand from the shapes' centres and half sizes. The static
 * Physics calls take no world, so each test counts on the World it has just built being the one
 * searched. Several tests query without running a frame first, so colliders and poses set in the
 * same frame must already be visible to a query. Hits are then matched by object name, distance,
 * point, normal and owning body.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "physics/physics_fixture.h"
#include "platform/physics/physics.h"

namespace furrow::test {
namespace {

// Three things on the +z axis: a trigger at 2 m, a wall on layer 8 at 5 m, a wall on
// layer 9 at 10 m.
class RayScene : public ::testing::Test {
protected:
    // A ray from the origin meets the faces, not the centres, so half the depth comes off each
    // distance: the zone at 2 - 0.5 = 1.5, the near wall at 5 - 0.1 = 4.9, the far wall at 10 -
    // 0.1 = 9.9. The cases' distances depend on these sizes.
    void SetUp() override {
        MakeBox(world, "Zone", glm::vec3(0, 0, 2), glm::vec3(1), true);
        MakeBox(world, "Near", glm::vec3(0, 0, 5), glm::vec3(2, 2, 0.2f))->SetLayer(8);
        MakeBox(world, "Far", glm::vec3(0, 0, 10), glm::vec3(2, 2, 0.2f))->SetLayer(9);
    }
    World world;
};

struct RayCase {
    const char* name;
    uint32_t mask;
    QueryTriggers triggers;
    float maxDistance;
    const char* expected;  // nullptr: no hit
    // Metres to the face that is met; not looked at when no hit is expected.
    float distance;
};

class RaycastMask : public RayScene, public ::testing::WithParamInterface<RayCase> {};

// The ray starts at z 0 and runs along +z, so the hit point's z equals the distance, and the face
// it meets looks back at it with a normal of -1 in z. No frame is run between SetUp and the ray.
TEST_P(RaycastMask, HitsTheNearestAllowedCollider) {
    const RayCase& c = GetParam();
    RaycastHit hit;
    const bool found = Physics::Raycast(glm::vec3(0), glm::vec3(0, 0, 1), c.maxDistance, c.mask, &hit, c.triggers);
    // A miss has no collider to look at, so these cases end before hit is read.
    if (!c.expected) {
        EXPECT_FALSE(found);
        return;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(hit.collider->gameObject()->name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
}

// A set bit lets that layer be hit. ~(1u << 8) clears the near wall's bit, so the ray passes
// through it and reports the far wall at 9.9. In TooShort the 4 m ray ends before the near wall at
// 4.9; it does cross the zone at 1.5, which is ignored as a trigger.
INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastMask,
    ::testing::Values(RayCase{"AllLayersSkipsTrigger", Physics::kAllLayers, QueryTriggers::Ignore, 100, "Near", 4.9f},
                      RayCase{"TriggersOnRequest", Physics::kAllLayers, QueryTriggers::Collide, 100, "Zone", 1.5f},
                      RayCase{"MaskSkipsLayer8", ~(1u << 8), QueryTriggers::Ignore, 100, "Far", 9.9f},
                      RayCase{"OnlyLayer8", 1u << 8, QueryTriggers::Ignore, 100, "Near", 4.9f},
                      RayCase{"TooShort", Physics::kAllLayers, QueryTriggers::Ignore, 4.0f, nullptr, 0},
                      RayCase{"NothingInMask", 1u << 20, QueryTriggers::Ignore, 100, nullptr, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RayScene, RayFindsColliderAddedThisFrameAndIgnoresABody) {
    GameObject* ball = MakeBall(world, "Ball", glm::vec3(0, 0, 3), 0.5f);
    RaycastHit hit;
    // The trigger argument is left out here. The zone's face at 1.5 lies in front of the ball's at
    // 2.5, so getting the ball back also shows that a ray skips triggers by default.
    ASSERT_TRUE(Physics::Raycast(glm::vec3(0), glm::vec3(0, 0, 1), 100, Physics::kAllLayers, &hit));
    EXPECT_EQ(hit.collider->gameObject(), ball);
    EXPECT_EQ(hit.rigidbody(), ball->GetComponent<Rigidbody>());
    // Leaving a body out is asked of the PhysicsWorld itself, through its extra last argument.
    // With the ball passed over, the next solid face is the near wall.
    auto* physics = PhysicsWorld::Find(&world);
    ASSERT_TRUE(physics->Raycast(glm::vec3(0), glm::vec3(0, 0, 1), 100, Physics::kAllLayers, &hit, QueryTriggers::Ignore,
                                 ball->GetComponent<Rigidbody>()));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Near");
}

// Wheels and walkers stand on long boxes (the ground, road pieces): a downward ray must meet
// the box's top face wherever it lands on it, however far from the box's middle.
struct LongBoxCase {
    const char* name;
    glm::vec3 centre;
    glm::vec3 size;
    float yawDegrees;
};

class RayOnLongBox : public ::testing::TestWithParam<LongBoxCase> {};

// Drops a grid of 41 by 9 rays on the box, each from 1 m above its top face. The box is turned
// after it is made and no frame follows, so the rays must see the new pose.
TEST_P(RayOnLongBox, MeetsTheTopFaceEverywhereOnIt) {
    const LongBoxCase& c = GetParam();
    World world;
    GameObject* box = MakeBox(world, "Long", c.centre, c.size);
    box->transform().SetEulerAngles(glm::vec3(0, c.yawDegrees, 0));
    const glm::mat4 pose = box->transform().localToWorldMatrix();
    // Turning about y leaves heights alone, so this holds for the yawed box too. For the road
    // pieces it is 0.1 + 0.15 = 0.25.
    const float top = c.centre.y + c.size.y * 0.5f;
    int misses = 0;
    for (int i = 0; i <= 40; ++i) {
        for (int j = 0; j <= 8; ++j) {
            // The factor 0.98 keeps the outermost rays 1% of the size inside the edges, where a
            // hit is not in doubt: on the 3000 m ground x runs from -1470 to 1470. The offsets are
            // already in metres, so the pose must carry no scale.
            const glm::vec3 local((i / 40.0f - 0.5f) * 0.98f * c.size.x, 0.0f, (j / 8.0f - 0.5f) * 0.98f * c.size.z);
            // Multiplying by (1, 0, 1) keeps the turned x and z and drops the height, which is
            // then set to 1 m above the top.
            const glm::vec3 above = glm::vec3(pose * glm::vec4(local, 1.0f)) * glm::vec3(1, 0, 1) + glm::vec3(0, top + 1.0f, 0);
            RaycastHit hit;
            const bool found = Physics::Raycast(above, glm::vec3(0, -1, 0), 5.0f, Physics::kAllLayers, &hit);
            if (!found || std::abs(hit.point.y - top) > 0.002f || hit.normal.y < 0.999f) {
                ++misses;
                // ADD_FAILURE does not end the test, so one run lists every bad spot on the box
                // and shows whether they form a pattern.
                ADD_FAILURE() << c.name << ": ray at (" << above.x << ", " << above.z << ") "
                              << (found ? "met y " + std::to_string(hit.point.y) : std::string("missed"));
            }
        }
    }
    EXPECT_EQ(misses, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, RayOnLongBox,
    ::testing::Values(LongBoxCase{"ground_3000m", {0, -0.5f, 0}, {3000, 1, 3000}, 0},
                      LongBoxCase{"road_piece_far_out", {620, 0.1f, -480}, {40, 0.3f, 8}, 0},
                      LongBoxCase{"road_piece_turned", {-350, 0.1f, 710}, {40, 0.3f, 8}, 33},
                      LongBoxCase{"main_road_800m", {0, 0.05f, 120}, {800, 0.2f, 9}, 0}),
    [](const ::testing::TestParamInfo<LongBoxCase>& info) { return std::string(info.param.name); });

// A body built of parts, turned: a ray names the part it met (a box or a ball), gives that
// face's normal, and starting inside a part it meets the next one out instead.
TEST(RayOnBodyParts, NamesThePartMetWithItsFaceNormal) {
    World world;
    GameObject* cart = world.CreateGameObject("Cart");
    cart->transform().SetPosition(glm::vec3(0, 1, 0));
    cart->transform().SetEulerAngles(glm::vec3(0, 30, 0));
    for (const auto& [name, at] : {std::pair{"Bin", glm::vec3(0)}, std::pair{"Lid", glm::vec3(0, 0, 2)}}) {
        GameObject* part = MakeBox(world, name, glm::vec3(0), glm::vec3(1));
        // With false the part takes its place relative to the cart, so the local position set next
        // puts it in the cart's turned frame.
        part->transform().SetParent(&cart->transform(), false);
        part->transform().SetLocalPosition(at);
    }
    GameObject* ball = world.CreateGameObject("Ball");
    ball->transform().SetParent(&cart->transform(), false);
    ball->transform().SetLocalPosition(glm::vec3(3, 0, 0));
    ball->AddComponent<SphereCollider>()->radius = 0.5f;
    // The parts have no body of their own and belong to this one. Without gravity the cart stays
    // where it was put while the frame runs.
    cart->AddComponent<Rigidbody>()->useGravity = false;
    StepFrames(world, 1);
    const glm::mat4 pose = cart->transform().localToWorldMatrix();
    const auto world_at = [&](glm::vec3 local) { return glm::vec3(pose * glm::vec4(local, 1.0f)); };
    // Subtracting the two points cancels the cart's position and leaves the direction of its own x
    // axis.
    const glm::vec3 right = glm::normalize(world_at(glm::vec3(1, 0, 0)) - world_at(glm::vec3(0)));

    struct Case {
        const char* what;
        glm::vec3 from, way;
        const char* part;
        glm::vec3 point, normal;
    };
    // Points are given in the cart's frame and turned into the world. The boxes' faces are 0.5
    // from their centres, and the ball's near side is at 3 - 0.5 = 2.5. The last ray starts at the
    // bin's centre, so the bin must not be reported.
    const Case cases[] = {
        {"down onto the bin", world_at({0, 3, 0}), {0, -1, 0}, "Bin", world_at({0, 0.5f, 0}), {0, 1, 0}},
        {"down onto the lid", world_at({0, 3, 2}), {0, -1, 0}, "Lid", world_at({0, 0.5f, 2}), {0, 1, 0}},
        {"down onto the ball", world_at({3, 3, 0}), {0, -1, 0}, "Ball", world_at({3, 0.5f, 0}), {0, 1, 0}},
        {"sideways into the bin", world_at({-4, 0, 0}), right, "Bin", world_at({-0.5f, 0, 0}), -right},
        {"out of the bin to the ball", world_at({0, 0, 0}), right, "Ball", world_at({2.5f, 0, 0}), -right},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(c.from, c.way, 20, Physics::kAllLayers, &hit)) << c.what;
        EXPECT_EQ(hit.collider->gameObject()->name(), c.part) << c.what;
        EXPECT_LT(glm::distance(hit.point, c.point), 0.01f) << c.what;
        // A dot product above 0.999 allows the normal to be off by about 2.5 degrees.
        EXPECT_GT(glm::dot(hit.normal, c.normal), 0.999f) << c.what;
        EXPECT_EQ(hit.rigidbody(), cart->GetComponent<Rigidbody>()) << c.what;
    }
}

// Sorting makes the comparison independent of the order in which the overlap lists its colliders.
// Duplicates are kept, so a collider reported twice fails the test.
std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> names;
    for (Collider* c : colliders) names.push_back(c->gameObject()->name());
    std::sort(names.begin(), names.end());
    return names;
}

// The unit sphere at the origin reaches the zone, which starts at x 0.5, the wall, which ends at x
// -0.7, and the bin, whose underside is at 1.2 - 0.25 = 0.95. The lid starts at y 2.75 and the
// distant box at x 4.5, both out of reach.
TEST(OverlapSphere, FindsTouchingCollidersByMaskIncludingBodyParts) {
    World world;
    MakeBox(world, "Zone", glm::vec3(1, 0, 0), glm::vec3(1), true);
    MakeBox(world, "Wall", glm::vec3(-1.2f, 0, 0), glm::vec3(1))->SetLayer(8);
    MakeBox(world, "Distant", glm::vec3(5, 0, 0), glm::vec3(1));
    GameObject* cart = world.CreateGameObject("Cart");
    cart->transform().SetPosition(glm::vec3(0, 3, 0));
    GameObject* bin = MakeBox(world, "Bin", glm::vec3(0, 1.2f, 0), glm::vec3(0.5f));
    // Without the second argument SetParent keeps the world position, so the bin stays at y 1.2
    // although the cart is at y 3.
    bin->transform().SetParent(&cart->transform());
    MakeBox(world, "Lid", glm::vec3(0, 3, 0), glm::vec3(0.5f))->transform().SetParent(&cart->transform());
    cart->AddComponent<Rigidbody>()->useGravity = false;

    using V = std::vector<std::string>;
    // Unlike a ray, an overlap counts triggers unless told to ignore them, so the zone is in the
    // list.
    EXPECT_EQ(Names(Physics::OverlapSphere(glm::vec3(0), 1.0f)), (V{"Bin", "Wall", "Zone"}));
    EXPECT_EQ(Names(Physics::OverlapSphere(glm::vec3(0), 1.0f, ~(1u << 8))), (V{"Bin", "Zone"}));
    EXPECT_EQ(Names(Physics::OverlapSphere(glm::vec3(0), 1.0f, Physics::kAllLayers, QueryTriggers::Ignore)),
              (V{"Bin", "Wall"}));
    EXPECT_TRUE(Physics::OverlapSphere(glm::vec3(0, -20, 0), 1.0f).empty());
}

TEST(Bounds, ColliderBoundsFollowTheWorldPose) {
    World world;
    GameObject* box = MakeBox(world, "Box", glm::vec3(3, 0, 0), glm::vec3(2, 1, 1));
    box->GetComponent<BoxCollider>()->center = glm::vec3(0, 1, 0);
    StepFrames(world, 1);
    const Bounds b = box->GetComponent<Collider>()->bounds();
    EXPECT_NEAR(b.center().x, 3.0f, 0.05f);
    EXPECT_NEAR(b.center().y, 1.0f, 0.05f);
    EXPECT_NEAR(b.size().x, 2.0f, 0.1f);
    EXPECT_TRUE(b.Contains(glm::vec3(3.9f, 1.2f, 0)));
    EXPECT_FALSE(b.Contains(glm::vec3(3, 0, 0)));
    // These bounds are given by their low and high corners. The first reaches 0.1 into the box's
    // corner on each axis; the second overlaps in y and z but starts at x 4.2, past the edge at 4,
    // and one separate axis is enough for no contact.
    EXPECT_TRUE(b.Intersects(Bounds{glm::vec3(3.9f, 1.4f, 0.4f), glm::vec3(5, 5, 5)}));
    EXPECT_FALSE(b.Intersects(Bounds{glm::vec3(4.2f, 0, 0), glm::vec3(5, 5, 5)}));
}

}  // namespace
}  // namespace furrow::test
