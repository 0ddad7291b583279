/*
 * Pins down the order in which a World calls its components' hooks, and how objects are found,
 * switched off and destroyed. Test components append a line to one shared log from their hooks; a
 * test steps the world by hand and compares the log with the expected sequence. Creating,
 * activating and enabling call their hooks at once, while Start and the update hooks wait for
 * World::Step, and destruction waits for its end. Tests clear the log after their set-up, so that
 * only the calls under test remain.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/game_object.h"
#include "platform/scene/input_mapper.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"

namespace furrow {
namespace {

// Shared by all the recording components, also those declared inside tests, so the order of calls
// across objects and systems shows in one list.
std::vector<std::string> g_log;

// Records every callback as "name:Hook".
class Recorder : public Component {
public:
    // Lets a test act in the middle of the Update pass, for example to create or destroy objects
    // there.
    std::function<void(Recorder&)> onUpdate;
    // Read at each call, so the object must be attached before Awake and still exist in OnDestroy.
    std::string label() const { return gameObject()->name(); }
    void Awake() override { g_log.push_back(label() + ":Awake"); }
    void OnEnable() override { g_log.push_back(label() + ":OnEnable"); }
    void Start() override { g_log.push_back(label() + ":Start"); }
    void FixedUpdate() override { g_log.push_back(label() + ":FixedUpdate"); }
    void Update() override {
        g_log.push_back(label() + ":Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { g_log.push_back(label() + ":LateUpdate"); }
    void OnDisable() override { g_log.push_back(label() + ":OnDisable"); }
    void OnDestroy() override { g_log.push_back(label() + ":OnDestroy"); }
};

// The name and parent go in at creation because AddComponent may call Awake and OnEnable at once:
// the log needs the name, and an inactive parent must already hold them back.
Recorder* MakeRecorder(World& world, const std::string& name, Transform* parent = nullptr) {
    GameObject* go = world.CreateGameObject(name, parent);
    return go->AddComponent<Recorder>();
}

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        // Equal to the frame time the tests pass to Step, so each frame runs exactly one fixed
        // step. Tests that need another ratio set their own.
        Time::fixedDeltaTime = 1.0f / 60.0f;
    }
    World world;
};

TEST_F(LifecycleTest, FrameOrderOfOneComponent) {
    g_log.clear();
    auto* r = MakeRecorder(world, "a");
    (void)r;
    world.Step(1.0f / 60.0f);
    world.Step(1.0f / 60.0f);
    // Start comes once, ahead of the first FixedUpdate, and is missing from the second frame.
    const std::vector<std::string> expected = {
        "a:Awake", "a:OnEnable",                                          // AddComponent on an active object
        "a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate",          // frame 1
        "a:FixedUpdate", "a:Update", "a:LateUpdate"};                    // frame 2
    EXPECT_EQ(g_log, expected);
}

TEST_F(LifecycleTest, ObjectMadeDuringUpdateStartsNextFrame) {
    auto* spawner = MakeRecorder(world, "spawner");
    spawner->onUpdate = [this](Recorder& self) {
        // The frame count is already 1 during the first frame's Update. Clearing the callback
        // afterwards keeps it from running again.
        if (Time::frameCount == 1) MakeRecorder(world, "child");
        self.onUpdate = nullptr;
    };
    g_log.clear();
    world.Step(1.0f / 60.0f);
    std::vector<std::string> frame1 = g_log;
    // The child wakes inside the spawner's Update but gets no LateUpdate in this frame: it joins
    // the passes only after its Start.
    EXPECT_EQ(frame1, (std::vector<std::string>{"spawner:Start", "spawner:FixedUpdate", "spawner:Update",
                                                "child:Awake", "child:OnEnable", "spawner:LateUpdate"}));
    g_log.clear();
    world.Step(1.0f / 60.0f);
    // A pass finishes for all objects before the next one begins, so both FixedUpdates come before
    // either Update.
    EXPECT_EQ(g_log, (std::vector<std::string>{"child:Start", "spawner:FixedUpdate", "child:FixedUpdate",
                                               "spawner:Update", "child:Update", "spawner:LateUpdate",
                                               "child:LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveParentHoldsBackChildUntilActivated) {
    GameObject* parent = world.CreateGameObject("parent");
    // Switched off before the child exists, so the child's Awake has to wait as well.
    parent->SetActive(false);
    auto* child = MakeRecorder(world, "child", &parent->transform());
    world.Step(1.0f / 60.0f);
    EXPECT_TRUE(g_log.empty()) << "no callback while the parent is inactive";
    EXPECT_FALSE(child->gameObject()->activeInHierarchy());
    // The child's own flag stays on; only the chain of parents makes it inactive.
    EXPECT_TRUE(child->gameObject()->activeSelf());

    parent->SetActive(true);
    // No Step in between: SetActive reaches the children's hooks before it returns.
    EXPECT_EQ(g_log, (std::vector<std::string>{"child:Awake", "child:OnEnable"}));
    g_log.clear();
    parent->SetActive(false);
    EXPECT_EQ(g_log, (std::vector<std::string>{"child:OnDisable"}));
    g_log.clear();
    parent->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"child:OnEnable"})) << "Awake only once";
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdatesAndGetsEnableEvents) {
    auto* r = MakeRecorder(world, "a");
    world.Step(1.0f / 60.0f);
    g_log.clear();
    r->SetEnabled(false);
    // A whole frame passes while the component is disabled and adds nothing to the log.
    world.Step(1.0f / 60.0f);
    r->SetEnabled(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:OnDisable", "a:OnEnable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredAndRefsTurnNull) {
    auto* r = MakeRecorder(world, "doomed");
    GameObject* child = world.CreateGameObject("child", &r->transform());
    // Refs notice when their target is destroyed, so they can be tested after the raw pointers
    // have become invalid.
    Ref<GameObject> objectRef(r->gameObject());
    Ref<Recorder> componentRef(r);
    Ref<GameObject> childRef(child);
    world.Step(1.0f / 60.0f);

    r->onUpdate = [](Recorder& self) { Destroy(self.gameObject()); };
    // The frame before has already used up Start, so the log below holds the destruction frame
    // alone.
    g_log.clear();
    // After the Destroy call in Update the component gets no LateUpdate: the log goes straight on
    // to OnDisable and OnDestroy. The child has no recorder, so only its Ref shows that it went
    // too.
    world.Step(1.0f / 60.0f);
    // Still updated (LateUpdate) in the frame of the Destroy call, then gone at its end.
    EXPECT_EQ(g_log, (std::vector<std::string>{"doomed:FixedUpdate", "doomed:Update", "doomed:OnDisable",
                                               "doomed:OnDestroy"}));
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_EQ(world.Find("doomed"), nullptr);
}

TEST_F(LifecycleTest, DestroyingAChildAndItsParentInOneFrameWorksInEitherOrder) {
    for (bool childFirst : {true, false}) {
        auto* parent = MakeRecorder(world, "parent");
        auto* child = MakeRecorder(world, "child", &parent->transform());
        world.Step(1.0f / 60.0f);
        g_log.clear();
        // Either way the child is due twice, once by itself and once through its parent, yet
        // OnDestroy must run once. With the parent first, the child's pointer is still good
        // because destruction waits for the Step.
        if (childFirst) world.Destroy(child->gameObject());
        world.Destroy(parent->gameObject());
        if (!childFirst) world.Destroy(child->gameObject());
        world.Step(1.0f / 60.0f);
        EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "child:OnDestroy"), 1) << "child first: " << childFirst;
        EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "parent:OnDestroy"), 1);
        // Nothing may stay behind, and the second round needs an empty world as well.
        EXPECT_EQ(world.objectCount(), 0u);
    }
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
    auto* r = MakeRecorder(world, "a");
    Ref<Recorder> ref(r);
    // Destroying a component, unlike its object, leaves the object in the world, where Find still
    // returns it.
    world.Destroy(r);
    EXPECT_TRUE(ref) << "deferred to the end of the frame";
    world.Step(1.0f / 60.0f);
    EXPECT_FALSE(ref);
    ASSERT_NE(world.Find("a"), nullptr);
    EXPECT_EQ(world.Find("a")->GetComponent<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, FindByNameTagAndType) {
    auto* a = MakeRecorder(world, "MainGameplay");
    auto* b = MakeRecorder(world, "other");
    b->gameObject()->SetTag("farm");
    GameObject* hidden = world.CreateGameObject("hidden");
    hidden->SetTag("farm");
    hidden->SetActive(false);
    // The free function finds the object without being given a world.
    EXPECT_EQ(Find("MainGameplay"), a->gameObject());
    // `hidden` carries the same tag but is inactive, so only `b` is returned.
    EXPECT_EQ(world.FindGameObjectsWithTag("farm"), std::vector<GameObject*>{b->gameObject()});
    EXPECT_EQ(world.FindObjectsOfType<Recorder>().size(), 2u);
    b->gameObject()->SetTag("point_gas");
    EXPECT_EQ(world.FindWithTag("point_gas"), b->gameObject()) << "tags change at run time";
    EXPECT_EQ(world.Find("hidden"), nullptr) << "inactive objects are not found";
}

// The frame passes visit only the components with that hook of their own; one whose hook
// the world cannot see (not public) is visited all the same, and each pass keeps creation
// order across kinds of component.
class HiddenUpdate : public Component {
public:
    std::string name;

private:
    // C++ checks access against the type a call names, so a call made through Component can still
    // reach this private override.
    void Update() override { g_log.push_back(name + ":Update"); }
};
class StartOnly : public Component {
public:
    void Start() override { g_log.push_back("s:Start"); }
};
class Quiet : public Component {};

TEST_F(LifecycleTest, EachPassVisitsTheComponentsWithThatHookInCreationOrder) {
    // HooksOf works from the type alone, before any such component exists. A class that overrides
    // nothing gives 0 and takes part in no pass.
    EXPECT_EQ(Component::HooksOf<Quiet>(), 0);
    EXPECT_EQ(Component::HooksOf<StartOnly>(), Component::kStart);
    MakeRecorder(world, "a");
    // The name is set after AddComponent returns, which is early enough because this class logs
    // only in Update.
    world.CreateGameObject("h")->AddComponent<HiddenUpdate>()->name = "h";
    world.CreateGameObject("s")->AddComponent<StartOnly>();
    world.CreateGameObject("q")->AddComponent<Quiet>();
    MakeRecorder(world, "b");
    g_log.clear();
    world.Step(1.0f / 60.0f);
    world.Step(1.0f / 60.0f);
    // `h` appears only in the Update passes, in its place between `a` and `b`. `s` appears only
    // among the Starts of the first frame, and `q` nowhere.
    const std::vector<std::string> expected = {
        "a:Start", "s:Start", "b:Start", "a:FixedUpdate", "b:FixedUpdate", "a:Update", "h:Update", "b:Update",
        "a:LateUpdate", "b:LateUpdate",
        "a:FixedUpdate", "b:FixedUpdate", "a:Update", "h:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"};
    EXPECT_EQ(g_log, expected);
}

// A search by type keeps its list from the first search on: later components join it in
// creation order and destroyed ones leave it.
TEST_F(LifecycleTest, SearchesByTypeFollowCreationAndDestruction) {
    auto* a = MakeRecorder(world, "a");
    EXPECT_EQ(world.FindObjectsOfType<Recorder>(), std::vector<Recorder*>{a});
    // This search runs before any Quiet exists. The one added below must still be found, so an
    // empty result may not be kept as final.
    EXPECT_EQ(world.FindObjectOfType<Quiet>(), nullptr);
    auto* b = MakeRecorder(world, "b");
    auto* q = world.CreateGameObject("q")->AddComponent<Quiet>();
    EXPECT_EQ(world.FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{a, b}));
    EXPECT_EQ(world.FindObjectOfType<Quiet>(), q);
    // Searching by the base class finds derived components of every kind, including the transform
    // each object has from the start.
    EXPECT_EQ(world.FindObjectsOfType<Component>().size(), 6u) << "three transforms, two recorders, one quiet";
    world.Destroy(a->gameObject());
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(world.FindObjectsOfType<Recorder>(), std::vector<Recorder*>{b});
    // Being inactive takes effect at once, with no Step, whereas the destroyed object above needed
    // one.
    b->gameObject()->SetActive(false);
    EXPECT_TRUE(world.FindObjectsOfType<Recorder>().empty()) << "only active objects are found";
}

TEST_F(LifecycleTest, ComponentLookupsInChildrenAndParents) {
    auto* root = MakeRecorder(world, "root");
    GameObject* mid = world.CreateGameObject("mid", &root->transform());
    auto* leaf = MakeRecorder(world, "leaf", &mid->transform());
    // The search begins at the object itself, so `leaf` finds its own recorder, while `mid` has
    // none and goes up to `root`.
    EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), leaf);
    EXPECT_EQ(mid->GetComponentInParent<Recorder>(), root);
    EXPECT_EQ(mid->GetComponentInChildren<Recorder>(), leaf);
    // This makes `leaf` inactive in the hierarchy too, so the search passes over it unless the
    // argument `true` includes inactive objects.
    mid->SetActive(false);
    EXPECT_EQ(mid->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(mid->GetComponentInChildren<Recorder>(true), leaf);
    EXPECT_EQ(root->gameObject()->GetComponentsInChildren<Recorder>(true).size(), 2u);
}

TEST_F(LifecycleTest, FixedStepsPerFrameFollowTheFrameTime) {
    struct Case {
        float fixed;
        float dt;
        int frames;
        int expectedSteps;
    };
    // Steps are the total time over the fixed time: 60 / 60 s / 0.02 = 50, 10 * 0.05 / 0.025 = 20
    // and 9 * 0.01 / 0.03 = 3. Time left over in a frame has to carry into the next, and since
    // each total ends right on a step, rounding must not lose the last one.
    const Case cases[] = {
        {0.02f, 1.0f / 60.0f, 60, 50},   // 1 s of play at 50 Hz physics
        {0.025f, 0.05f, 10, 20},         // two steps every frame
        {0.03f, 0.01f, 9, 3},            // a step every third frame
    };
    for (const Case& c : cases) {
        // Each case has its own world, so a counter from an earlier case takes no part.
        World w;
        Time::fixedDeltaTime = c.fixed;
        int steps = 0;
        struct Counter : Component {
            int* n = nullptr;
            void FixedUpdate() override { ++*n; }
        };
        // FixedUpdate writes through this pointer, so it must be set before the first Step.
        w.CreateGameObject("c")->AddComponent<Counter>()->n = &steps;
        for (int i = 0; i < c.frames; ++i) w.Step(c.dt);
        EXPECT_EQ(steps, c.expectedSteps) << "fixed " << c.fixed << " dt " << c.dt;
    }
}

// The input mapping sits between polling the devices and the fixed steps, so what the player
// did in a frame reaches that frame's physics; it goes with its component's life.
TEST_F(LifecycleTest, InputIsMappedAfterPollingAndBeforeTheFixedSteps) {
    // Logs the two ends of the input path: polling at the start of the frame and the physics step
    // after FixedUpdate.
    struct Devices : WorldSystem {
        void PollInput() override { g_log.push_back("poll"); }
        void PhysicsStep(float) override { g_log.push_back("physics"); }
    };
    struct Mapper : InputMapper {
        void MapInput() override { g_log.push_back(gameObject()->name() + ":MapInput"); }
    };
    world.AddSystem(std::make_unique<Devices>());
    auto* r = MakeRecorder(world, "a");
    world.CreateGameObject("m")->AddComponent<Mapper>();
    auto* second = world.CreateGameObject("n")->AddComponent<Mapper>();
    world.Step(1.0f / 60.0f);
    // The first frame also holds the recorder's Start; dropping it leaves an ordinary frame to
    // compare.
    g_log.clear();
    world.Step(1.0f / 60.0f);
    // Mappers run in creation order, and all of them before the fixed step.
    EXPECT_EQ(g_log, (std::vector<std::string>{"poll", "m:MapInput", "n:MapInput", "a:FixedUpdate", "physics",
                                               "a:Update", "a:LateUpdate"}));
    second->SetEnabled(false);
    g_log.clear();
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "n:MapInput"), 0) << "a disabled mapper maps nothing";
    world.Destroy(second->gameObject());
    world.Destroy(r->gameObject());
    // This Step carries out both destructions at its end, so the frame checked is the one after
    // it.
    world.Step(1.0f / 60.0f);
    g_log.clear();
    world.Step(1.0f / 60.0f);
    // The systems still run without the recorder, so polling and physics stay in the log around
    // the one mapper left.
    EXPECT_EQ(g_log, (std::vector<std::string>{"poll", "m:MapInput", "physics"})) << "a destroyed mapper is gone";
}

TEST_F(LifecycleTest, TimeScaleZeroStopsGameTimeAndFixedSteps) {
    int steps = 0;
    struct Counter : Component {
        int* n = nullptr;
        void FixedUpdate() override { ++*n; }
    };
    world.CreateGameObject("c")->AddComponent<Counter>()->n = &steps;
    // Frames go on, but each adds no game time, so the time for a fixed step never builds up.
    Time::timeScale = 0.0f;
    for (int i = 0; i < 30; ++i) world.Step(1.0f / 60.0f);
    EXPECT_EQ(steps, 0);
    EXPECT_DOUBLE_EQ(Time::time, 0.0);
    // Real time ignores the scale: 30 frames of 1/60 s make 0.5 s. The frame count goes on as
    // well.
    EXPECT_NEAR(Time::realtimeSinceStartup, 0.5, 1e-6);
    EXPECT_EQ(Time::frameCount, 30);
}

}  // namespace
}  // namespace furrow
