// Drawing for real: a window on a private X server with Mesa's software OpenGL.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <SDL2/SDL.h>  // to post a real key event into the window

#include <glm/gtc/matrix_transform.hpp>

#include "platform/app/platform_backends.h"
#include "platform/input/input.h"
#include "platform/input/window_system.h"
#include "platform/render/camera.h"
#include "platform/render/chunked_batch.h"
#include "platform/render/graphics.h"
#include "platform/render/instanced_batch.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_device.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_system.h"
#include "platform/render/render_texture.h"
#include "platform/render/texture2d.h"
#include "platform/scene/world.h"
#include "support/window_test.h"


namespace furrow {
namespace {

constexpr int kWidth = 320, kHeight = 240;

class WindowRenderTest : public testing::WindowTest {
protected:
    WindowRenderTest() : WindowTest(kWidth, kHeight) {}

    // A camera 6 m up, 12 m back, looking down at the origin.
    Camera* AddCamera() {
        GameObject* go = world->CreateGameObject("Camera");
        go->transform().SetPosition({0, 6, -12});
        go->transform().LookAt({0, 0, 0});
        return go->AddComponent<Camera>();
    }
};

TEST_F(WindowRenderTest, TexturePixelsRoundTripThroughUploadAndReadBack) {
    Texture2D source(64, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 64; ++x) source.SetPixel(x, y, {x / 63.0f, y / 31.0f, (x * y % 7) / 6.0f, 1.0f});
    }
    source.filter = Texture2D::Filter::Point;
    source.Apply();
    EXPECT_NE(render->device().NativeTexture(source), 0u);
    RenderTexture target(64, 32, false);
    auto readBack = [&] {
        EXPECT_TRUE(Graphics::Blit(source, &target));
        RenderTexture::SetActive(&target);
        Texture2D copy(64, 32);
        EXPECT_TRUE(copy.ReadPixels(0, 0, 64, 32, 0, 0));
        RenderTexture::SetActive(nullptr);
        return copy.rawData();
    };
    EXPECT_EQ(readBack(), source.rawData());
    // A second Apply of the same size re-sends the changed pixels.
    source.SetPixel(5, 7, {1, 0, 1, 1});
    source.Apply();
    EXPECT_EQ(readBack(), source.rawData());
}

// The window closed and opened again (a new device): a mesh and a texture the game keeps
// draw again in the new window, with what changed while there was none.
TEST_F(WindowRenderTest, AMeshAndATextureKeptAcrossWindowsDrawInTheNext) {
    MeshShape shape;
    shape.shape = MeshKind::Box;
    shape.size = glm::vec3(4.0f);
    auto box = shape.Build();
    auto paint = std::make_shared<Texture2D>(2, 2);
    paint->filter = Texture2D::Filter::Point;
    auto centre = [&](const glm::vec4& colour) {
        paint->SetPixels(std::vector<glm::vec4>(4, colour));
        paint->Apply();
        AddCamera();
        auto* r = world->CreateGameObject("Box")->AddComponent<MeshRenderer>();
        r->SetMesh(box);
        r->material.shader = ShaderKind::Unlit;
        r->material.SetTexture("_MainTex", paint);
        world->Step(1.0f / 60.0f);
        return At(*Shot(), kWidth / 2, kHeight / 2);
    };
    EXPECT_EQ(centre({1, 0, 0, 1}), glm::vec3(1, 0, 0));
    world.reset();
    world = std::make_unique<World>();
    render = PlatformBackends::AddWindowed(*world, kWidth, kHeight, PlatformBackends::Hud::None).render;
    EXPECT_EQ(centre({0, 0, 1, 1}), glm::vec3(0, 0, 1));
}

TEST_F(WindowRenderTest, ScreenshotOfALitSceneShowsGroundObjectsSkyAndTheOverlay) {
    AddCamera();
    auto* ground = AddMesh(MeshKind::Plane, {40, 0, 40}, {0, 0, 0}, glm::vec4(1.0f));
    ground->material.shader = ShaderKind::Ground;
    auto control = std::make_shared<Texture2D>(2, 1);
    control->SetPixel(0, 0, {1, 0, 0, 0});  // left half untouched, right half ploughed
    control->SetPixel(1, 0, {0, 1, 0, 0});
    control->filter = Texture2D::Filter::Point;
    ground->material.SetTexture("_Control", control);
    AddMesh(MeshKind::Box, {3, 3, 3}, {0, 1.5f, 0}, {0.9f, 0.1f, 0.1f, 1});
    int overlayCalls = 0;
    glm::ivec2 overlaySize(0);
    render->AddOverlay([&](RenderDevice&, int w, int h) {
        ++overlayCalls;
        overlaySize = {w, h};
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, h - 10, 10, 10);  // the top-left corner, as a HUD would draw
        glClearColor(1, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    });
    world->Step(1.0f / 60.0f);
    EXPECT_EQ(overlayCalls, 1);
    EXPECT_EQ(overlaySize, glm::ivec2(kWidth, kHeight));
    EXPECT_EQ(render->lastFrameStats().meshesDrawn, 2);

    auto image = Shot();
    ASSERT_EQ(image->width(), kWidth);
    ASSERT_EQ(image->height(), kHeight);
    EXPECT_GT(DistinctColours(*image), 100u);  // lit, patterned, fogged: not a flat fill
    const glm::vec3 box = At(*image, kWidth / 2, kHeight / 2);
    EXPECT_GT(box.r, 2.0f * box.g) << "the red box is in the middle";
    const glm::vec3 sky = At(*image, kWidth / 2, 15);
    EXPECT_NEAR(glm::distance(sky, RenderSettings::skyColor), 0.0f, 0.03f) << "sky above the horizon";
    // Seen from behind -z, world +x (ploughed, brown) is on the right of the picture.
    const glm::vec3 left = At(*image, 30, kHeight - 20), right = At(*image, kWidth - 30, kHeight - 20);
    EXPECT_GT(left.g, left.r) << "untouched ground is green";
    EXPECT_GT(right.r, right.g) << "ploughed ground is brown";
    EXPECT_EQ(At(*image, 3, 3), glm::vec3(1, 1, 0)) << "the overlay draws last, at full size";
}

// A field of one layer is drawn without the blend; it must look as that layer does where a
// blended field shows it alone.
TEST_F(WindowRenderTest, AFieldOfOneLayerLooksAsThatLayerDoesInABlendedField) {
    AddCamera();
    auto* ground = AddMesh(MeshKind::Plane, {40, 0, 40}, {0, 0, 0}, glm::vec4(1.0f));
    ground->material.shader = ShaderKind::Ground;
    auto control = std::make_shared<Texture2D>(2, 1);
    control->filter = Texture2D::Filter::Point;
    ground->material.SetTexture("_Control", control);
    struct Layer {
        const char* name;
        glm::vec4 weights;
    } layers[] = {{"ploughed", {0, 1, 0, 0}}, {"seeded", {0, 0, 1, 0}}, {"stubble", {0, 0, 0, 1}}};
    for (const Layer& layer : layers) {
        control->SetPixels({{1, 0, 0, 0}, layer.weights});  // untouched on the left
        world->Step(1.0f / 60.0f);
        auto blended = Shot();
        control->SetPixels({layer.weights, layer.weights});
        world->Step(1.0f / 60.0f);
        auto alone = Shot();
        for (int x = kWidth - 60; x < kWidth; x += 7) {
            for (int y = kHeight - 60; y < kHeight; y += 7) {
                ASSERT_EQ(At(*blended, x, y), At(*alone, x, y)) << layer.name << " at " << x << ", " << y;
            }
        }
    }
}

TEST_F(WindowRenderTest, NightIsDarkButALampLightsTheGroundUnderIt) {
    AddCamera();
    AddMesh(MeshKind::Plane, {40, 0, 40}, {0, 0, 0}, {0.8f, 0.8f, 0.8f, 1});
    RenderSettings::sunIntensity = 0.0f;
    RenderSettings::ambientColor = glm::vec3(0.02f);
    RenderSettings::skyColor = glm::vec3(0.01f, 0.01f, 0.03f);
    GameObject* lamp = world->CreateGameObject("Lamp");
    lamp->transform().SetPosition({-6, 3, 0});
    auto* light = lamp->AddComponent<Light>();
    light->lightType = LightType::Point;
    light->range = 8.0f;
    light->intensity = 2.0f;
    light->color = {1.0f, 0.85f, 0.6f};
    world->Step(1.0f / 60.0f);
    auto image = Shot();
    const glm::ivec2 underLamp = glm::ivec2(glm::vec2(AddCamera()->WorldToScreenPoint({-6, 0, 0}, kWidth, kHeight)));
    const glm::vec3 lit = At(*image, underLamp.x, underLamp.y);
    const glm::vec3 dark = At(*image, kWidth - underLamp.x, underLamp.y);  // as far to the other side
    EXPECT_GT(lit.r, 0.4f);
    EXPECT_LT(dark.r, 0.05f);
    EXPECT_EQ(render->lastFrameStats().lights, 1);
}

TEST_F(WindowRenderTest, PlantsDrawAsInstancesOrChunksAtEveryRenderScale) {
    Camera* camera = AddCamera();
    camera->layerCullDistances[9] = 40.0f;
    auto plant = [](Material& m) {
        m.doubleSided = true;
        m.color = {0.2f, 0.7f, 0.2f, 1};
    };
    auto addField = [&](auto* batch, float x) {
        batch->gameObject()->SetLayer(9);
        batch->gameObject()->transform().SetPosition({x, 0, -4});
        batch->columns = 16;
        BatchModel model;
        model.mesh.shape = MeshKind::CrossedQuads;
        model.mesh.size = {0.6f, 1.0f, 0.0f};
        batch->models = {model};
        plant(batch->material);
        batch->SetInstanceCount(16 * 16);
        for (int i = 0; i < 256; ++i) batch->SetInstance(i, glm::translate(glm::mat4(1.0f), glm::vec3(i % 16, 0, i / 16) * 0.5f), 0);
    };
    addField(world->CreateGameObject("Instanced")->AddComponent<InstancedBatch>(), -9.0f);
    addField(world->CreateGameObject("Chunked")->AddComponent<ChunkedBatch>(), 1.0f);
    for (int level : {2, 0}) {
        QualitySettings::SetQualityLevel(level);
        QualitySettings::antiAliasing = level == 2 ? 2 : 0;  // full size with MSAA, then scaled
        world->Step(1.0f / 60.0f);
        EXPECT_EQ(render->lastFrameStats().plantsDrawn, 512) << "level " << level;
        EXPECT_EQ(render->lastFrameStats().chunksDrawn, 8);
        auto image = Shot();
        ASSERT_EQ(image->width(), kWidth);
        for (int side : {kWidth / 4, 3 * kWidth / 4}) {
            const glm::vec3 p = At(*image, side, kHeight / 2 + 20);
            EXPECT_GT(p.g, p.r + 0.1f) << "plants on the " << (side < kWidth / 2 ? "left" : "right") << " at level " << level;
        }
    }
    // A field no one changes is baked once.
    auto* chunked = world->FindObjectOfType<ChunkedBatch>();
    EXPECT_EQ(chunked->rebuildCount(), 4);
}

// A field whose looks are replaced (a crop's next growth stage) shows the new shapes, and a
// plant taken away goes, drawn either way: culling refreshes a chunk's bounds before it is
// drawn, which must not leave its baked mesh as it was.
TEST_F(WindowRenderTest, ABatchShowsItsNewLooksOnceTheyAreReplaced) {
    AddCamera();
    RenderSettings::skyColor = RenderSettings::zenithColor = glm::vec3(0.0f);
    auto look = [](glm::vec3 size) {
        BatchModel model;
        model.mesh.shape = MeshKind::Box;
        model.mesh.size = size;
        return model;
    };
    for (bool instanced : {true, false}) {
        SCOPED_TRACE(instanced ? "instanced" : "chunk meshes");
        GameObject* go = world->CreateGameObject("Field");
        BatchRenderer* batch = instanced ? static_cast<BatchRenderer*>(go->AddComponent<InstancedBatch>())
                                         : static_cast<BatchRenderer*>(go->AddComponent<ChunkedBatch>());
        batch->material.shader = ShaderKind::Unlit;
        batch->models = {look({0.2f, 0.2f, 0.2f})};  // a speck at the origin
        batch->SetInstanceCount(1);
        batch->SetInstance(0, glm::mat4(1.0f), 0);
        world->Step(1.0f / 60.0f);
        const glm::ivec2 side = glm::ivec2(glm::vec2(world->Find("Camera")->GetComponent<Camera>()->WorldToScreenPoint(
            {3, 0, 0}, kWidth, kHeight)));
        EXPECT_EQ(At(*Shot(), side.x, side.y), glm::vec3(0.0f)) << "3 m to the side of the speck is sky";
        batch->SetModels({look({8.0f, 1.0f, 1.0f})});  // a bar across the view
        world->Step(1.0f / 60.0f);
        EXPECT_EQ(At(*Shot(), side.x, side.y), glm::vec3(1.0f)) << "the new look reaches there";
        batch->SetInstanceModel(0, -1);  // harvested
        world->Step(1.0f / 60.0f);
        EXPECT_EQ(At(*Shot(), side.x, side.y), glm::vec3(0.0f)) << "a hidden plant is gone";
        world->Destroy(go);
        world->Step(1.0f / 60.0f);
    }
}

// A chunk further from the eye than its batch's lod distance shows its far looks, a nearer
// one the full looks; the chunk is baked once for both.
TEST_F(WindowRenderTest, AChunkBeyondTheLodDistanceDrawsItsFarLook) {
    Camera* camera = AddCamera();  // about 13.4 m from the plant
    RenderSettings::skyColor = RenderSettings::zenithColor = glm::vec3(0.0f);
    auto* batch = world->CreateGameObject("Field")->AddComponent<ChunkedBatch>();
    batch->material.shader = ShaderKind::Unlit;
    BatchModel look;
    look.mesh.shape = look.farMesh.shape = MeshKind::Box;
    look.mesh.size = {8.0f, 1.0f, 1.0f};     // near: a bar across the view
    look.farMesh.size = {0.2f, 0.2f, 0.2f};  // far: a speck
    batch->models = {look};
    batch->SetInstanceCount(1);
    batch->SetInstance(0, glm::mat4(1.0f), 0);
    const glm::ivec2 side = glm::ivec2(glm::vec2(camera->WorldToScreenPoint({3, 0, 0}, kWidth, kHeight)));
    struct Case {
        float lodDistance;
        bool far;
    };
    for (const Case c : {Case{0.0f, false}, Case{20.0f, false}, Case{10.0f, true}}) {
        SCOPED_TRACE("lod distance " + std::to_string(c.lodDistance));
        batch->lodDistance = c.lodDistance;
        world->Step(1.0f / 60.0f);
        EXPECT_EQ(render->lastFrameStats().farChunksDrawn, c.far ? 1 : 0);
        EXPECT_EQ(At(*Shot(), side.x, side.y), glm::vec3(c.far ? 0.0f : 1.0f)) << "3 m to the side: the bar, or sky beside the speck";
    }
    EXPECT_EQ(batch->rebuildCount(), 1);
}

// A drop falling at 20 m/s: round without stretch, a tall thin streak with it.
// A layer with a fade thins out over its last metres: an object there shows only part of
// its pixels, the fewer the farther, and none past the cull distance, where a layer without
// one keeps every pixel to the end.
TEST_F(WindowRenderTest, AFadingLayerThinsOutTowardsItsCullDistance) {
    constexpr int kFading = 17, kHardEnd = 16;
    Camera* camera = AddCamera();
    camera->transform().SetPosition({0, 0, 0});
    camera->transform().LookAt({0, 0, 1});
    camera->farClipPlane = 500.0f;
    camera->layerCullDistances[kFading] = camera->layerCullDistances[kHardEnd] = 100.0f;
    camera->layerFadeDistances[kFading] = 40.0f;
    RenderSettings::skyColor = RenderSettings::zenithColor = glm::vec3(0.0f);
    RenderSettings::fogEnabled = false;
    // A thin board straight ahead, facing the camera, as big on screen at every distance.
    auto shownPixels = [&](int layer, float distance) {
        MeshRenderer* box = AddMesh(MeshKind::Box, {distance * 0.2f, distance * 0.2f, 0.05f}, {0, 0, distance}, {1, 0.2f, 0.2f, 1});
        box->gameObject()->SetLayer(layer);
        auto image = Shot();
        world->Destroy(box->gameObject());
        world->Step(1.0f / 60.0f);
        int shown = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) shown += At(*image, x, y).r > 0.1f;
        }
        return shown;
    };
    const int whole = shownPixels(kHardEnd, 80.0f);
    ASSERT_GT(whole, 400);
    EXPECT_EQ(shownPixels(kHardEnd, 99.0f), whole) << "a hard end keeps it whole to the last metre";
    EXPECT_EQ(shownPixels(kFading, 50.0f), whole) << "whole before its fade";
    const int half = shownPixels(kFading, 80.0f), little = shownPixels(kFading, 95.0f);
    EXPECT_NEAR(half, whole / 2, whole / 8) << "half way through its fade";
    EXPECT_LT(little, whole / 5);
    EXPECT_GT(little, 0);
    EXPECT_EQ(shownPixels(kFading, 110.0f), 0);
}

TEST_F(WindowRenderTest, AStretchedParticleDrawsAsAStreakAlongItsMotion) {
    Camera* camera = AddCamera();
    camera->transform().SetPosition({0, 2, -10});
    camera->transform().LookAt({0, 2, 0});
    RenderSettings::skyColor = RenderSettings::zenithColor = glm::vec3(0.0f);
    RenderSettings::fogEnabled = false;
    GameObject* go = world->CreateGameObject("Rain");
    go->transform().SetPosition({0, 2, 0});
    go->transform().SetLocalEulerAngles({180, 0, 0});  // emit downwards
    auto* drop = go->AddComponent<ParticleSystem>();
    drop->playOnAwake = false;
    drop->spreadAngle = 0.0f;
    drop->startSpeed = 20.0f;
    drop->startSize = 0.3f;
    drop->startLifetime = 10.0f;
    drop->color = glm::vec4(1.0f);
    // Lit pixels down the middle column, or across the row through the given height.
    auto extent = [&](bool vertical, float height) {
        auto image = Shot();
        const int row = static_cast<int>(camera->WorldToScreenPoint({0, height, 0}, kWidth, kHeight).y);
        int lit = 0;
        for (int i = 0; i < (vertical ? kHeight : kWidth); ++i) {
            const glm::vec3 c = vertical ? At(*image, kWidth / 2, i) : At(*image, i, row);
            if (c.r > 0.05f) ++lit;
        }
        return lit;
    };
    for (float stretch : {0.0f, 0.1f}) {
        SCOPED_TRACE(stretch);
        drop->Clear();
        drop->velocityStretch = stretch;
        drop->Emit(1);
        // The streak runs from the drop up to where it was a tenth of a second ago.
        const int tall = extent(true, 2.0f), wide = extent(false, 2.0f + stretch * 20.0f * 0.5f);
        EXPECT_GT(wide, 0);
        if (stretch > 0.0f) EXPECT_GT(tall, 5 * wide) << "about 2 m long and 0.3 m wide";
        else EXPECT_LE(std::abs(tall - wide), 2) << "a round disc";
    }
}

TEST_F(WindowRenderTest, TheWindowKeepsItsFullScreenKeysAndItsCloseAndPassesTheRestOn) {
    auto press = [&](SDL_Keycode key, Uint16 mod) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        event.key.keysym.mod = mod;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
        window->PollInput();
    };
    press(SDLK_F11, KMOD_NONE);
    EXPECT_TRUE(window->fullscreen());
    EXPECT_FALSE(Input::GetKeyDown("F11"));
    press(SDLK_RETURN, KMOD_LALT);
    EXPECT_FALSE(window->fullscreen());
    press(SDLK_RETURN, KMOD_NONE);
    EXPECT_FALSE(window->fullscreen()) << "Enter alone is the game's";
    EXPECT_TRUE(Input::GetKeyDown("Return"));
    EXPECT_FALSE(window->quitRequested());
    SDL_Event close{};
    close.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&close), 1);
    window->PollInput();
    EXPECT_TRUE(window->quitRequested());
}

}  // namespace
}  // namespace furrow
