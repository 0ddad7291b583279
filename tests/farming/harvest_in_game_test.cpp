// The harvest in the real gameplay scene: a new player switches to the combine, hitches the
// small wheat header by driving into its eye, and harvests field 1's ripe wheat along its
// auto-drive loop until the tank is full; what the player then sees and what the state dump
// tells of it.
#include <string>

#include "farming/farm.h"
#include "farming/plant.h"
#include "farming/wheat_header.h"
#include "gameplay/gameplay_tester_hooks.h"
#include "platform/app/dump_value.h"
#include "support/gameplay_test.h"

namespace furrow::testing {
namespace {

class HarvestInGame : public RunningGame {
protected:
    Farm& Field(int id) { return *main().map->farms.at(static_cast<size_t>(id))->GetComponent<Farm>(); }
    Trailer& Machine(int trailer_id) {
        for (const Ref<Trailer>& m : main().machineries) {
            if (m && m->trailer_id == trailer_id) return *m;
        }
        throw std::runtime_error("no machine " + std::to_string(trailer_id));
    }
    void Teleport(const glm::vec3& at, float yaw) {
        const std::string refused = main().GetComponent<GameplayTesterHooks>()->Teleport(at.x, at.z, yaw);
        ASSERT_TRUE(refused.empty()) << refused;
        Step(1.0f);
    }
    // To the start of a field's loop, facing along its first leg.
    void ToLoopStart(const Farm& field) {
        const Transform& loop = *field.auto_drive_waypoints;
        const glm::vec3 first = loop.children()[0]->position(), second = loop.children()[1]->position();
        Teleport(first - glm::normalize(second - first) * 6.0f,
                 glm::degrees(std::atan2(second.x - first.x, second.z - first.z)));
    }
    // Set down a few metres from the header, facing its eye, and driven forwards into it: the
    // combine carries its header in front.
    void DriveOnto(Trailer& header) {
        const float yaw = header.transform().eulerAngles().y;
        const glm::vec3 eye = header.HitchEyePosition();
        const float hitchAhead = current().vehicle_attach->transform().localPosition().z;
        const glm::vec3 facing = Transform::EulerToQuat({0.0f, yaw, 0.0f}) * glm::vec3(0, 0, 1);
        Teleport(eye - facing * (hitchAhead + 4.0f), yaw);
        Input::FeedKey("W", true);
        for (int frame = 0; frame < 60 * 10 && !header.hitched(); ++frame) Frame();
        Input::FeedKey("W", false);
    }
    static float ReelTurn(const WheatHeader& header) { return header.spiner->localRotation().y; }
    static std::string Json(const DumpValue* v) { return v ? v->ToJson(0) : "(none)"; }
};

TEST_F(HarvestInGame, TheCombineHarvestsField1AlongItsLoopUntilTheTankIsFull) {
    Tap("Tab");
    Step(1.0f);
    ASSERT_TRUE(current().isCombine());
    Vehicle& combine = current();
    auto& header = dynamic_cast<WheatHeader&>(Machine(20));
    DriveOnto(header);
    ASSERT_EQ(combine.trailer.get(), &header) << "the header hitches when the combine drives into its eye";

    Farm& field = Field(1);
    ASSERT_EQ(field.Status(), Farm::kReady);
    const glm::quat reelParked = header.spiner->localRotation();
    ToLoopStart(field);
    ASSERT_EQ(combine.current_farm.get(), &field);
    EXPECT_EQ(header.spiner->localRotation(), reelParked) << "the reel stands while the combine does not work";
    Tap("J");
    Tap("U");
    ASSERT_TRUE(combine.working && combine.auto_driving);
    Step(0.5f);
    EXPECT_NE(header.spiner->localRotation(), reelParked) << "the reel turns while the combine works";

    float gauge = 0.0f;
    for (int frame = 0; frame < 60 * 60 * 6 && combine.working; ++frame) {
        Frame();
        gauge = std::max(gauge, combine.GetCombineProgress());
    }
    ASSERT_FALSE(combine.working) << "the full tank ends the work, at " << combine.combine_harvest_progress;
    EXPECT_FALSE(combine.auto_driving);
    EXPECT_FLOAT_EQ(combine.combine_harvest_progress, 200.0f);
    EXPECT_FLOAT_EQ(gauge, 1.0f);
    const int cut = field.CutPlantCount();
    EXPECT_GE(cut, 195) << "about one plant cut for each unit in the tank";
    EXPECT_LE(cut, 200);
    EXPECT_EQ(field.Status(), Farm::kReady) << "one tank is far from the whole field";

    const glm::quat reelStopped = header.spiner->localRotation();
    Step(1.0f);
    EXPECT_EQ(header.spiner->localRotation(), reelStopped) << "the reel stops with the work";
    const int cutBefore = field.CutPlantCount();
    Tap("J");
    Step(2.0f);
    EXPECT_FALSE(combine.working) << "a full tank takes no more work";
    EXPECT_EQ(field.CutPlantCount(), cutBefore);

    const DumpValue vehicleEntry = combine.DumpState();
    EXPECT_EQ(Json(vehicleEntry.Get("combine_harvest_progress")), "200");
    EXPECT_EQ(Json(vehicleEntry.Get("combine_capacity")), "200");
    EXPECT_EQ(Json(field.DumpState().Get("plants_cut")), std::to_string(cut));
}

}  // namespace
}  // namespace furrow::testing
