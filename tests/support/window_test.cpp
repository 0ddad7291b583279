/*
 * Runs each test against a real window on an X display that the suite's tests share. A test gets a
 * fresh world with window and render systems, adds meshes, then reads pixels from a screenshot
 * that passes through a temporary PNG. Render and quality settings outlive the world, so both ends
 * of a test reset them.
 */
#include "support/window_test.h"

#include <unistd.h>

#include <filesystem>
#include <set>

#include "platform/app/platform_backends.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_settings.h"
#include "platform/render/texture2d.h"

namespace furrow::testing {

XvfbDisplay* WindowTest::display_ = nullptr;

void WindowTest::SetUpTestSuite() {
    if (!display_) display_ = new XvfbDisplay();
}

void WindowTest::TearDownTestSuite() {
    delete display_;
    display_ = nullptr;
}

void WindowTest::SetUp() {
    // The skip returns before the world is made, so a derived SetUp must check IsSkipped() before
    // using it.
    if (!display_->running()) GTEST_SKIP() << display_->why();
    leakPause_ = std::make_unique<LeakCheckPause>();
    RenderSettings::ResetToDefaults();
    QualitySettings::SetQualityLevel(2);
    world = std::make_unique<World>();
    const auto systems = PlatformBackends::AddWindowed(*world, width_, height_, hud_);
    window = systems.window;
    render = systems.render;
}

void WindowTest::TearDown() {
    // The world goes while the leak pause still holds, so allocations made during its teardown are
    // ignored too.
    world.reset();
    render = nullptr;
    window = nullptr;
    leakPause_.reset();
    QualitySettings::antiAliasing = 0;
    RenderSettings::ResetToDefaults();
    QualitySettings::SetQualityLevel(2);
}

MeshRenderer* WindowTest::AddMesh(MeshKind kind, glm::vec3 size, glm::vec3 position, glm::vec4 colour) {
    GameObject* go = world->CreateGameObject("Mesh");
    go->transform().SetPosition(position);
    auto* r = go->AddComponent<MeshRenderer>();
    r->meshShape.shape = kind;
    r->meshShape.size = size;
    r->material.color = colour;
    return r;
}

std::shared_ptr<Texture2D> WindowTest::Shot() {
    // The process id keeps tests running in parallel processes from overwriting each other's shot.
    const std::string file =
        (std::filesystem::temp_directory_path() / ("furrow-shot-" + std::to_string(getpid()) + ".png")).string();
    EXPECT_TRUE(render->SaveScreenshot(file));
    auto image = Texture2D::LoadFromFile(file);
    std::filesystem::remove(file);
    return image;
}

glm::vec3 WindowTest::At(const Texture2D& image, int x, int yDown) {
    // GetPixel counts rows from the bottom: in a 100-pixel-high image, yDown 0 reads row 99.
    return glm::vec3(image.GetPixel(x, image.height() - 1 - yDown));
}

size_t WindowTest::DistinctColours(const Texture2D& image) {
    std::set<uint32_t> colours;
    const auto& raw = image.rawData();
    // Packs red, green and blue into one key, skipping alpha: (255, 128, 0) becomes 33023.
    for (size_t i = 0; i < raw.size(); i += 4) colours.insert(raw[i] | (raw[i + 1] << 8) | (raw[i + 2] << 16));
    return colours.size();
}

}  // namespace furrow::testing
