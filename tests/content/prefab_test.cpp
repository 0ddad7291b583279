/*
 * Writes JSON into a temporary content folder and checks what loading, scene building, content
 * checking, pooling and cloning make of it. The test component TestMachine gives each kind of JSON
 * value a field to land in, and the tractor prefab nests the wheel prefab, so references are
 * resolved at two levels. The fixture writes both files before each test; a test then loads by
 * path and builds into the fixture's world. Bad content has to end in a ContentError that says
 * where the problem is, and a failed build must leave the world empty.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/content/component_registry.h"
#include "platform/content/content_checker.h"
#include "platform/content/content_error.h"
#include "platform/content/prefab.h"
#include "platform/content/prefab_ref.h"
#include "platform/content/resources.h"
#include "platform/pool/object_pool.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "support/temp_folders.h"

namespace furrow {

enum class Drive { Front, Rear, All };
// Names are matched to values by position, so this list must keep the order of the enum: "rear" is
// entry 1, which is Drive::Rear. The error for an unknown name lists them in the same order.
template <> struct EnumNames<Drive> {
    static constexpr const char* names[] = {"front", "rear", "all"};
};

// A plain struct, not a component: with its own Describe it can be read as a nested JSON object
// inside a component's field.
struct GearSet {
    std::vector<float> ratios;
    float finalDrive = 1.0f;
    // The first argument is the JSON key, which need not match the member: "final" fills
    // finalDrive.
    static void Describe(FieldTable<GearSet>& t) { t.Field("ratios", &GearSet::ratios).Field("final", &GearSet::finalDrive); }
};

// A content type with one field of every kind.
class TestMachine : public Component {
public:
    // The default differs from the 0 in kTractor, so a field that was never read cannot pass for
    // one that was.
    int id = -1;
    float mass = 0;
    bool tractor = false;
    std::string label;
    glm::vec3 offset{0};
    glm::vec4 colour{0};
    Drive drive = Drive::Front;
    GearSet gears;
    Ref<GameObject> hitch;
    Ref<TestMachine> self;
    Ref<Transform> wheel;
    PrefabRef spare;
    // Set in Awake and absent from the field table, so it records what the component saw at that
    // moment; looking at hitch after the build could not show the order.
    bool awokeWithHitch = false;
    void Awake() override { awokeWithHitch = static_cast<bool>(hitch); }
    // Throws a plain error without a place. The loader adds the file and the JSON pointer, as the
    // case with a mass of -1 expects.
    void CheckContent() const override {
        if (mass < 0) throw std::runtime_error("mass must not be negative");
    }
    // This table drives both reading and cloning: a member left out of it is unknown to content.
    static void Describe(FieldTable<TestMachine>& t) {
        t.Field("id", &TestMachine::id).Field("mass", &TestMachine::mass).Field("tractor", &TestMachine::tractor)
            .Field("label", &TestMachine::label).Field("offset", &TestMachine::offset)
            .Field("colour", &TestMachine::colour).Field("drive", &TestMachine::drive).Field("gears", &TestMachine::gears)
            .Field("hitch", &TestMachine::hitch).Field("self", &TestMachine::self).Field("wheel", &TestMachine::wheel)
            .Field("spare", &TestMachine::spare);
    }
};
FURROW_REGISTER_COMPONENT(TestMachine)

namespace {

// "@Rim" is looked up from the wheel's own root, so it still resolves when the wheel is nested in
// the tractor under another name.
const char* kWheel = R"({"name": "wheel", "children": [{"name": "Rim"}],
  "components": [{"type": "TestMachine", "id": 99, "wheel": "@Rim"}]})";

// "@" alone means the prefab's root, and a component reference takes the matching component there.
// The nested wheel is given a new name and position, which replace those of its own file.
const char* kTractor = R"({
  "name": "tractor", "tag": "Player", "layer": 8,
  "transform": {"position": [1, 2, 3], "euler": [0, 90, 0]},
  "components": [{"type": "TestMachine", "id": 0, "mass": 4200.5, "tractor": true, "label": "Big red",
                  "offset": [0, 1.5, -2], "colour": [1, 0, 0], "drive": "rear",
                  "gears": {"ratios": [-3.5, 0, 4, 2.5], "final": 3.2},
                  "hitch": "@Body/vehicle_attach", "self": "@", "spare": "Wheels/wheel"}],
  "children": [
    {"name": "Body", "children": [{"name": "vehicle_attach", "transform": {"position": [0, 0.5, -3]}}]},
    {"prefab": "Wheels/wheel", "name": "WheelFL", "transform": {"position": [-1, 0, 2]}}
  ]})";

class PrefabTest : public ::testing::Test {
protected:
    void SetUp() override {
        content.Write("Wheels/wheel.json", kWheel);
        content.Write("Vehicles/tractor.json", kTractor);
    }
    // Builds one piece of bad content and returns its message. Only ContentError is caught, so a
    // failure that reaches the caller as some other exception fails the test instead of passing
    // for a content error.
    std::string ErrorOf(const std::string& text) {
        content.Write("Bad/thing.json", text);
        try {
            Resources::Load("Bad/thing")->Instantiate(world);
        } catch (const ContentError& e) {
            return e.what();
        }
        return "(no error)";
    }
    testing::TempContent content;
    // Declared after content, so it is destroyed before the folder it was filled from.
    World world;
};

TEST_F(PrefabTest, NestedPrefabWithReferencesAndEveryFieldKind) {
    GameObject* go = Resources::Load("Vehicles/tractor")->Instantiate(world);
    auto* m = go->GetComponent<TestMachine>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(go->tag(), "Player");
    EXPECT_EQ(go->layer(), 8);
    EXPECT_NEAR(go->transform().eulerAngles().y, 90.0f, 1e-3);
    EXPECT_EQ(m->id, 0);
    EXPECT_FLOAT_EQ(m->mass, 4200.5f);
    EXPECT_TRUE(m->tractor);
    EXPECT_EQ(m->label, "Big red");
    // Exact comparison is fine here: 0, 1.5 and -2 have exact float values, unlike the angle
    // above, which comes back through a rotation and needs a tolerance.
    EXPECT_EQ(m->offset, glm::vec3(0, 1.5f, -2));
    EXPECT_EQ(m->colour, glm::vec4(1, 0, 0, 1)) << "three numbers leave alpha at 1";
    EXPECT_EQ(m->drive, Drive::Rear);
    EXPECT_EQ(m->gears.ratios.size(), 4u);
    EXPECT_FLOAT_EQ(m->gears.finalDrive, 3.2f);
    ASSERT_TRUE(m->hitch);
    EXPECT_EQ(m->hitch->name(), "vehicle_attach");
    EXPECT_TRUE(m->awokeWithHitch) << "references are resolved before Awake";
    EXPECT_EQ(m->self.get(), m);
    EXPECT_EQ(m->spare.path(), "Wheels/wheel");

    Transform* wheel = go->transform().Find("WheelFL");
    ASSERT_NE(wheel, nullptr) << "the nested prefab takes the name given to it";
    auto* wm = wheel->gameObject()->GetComponent<TestMachine>();
    ASSERT_TRUE(wm->wheel);
    EXPECT_EQ(wm->wheel->gameObject()->name(), "Rim") << "nested references resolve inside the nested prefab";
    EXPECT_EQ(wheel->localPosition(), glm::vec3(-1, 0, 2));
}

TEST_F(PrefabTest, ContentErrorsNameFilePointerAndProblem) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // The expected texts are parts of the message. Where the pointer is given, it leads to the
    // field at fault, or to the whole component if CheckContent refused it, since that check knows
    // no single field.
    const Case cases[] = {
        {R"({"components": [{"type": "TestMachine", "speed": 3}]})",
         "Bad/thing.json:/components/0/speed: unknown field 'speed'"},
        {R"({"components": [{"type": "TestMachine", "mass": "heavy"}]})",
         "Bad/thing.json:/components/0/mass: expected a number, found \"heavy\""},
        {R"({"components": [{"type": "TestMachine", "id": 1.5}]})",
         "Bad/thing.json:/components/0/id: expected an integer"},
        {R"({"components": [{"type": "TestMachine", "offset": [1, 2]}]})",
         "Bad/thing.json:/components/0/offset: expected a list of 3 numbers"},
        {R"({"components": [{"type": "TestMachine", "drive": "sideways"}]})",
         "expected one of front, rear, all"},
        {R"({"components": [{"type": "TestMachine", "hitch": "@Nope"}]})",
         "Bad/thing.json:/components/0/hitch: bad reference '@Nope': no such object"},
        {R"({"children": [{"name": "x"}], "components": [{"type": "TestMachine", "self": "@x"}]})",
         "bad reference '@x': the object lacks the component"},
        {R"({"components": [{"type": "Hovercraft"}]})", "/components/0/type: unknown component type 'Hovercraft'"},
        {R"({"children": [{"name": "x", "components": [{"type": "TestMachine", "mass": -1}]}]})",
         "Bad/thing.json:/children/0/components/0: mass must not be negative"},
        {R"({"children": [{"prefab": "Vehicles/missing"}]})", "/children/0/prefab: cannot use prefab 'Vehicles/missing'"},
        {R"({"components": [{"type": "TestMachine", "spare": "Nowhere/none"}]})", "no prefab 'Nowhere/none'"},
        {R"({"layer": 40})", "Bad/thing.json:/layer: expected a layer 0 to 31"},
        {R"({"colour": 1})", "Bad/thing.json:/colour: unknown field 'colour' of an object"},
        {R"({"name": )", "Bad/thing.json: not valid JSON"},
    };
    for (const Case& c : cases) {
        const std::string error = ErrorOf(c.text);
        EXPECT_NE(error.find(c.expected), std::string::npos) << "content: " << c.text << "\nerror: " << error;
    }
    // Checked once after all the cases: they share one world, so an object left by any of them
    // would still be counted here.
    EXPECT_EQ(world.objectCount(), 0u) << "a failed build leaves nothing behind";
}

TEST_F(PrefabTest, MissingFileIsAnError) {
    try {
        // The missing file is reported by Load itself, before anything is instantiated.
        Resources::Load("Vehicles/nothing");
        FAIL() << "expected an error";
    } catch (const ContentError& e) {
        // The file is named relative to the content folder, with the .json that the caller leaves
        // out.
        EXPECT_EQ(e.file(), "Vehicles/nothing.json");
        EXPECT_NE(std::string(e.what()).find("missing file"), std::string::npos);
    }
    EXPECT_EQ(Resources::TryLoad("Vehicles/nothing"), nullptr) << "optional content reads as absent";
    EXPECT_THROW(Resources::Load("../etc/passwd"), ContentError) << "no climbing out of the content folder";
}

TEST_F(PrefabTest, SceneReferencesStartAtARootObject) {
    // A scene has no single root, so the first name of a reference picks one of the scene's root
    // objects and the rest is a path below it. In a prefab the path starts below the prefab's own
    // root.
    content.Write("Scenes/Farm.json", R"({"objects": [
        {"name": "Yard", "children": [{"name": "Gate"}]},
        {"name": "Keeper", "components": [{"type": "TestMachine", "hitch": "@Yard/Gate"}]}]})");
    Scene& scene = world.sceneManager().LoadScene("Farm");
    // Yard and Keeper; Gate hangs under Yard and does not count.
    EXPECT_EQ(scene.GetRootGameObjects().size(), 2u);
    auto* keeper = world.Find("Keeper")->GetComponent<TestMachine>();
    ASSERT_TRUE(keeper->hitch);
    EXPECT_EQ(keeper->hitch->name(), "Gate");
}

TEST_F(PrefabTest, CheckerListsEveryBadFile) {
    content.Write("Bad/one.json", R"({"components": [{"type": "TestMachine", "mass": true}]})");
    content.Write("Bad/two.json", R"({"kind": "mystery"})");
    // A good scene beside the two bad files. With the fixture's wheel and tractor it must add no
    // errors, so the count below is exactly 2.
    content.Write("Scenes/Ok.json", R"({"objects": [{"prefab": "Vehicles/tractor"}]})");
    const auto errors = ContentChecker::CheckAll(content.root());
    // Two errors from one run show that the checker goes on after the first bad file. ASSERT,
    // because the next lines index the list; they also rely on one.json being reported before
    // two.json.
    ASSERT_EQ(errors.size(), 2u) << ::testing::PrintToString(errors);
    EXPECT_NE(errors[0].find("Bad/one.json:/components/0/mass"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("unknown data kind 'mystery'"), std::string::npos) << errors[1];
}

TEST_F(PrefabTest, PoolReusesGivenBackInstances) {
    ObjectPool& pool = ObjectPool::Of(world);
    // Nothing has been given back yet, so both calls have to make a new instance.
    GameObject* a = pool.Take("Wheels/wheel", {1, 0, 0}, glm::quat(1, 0, 0, 0));
    GameObject* b = pool.Take("Wheels/wheel", {2, 0, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_NE(a, b);
    EXPECT_EQ(pool.Live("Wheels/wheel"), (std::vector<GameObject*>{a, b}));
    // Giving back switches the object off and keeps it; it is not destroyed, which is why a can
    // still be read on the next line.
    pool.Give(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(pool.FreeCount("Wheels/wheel"), 1u);
    GameObject* c = pool.Take("Wheels/wheel", {5, 0, 5}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(c, a) << "the given-back instance is re-used";
    EXPECT_TRUE(c->activeInHierarchy());
    EXPECT_EQ(c->transform().position(), glm::vec3(5, 0, 5));
    // Live instances are listed in the order they were taken. Giving a back removed it from the
    // front, and taking it again as c put it at the end, behind b.
    EXPECT_EQ(pool.Live("Wheels/wheel"), (std::vector<GameObject*>{b, c}));
}

TEST_F(PrefabTest, CloneCopiesRegisteredFields) {
    GameObject* original = Resources::Load("Vehicles/tractor")->Instantiate(world);
    GameObject* copy = world.Clone(*original);
    auto* m = copy->GetComponent<TestMachine>();
    ASSERT_NE(m, nullptr);
    // The value comes from the JSON and differs from the default of 0, so it can only have reached
    // the copy by being copied.
    EXPECT_FLOAT_EQ(m->mass, 4200.5f);
    EXPECT_EQ(copy->tag(), "Player");
    EXPECT_NE(copy->transform().Find("Body/vehicle_attach"), nullptr);
}

TEST_F(PrefabTest, CloneRepointsReferencesIntoTheCopyAndKeepsOutsideOnes) {
    GameObject* outside = world.CreateGameObject("Trailer");
    GameObject* original = Resources::Load("Vehicles/tractor")->Instantiate(world);
    auto* m = original->GetComponent<TestMachine>();
    // Cloned before the original's hitch is changed below, so at this point all the references
    // checked lead into the original's own tree.
    GameObject* copy = world.Clone(*original);
    auto* c = copy->GetComponent<TestMachine>();
    // Carrying the pointer over unchanged would leave the copy referring to m in the original.
    EXPECT_EQ(c->self.get(), c) << "a component's reference to itself";
    EXPECT_EQ(c->hitch.get(), copy->transform().Find("Body/vehicle_attach")->gameObject()) << "an object inside";
    auto* copiedWheel = copy->transform().Find("WheelFL")->gameObject()->GetComponent<TestMachine>();
    // The wheel's reference was set inside a nested prefab, but to the clone it is part of the
    // same tree and must be moved over too.
    EXPECT_EQ(copiedWheel->wheel.get(), copy->transform().Find("WheelFL/Rim")) << "a transform in a nested part";
    EXPECT_EQ(m->self.get(), m) << "the original is untouched";

    // The trailer is not below the original, so it has no counterpart in a copy; the second clone
    // has to keep pointing at the same trailer.
    m->hitch.Reset(outside);
    EXPECT_EQ(world.Clone(*original)->GetComponent<TestMachine>()->hitch.get(), outside) << "an object outside the tree";
}

}  // namespace
}  // namespace furrow
