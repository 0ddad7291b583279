/*
 * Checks how coroutine tasks started on a component advance as World::Step is called: frame waits,
 * timed waits, condition waits, nested tasks, an escaping exception and an awaited scene load. The
 * task bodies live on small components that write counters or frame numbers as they pass each
 * await, and the tests read these between steps. The expected values are therefore counts of
 * steps. Time scale and error count are reached through static members, not through the World a
 * test builds.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/scene/game_object.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "support/temp_folders.h"

namespace furrow {
namespace {

constexpr float kDt = 0.1f;

class Waiter : public Component {
public:
    int frameTicks = 0;
    int timedTicks = 0;
    int stepsDone = 0;
    bool condition = false;
    bool conditionSeen = false;

    Task CountFrames() {
        for (;;) {
            co_await NextFrame();
            ++frameTicks;
        }
    }
    Task CountSeconds() {
        for (;;) {
            co_await WaitForSeconds(1.0f);
            ++timedTicks;
        }
    }
    Task WaitForFlag() {
        // The lambda reads the member through this, so the component has to stay alive for as long
        // as the task waits.
        co_await WaitUntil([this] { return condition; });
        conditionSeen = true;
    }
    Task Step() {
        co_await NextFrame();
        ++stepsDone;
    }
    Task TwoSteps() {
        // The second Step begins its own frame wait only once the first has returned, so the two
        // take two world steps, not one.
        co_await Step();
        co_await Step();
    }
    Task Explode() {
        co_await NextFrame();
        throw std::runtime_error("tank burst");
    }
};

Waiter* MakeWaiter(World& world, const std::string& name = "waiter") {
    return world.CreateGameObject(name)->AddComponent<Waiter>();
}

TEST(TaskTest, TimedWaitsStandStillAtTimeScaleZeroWhileFrameWaitsGoOn) {
    World world;
    auto* w = MakeWaiter(world);
    w->StartTask(w->CountFrames());
    w->StartTask(w->CountSeconds());
    for (int i = 0; i < 20; ++i) world.Step(kDt);  // 2 s of game time
    EXPECT_EQ(w->frameTicks, 20);
    EXPECT_EQ(w->timedTicks, 2);
    // With no game time passing, 30 more frame waits finish (20 + 30 = 50) while the third timed
    // wait gets no nearer its end.
    Time::timeScale = 0.0f;
    for (int i = 0; i < 30; ++i) world.Step(kDt);
    EXPECT_EQ(w->frameTicks, 50);
    EXPECT_EQ(w->timedTicks, 2) << "game time stood still";
    // Ten steps of 0.1 s now supply the one second the third wait needs, taking the count from 2
    // to 3.
    Time::timeScale = 1.0f;
    for (int i = 0; i < 10; ++i) world.Step(kDt);
    EXPECT_EQ(w->timedTicks, 3);
}

TEST(TaskTest, WaitUntilAndNestedTasks) {
    World world;
    auto* w = MakeWaiter(world);
    w->StartTask(w->WaitForFlag());
    w->StartTask(w->TwoSteps());
    world.Step(kDt);
    EXPECT_FALSE(w->conditionSeen);
    EXPECT_EQ(w->stepsDone, 1);
    w->condition = true;
    world.Step(kDt);
    EXPECT_TRUE(w->conditionSeen);
    EXPECT_EQ(w->stepsDone, 2);
    EXPECT_EQ(world.tasks().count(), 0u) << "finished tasks are removed";
}

// Disabling a component leaves its tasks running; deactivating the object or destroying
// the component ends them.
TEST(TaskTest, WhatEndsATask) {
    World world;
    auto* disabled = MakeWaiter(world, "disabled");
    auto* deactivated = MakeWaiter(world, "deactivated");
    auto* destroyed = MakeWaiter(world, "destroyed");
    for (auto* w : {disabled, deactivated, destroyed}) w->StartTask(w->CountFrames());
    // All three tasks count one frame before their ways part, so a task that ends here stays at 1
    // and one that goes on reaches 1 + 5 = 6.
    world.Step(kDt);
    disabled->SetEnabled(false);
    deactivated->gameObject()->SetActive(false);
    world.Destroy(destroyed->gameObject());
    for (int i = 0; i < 5; ++i) world.Step(kDt);
    EXPECT_EQ(disabled->frameTicks, 6);
    EXPECT_EQ(deactivated->frameTicks, 1);
    deactivated->gameObject()->SetActive(true);
    world.Step(kDt);
    EXPECT_EQ(deactivated->frameTicks, 1) << "reactivating does not bring a task back";
    // The one task left belongs to the disabled component. The destroyed one's counter is not
    // read, as its object is gone by now.
    EXPECT_EQ(world.tasks().count(), 1u);
}

TEST(TaskTest, AnEscapingExceptionEndsOnlyThatTaskAndNamesTheOwner) {
    World world;
    auto* w = MakeWaiter(world, "Tractor");
    w->StartTask(w->CountFrames());
    w->StartTask(w->Explode());
    // The count is compared as a difference, so errors logged earlier in the same process do not
    // matter.
    const int errorsBefore = Log::ErrorCount();
    ::testing::internal::CaptureStderr();
    world.Step(kDt);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Log::ErrorCount(), errorsBefore + 1);
    EXPECT_NE(err.find("'Tractor'"), std::string::npos) << err;
    EXPECT_NE(err.find("tank burst"), std::string::npos) << err;
    world.Step(kDt);
    EXPECT_EQ(w->frameTicks, 2) << "the other task goes on";
}

class SceneLoader : public Component {
public:
    std::vector<int64_t> frames;
    Task Load() {
        // The operation is kept in a local so that the frame number can be noted between starting
        // the load and awaiting it.
        AsyncOperation op = World::Current()->sceneManager().LoadSceneAsync("Extra", LoadSceneMode::Additive);
        frames.push_back(Time::frameCount);
        co_await op;
        frames.push_back(Time::frameCount);
    }
};

TEST(TaskTest, AdditiveAsyncLoadCompletesOnALaterFrame) {
    testing::TempContent content;
    content.Write("Scenes/Extra.json", R"({"objects": [{"name": "Barn"}]})");
    World world;
    auto* loader = world.CreateGameObject("loader")->AddComponent<SceneLoader>();
    world.Step(kDt);
    loader->StartTask(loader->Load());
    EXPECT_EQ(world.Find("Barn"), nullptr);
    world.Step(kDt);
    // Two entries with different frame numbers after a single step mean that Load ran up to its
    // await inside StartTask, before the clock moved on.
    ASSERT_EQ(loader->frames.size(), 2u);
    EXPECT_GT(loader->frames[1], loader->frames[0]);
    ASSERT_NE(world.Find("Barn"), nullptr);
    EXPECT_NE(world.Find("loader"), nullptr) << "additive keeps the scenes already loaded";
    EXPECT_NE(world.sceneManager().GetSceneByName("Extra"), nullptr);
}

}  // namespace
}  // namespace furrow
