// Models in prefabs: a glTF file's named nodes become objects content extends and refers
// to, in the game's axes and colours; a missing node or file, or a broken file, fails with
// the file and the name. The lopsided test model is made by tools/models/test_models.py.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/content/component_registry.h"
#include "platform/content/content_checker.h"
#include "platform/content/content_error.h"
#include "platform/content/model.h"
#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture2d.h"
#include "platform/scene/world.h"
#include "support/temp_folders.h"

namespace furrow {

// Refers to a node of a model and is added to another, as a machine's content does.
class ModelProbe : public Component {
public:
    Ref<Transform> target;
    bool awoke = false;
    void Awake() override { awoke = true; }
    // Lists what content may set. awoke is left out, so it can only become true through Awake.
    static void Describe(FieldTable<ModelProbe>& t) { t.Field("target", &ModelProbe::target); }
};
// Makes the class name usable as a "type" in JSON, as kThing does below.
FURROW_REGISTER_COMPONENT(ModelProbe)

namespace {

// Binary mode keeps the bytes as they are on systems that translate line ends. A missing file
// gives an empty string and no error here; SetUp's size check reports it.
std::string MarkerBytes() {
    std::ifstream in(std::filesystem::path(FURROW_SOURCE_DIR) / "tests" / "data" / "models" / "marker.glb", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A child with "node" extends an object that the model already made, while one with "name" adds a
// new object. References start at the prefab's root wherever they are written: "@Nose" on the
// marker's probe means the root's Nose, not something under the marker.
const char* kThing = R"({"name": "Thing", "layer": 8, "model": "Models/marker",
  "components": [{"type": "ModelProbe", "target": "@Body/RightMarker"}],
  "children": [
    {"node": "Body/RightMarker", "tag": "marker", "components": [{"type": "ModelProbe", "target": "@Nose"}],
     "children": [{"name": "Added", "transform": {"position": [0, 1, 0]}}]},
    {"node": "Pane", "active": false}
  ]})";

// Each test gets its own content folder holding a copy of the model and the prefab that uses it,
// so it can delete or cut files without touching the source tree.
class ModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        marker_ = MarkerBytes();
        ASSERT_GT(marker_.size(), 100u) << "tests/data/models/marker.glb";
        content.Write("Models/marker.glb", marker_);
        content.Write("Things/thing.json", kThing);
    }
    GameObject* Thing() { return Resources::Load("Things/thing")->Instantiate(world); }
    // Null if the path names no object or the object draws nothing; callers that use the result
    // directly rely on the node being in the test model.
    static MeshRenderer* Renderer(GameObject* go, const std::string& path) {
        Transform* t = go->transform().Find(path);
        return t ? t->gameObject()->GetComponent<MeshRenderer>() : nullptr;
    }

    std::string marker_;
    testing::TempContent content;
    // Declared after content, so it is destroyed first, while the content folder is still there.
    World world;
};

TEST_F(ModelTest, NamedNodesBecomeObjectsThatContentExtendsAndRefersTo) {
    GameObject* thing = Thing();
    Transform* marker = thing->transform().Find("Body/RightMarker");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->gameObject()->layer(), 8) << "model nodes take the layer of the object holding the model";
    EXPECT_EQ(marker->gameObject()->tag(), "marker");
    EXPECT_NE(marker->gameObject()->GetComponent<MeshRenderer>(), nullptr) << "each node draws its own mesh";
    auto* probe = thing->GetComponent<ModelProbe>();
    ASSERT_NE(probe, nullptr);
    // Compares addresses: the reference must lead to this very object, not to another with the
    // same name.
    EXPECT_EQ(probe->target.get(), marker) << "a reference into the model";
    auto* added = marker->gameObject()->GetComponent<ModelProbe>();
    ASSERT_NE(added, nullptr) << "a component added to a node";
    EXPECT_TRUE(added->awoke);
    EXPECT_EQ(added->target.get(), thing->transform().Find("Nose"));
    ASSERT_NE(marker->Find("Added"), nullptr) << "an object added under a node";
    EXPECT_FALSE(thing->transform().Find("Pane")->gameObject()->activeSelf());
    EXPECT_NE(thing->transform().Find("Picture"), nullptr);

    // Made once: a second machine shares the meshes and needs no file.
    std::filesystem::remove(content.root() / "Models" / "marker.glb");
    GameObject* second = Thing();
    // Equal pointers, not equal shapes: both machines must hold the same mesh. Had the second one
    // read the model again, it would have failed on the deleted file.
    EXPECT_EQ(Renderer(second, "Body")->mesh(), Renderer(thing, "Body")->mesh());
}

TEST_F(ModelTest, TheModelKeepsItsRightSideRightAndItsTurnsAndFacesOutward) {
    GameObject* thing = Thing();
    const glm::vec3 right = thing->transform().Find("Body/RightMarker")->position();
    const glm::vec3 left = thing->transform().Find("Chrome")->position();
    EXPECT_NEAR(right.x, 1.2f, 1e-4f) << "the marker modelled on the right stays on the right";
    EXPECT_NEAR(left.x, -1.2f, 1e-4f);
    EXPECT_NEAR(right.y, 0.5f, 1e-4f) << "at its parent's height";

    // The nose was turned 30 degrees to the right and tipped 10 degrees down.
    const glm::vec3 ahead = thing->transform().Find("Nose")->forward();
    // Right is +x here, and a positive x angle tips the nose down. An import that mirrored the
    // model without mirroring its turns would point the nose to the left and miss by far more than
    // the tolerance.
    const glm::vec3 expected = Transform::EulerToQuat({10.0f, 30.0f, 0.0f}) * glm::vec3(0, 0, 1);
    EXPECT_LT(glm::distance(ahead, expected), 1e-4f) << "turned right and tipped down, as modelled";

    // Every triangle of the body faces away from its middle, by the engine's winding rule
    // (the outward normal of a, b, c is (c - a) x (b - a)), and its normals agree.
    const Mesh& body = *Renderer(thing, "Body")->mesh();
    // One normal for each vertex is what makes it valid to index normals with the vertex indices
    // in the loop.
    ASSERT_EQ(body.normals.size(), body.vertices.size());
    // Written as i + 2 < size because the size is unsigned: size - 2 would wrap round to a huge
    // number for an empty list.
    for (size_t i = 0; i + 2 < body.indices.size(); i += 3) {
        const glm::vec3 a = body.vertices[body.indices[i]], b = body.vertices[body.indices[i + 1]],
                        c = body.vertices[body.indices[i + 2]];
        // For a = (0,0,1), b = (0,1,1), c = (1,0,1) this is (1,0,0) x (0,1,0) = (0,0,1), which
        // points away from the origin. Swapping b and c turns the sign round.
        const glm::vec3 face = glm::cross(c - a, b - a);
        const glm::vec3 middle = (a + b + c) / 3.0f;
        // The triangle's centre serves as the outward direction, which works because the body lies
        // around its own origin.
        ASSERT_GT(glm::dot(face, middle), 0.0f) << "triangle " << i / 3 << " faces inwards";
        ASSERT_GT(glm::dot(face, body.normals[body.indices[i]]), 0.0f) << "triangle " << i / 3 << " against its normals";
    }
}

TEST_F(ModelTest, MaterialsComeInTheGamesTerms) {
    GameObject* thing = Thing();
    const Material& paint = Renderer(thing, "Body")->material;
    // glTF keeps base colours as linear light, so a display value of 0.5 is stored as about 0.21
    // and has to be turned back on loading.
    EXPECT_NEAR(paint.color.r, 0.5f, 0.01f) << "a display colour modelled is the display colour loaded";
    EXPECT_FALSE(paint.transparent);
    // Glossiness is the square of one minus the roughness: 0.42 gives 0.58 * 0.58, about 0.336.
    // The chrome below follows the same rule with a roughness of 0.12, giving about 0.774.
    EXPECT_NEAR(paint.glossiness, (1.0f - 0.42f) * (1.0f - 0.42f), 0.01f);
    const Material& chrome = Renderer(thing, "Chrome")->material;
    EXPECT_NEAR(chrome.metallic, 1.0f, 1e-4f);
    EXPECT_NEAR(chrome.glossiness, 0.88f * 0.88f, 0.01f);
    const Material& glass = Renderer(thing, "Pane")->material;
    EXPECT_TRUE(glass.transparent);
    EXPECT_TRUE(glass.doubleSided);
    EXPECT_NEAR(glass.color.a, 0.3f, 0.01f);
    EXPECT_EQ(glass.shader, ShaderKind::Lit);
    const Material& tint = Renderer(thing, "Tint")->material;
    EXPECT_EQ(tint.shader, ShaderKind::Unlit) << "an unlit glTF material draws without light";
    EXPECT_TRUE(tint.transparent);
    const Material& lamp = Renderer(thing, "Body/RightMarker")->material;
    EXPECT_NEAR(lamp.emission.r, 1.0f, 0.01f) << "a lamp glass carries its glow";
    EXPECT_NEAR(lamp.emission.g, 0.08f, 0.01f);

    // The picture's bottom-left corner shows the texture's bottom-left texel.
    MeshRenderer* picture = Renderer(thing, "Picture");
    auto texture = picture->material.GetTexture("_MainTex");
    ASSERT_TRUE(texture);
    ASSERT_EQ(texture->width(), 2);
    const Mesh& quad = *picture->mesh();
    // Finds the quad's bottom-left vertex as the one with the smallest x + y. For corners at -1
    // and 1 the sums are -2, 0, 0 and 2, so the result is the same in whatever order the vertices
    // are stored.
    size_t corner = 0;
    for (size_t i = 1; i < quad.vertices.size(); ++i) {
        if (quad.vertices[i].x + quad.vertices[i].y < quad.vertices[corner].x + quad.vertices[corner].y) corner = i;
    }
    const glm::vec2 uv = quad.uvs[corner];
    // The picks of 0 or 1 take the texture to be two texels each way, with row 0 at the bottom.
    // glTF counts v from the top, so an import that did not flip it would read the wrong row here.
    const glm::vec4 texel = texture->GetPixel(uv.x < 0.5f ? 0 : 1, uv.y < 0.5f ? 0 : 1);
    EXPECT_GT(texel.r, 0.9f) << "red, bottom-left as painted";
    EXPECT_LT(texel.b, 0.1f);
}

TEST_F(ModelTest, MissingNodesAndFilesAndBrokenFilesFailWithFileAndName) {
    // 16 bytes of text, refused for their length before anything in them is read as a model.
    content.Write("Models/broken.glb", "this is no model");
    // The first half keeps the file's header whole, so this one gets past the length check that
    // stops broken.glb and fails as cut short.
    content.Write("Models/short.glb", marker_.substr(0, marker_.size() / 2));
    // Each part must appear somewhere in the message; their order and the words between them are
    // left free.
    struct Case {
        std::string text;
        std::vector<std::string> expected;
    };
    // A fault is reported at the JSON entry that asked for the model or node, down to nested
    // children: 'Tip' is looked for under Nose and reported at /children/0/children/0/node.
    const Case cases[] = {
        {R"({"model": "Models/marker", "children": [{"node": "Body/LeftMarker"}]})",
         {"Bad/thing.json:/children/0/node", "Models/marker.glb", "'Body/LeftMarker'"}},
        {R"({"model": "Models/marker", "children": [{"node": "Nose", "children": [{"node": "Tip"}]}]})",
         {"Bad/thing.json:/children/0/children/0/node", "has no node 'Tip'"}},
        {R"({"model": "Models/nothing"})", {"Bad/thing.json:/model", "Models/nothing.glb", "missing file"}},
        {R"({"model": "Models/broken"})", {"Bad/thing.json:/model", "Models/broken.glb", "too short"}},
        {R"({"model": "Models/short"})", {"Models/short.glb", "cut short"}},
        {R"({"children": [{"node": "Body"}]})", {"Bad/thing.json:/children/0/node", "no model here"}},
        {R"({"prefab": "Things/thing", "model": "Models/marker"})", {"Bad/thing.json:/model", "not both"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case overwrites the same path, so this relies on Load seeing the new text rather
        // than what it read the time before.
        content.Write("Bad/thing.json", c.text);
        // Stays in place if nothing is thrown, so such a case fails its searches and prints this
        // text.
        std::string error = "(no error)";
        try {
            Resources::Load("Bad/thing")->Instantiate(world);
        } catch (const ContentError& e) {
            error = e.what();
        }
        for (const std::string& part : c.expected) EXPECT_NE(error.find(part), std::string::npos) << error;
    }

    // The content check names them too, a broken model nothing uses included.
    content.Write("Bad/thing.json", cases[0].text);
    std::string all;
    // Joined into one string, so the searches below do not depend on the order in which the
    // checker reports files.
    for (const std::string& e : ContentChecker::CheckAll(content.root())) all += e + "\n";
    EXPECT_NE(all.find("Bad/thing.json:/children/0/node: the model 'Models/marker.glb' has no node 'Body/LeftMarker'"),
              std::string::npos) << all;
    EXPECT_NE(all.find("Models/broken.glb"), std::string::npos) << all;
    EXPECT_EQ(all.find("Things/thing.json"), std::string::npos) << "the good prefab passes\n" << all;
}

}  // namespace
}  // namespace furrow
