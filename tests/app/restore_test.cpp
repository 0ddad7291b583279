// The saved world comes back whole: a player drives, pauses (which saves) and starts the
// game again on the same data folder, as often as they like.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "app/running_app.h"
#include "farming/trailer.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/transform.h"
#include "vehicles/vehicle.h"

namespace furrow {
namespace {

struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1, 0, 0, 0};
};
// Every machine of the player by its catalogue id.
using Poses = std::map<int, Pose>;

float DegreesBetween(const glm::quat& a, const glm::quat& b) {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

class RestoreTest : public testing::RunningApp {
protected:
    Poses StandingPoses() const {
        Poses poses;
        for (const auto& v : main()->vehicles) {
            poses[v->veh_id] = {v->transform().position(), v->transform().rotation()};
        }
        for (const auto& m : main()->machineries) {
            poses[m->trailer_id] = {m->transform().position(), m->transform().rotation()};
        }
        return poses;
    }
    static Poses SavedPoses(const Poses& ids) {
        Poses saved;
        for (const auto& [id, pose] : ids) {
            saved[id] = {Level::GetVehiclePos(id), Transform::EulerToQuat(Level::GetVehicleRot(id))};
        }
        return saved;
    }
    static void ExpectSamePoses(const Poses& actual, const Poses& expected, const std::string& when) {
        ASSERT_EQ(actual.size(), expected.size()) << when;
        for (const auto& [id, pose] : expected) {
            const Pose& a = actual.at(id);
            EXPECT_LT(glm::distance(a.position, pose.position), 0.1f) << when << ": machine " << id;
            EXPECT_LT(DegreesBetween(a.rotation, pose.rotation), 1.0f) << when << ": machine " << id;
        }
    }
    // After a restart: a second of play, and everything stands where it was saved.
    void ExpectRestored(const Poses& atPause, const std::string& when) {
        Frames(1.0f);
        const Poses now = StandingPoses();
        ExpectSamePoses(now, SavedPoses(now), when + ", against the store");
        ExpectSamePoses(now, atPause, when + ", against the world at the pause");
        Vehicle& driven = *main()->CurrentVehicle();
        Rigidbody& body = *driven.body();
        EXPECT_GT((driven.transform().rotation() * glm::vec3(0, 1, 0)).y, 0.99f) << when << ": upright";
        EXPECT_LT(glm::length(body.velocity()), 0.05f) << when << ": standing still";
        EXPECT_LT(glm::length(body.angularVelocity()), 0.05f) << when;
    }

};

TEST_F(RestoreTest, EveryMachineStandsWhereItWasSavedAfterEachRestart) {
    StartGame();
    ASSERT_EQ(Level::GetSavedOnce(), 0) << "a new game";
    const Pose spawned = StandingPoses().at(0);
    Frames(0.7f);  // the engine is running
    Hold("W", true);
    Frames(2.0f);
    Hold("D", true);
    Frames(1.0f);
    Hold("D", false);
    Hold("W", false);
    Hold("S", true);
    Frames(2.0f);
    Hold("S", false);
    Tap("Escape");  // the pause saves the world
    ASSERT_EQ(Level::GetSavedOnce(), 1);
    const Poses atPause = StandingPoses();
    ASSERT_GT(atPause.size(), 2u);
    ExpectSamePoses(SavedPoses(atPause), atPause, "saved at the pause");
    ASSERT_GT(glm::distance(atPause.at(0).position, spawned.position), 5.0f) << "the tractor drove off";
    ASSERT_GT(DegreesBetween(atPause.at(0).rotation, spawned.rotation), 5.0f) << "and turned on the way";

    StartGame();
    Tap("Escape");  // a pause at once saves the world before its first steps have settled it
    Tap("Escape");
    ExpectRestored(atPause, "first restart");
    Tap("Escape");  // saving the restored world keeps it
    StartGame();
    ExpectRestored(atPause, "second restart");
}

}  // namespace
}  // namespace furrow
