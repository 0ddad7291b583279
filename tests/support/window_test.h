#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include <gtest/gtest.h>

#include "platform/app/platform_backends.h"
#include "platform/render/mesh_shape.h"
#include "platform/render/render_system.h"
#include "platform/scene/world.h"
#include "support/leak_check_pause.h"
#include "support/xvfb_display.h"

namespace furrow {
class MeshRenderer;
class Texture2D;
class WindowSystem;
}  // namespace furrow

namespace furrow::testing {

// A test that draws into a real window on a private X server with software OpenGL. Skipped
// where Xvfb is not installed. Each test gets a fresh world with a window, the OpenGL render
// device (with the HUD drawn only when asked) and the default lighting and quality; a subclass
// that overrides SetUp calls this one first and returns when IsSkipped().
class WindowTest : public ::testing::Test {
protected:
    WindowTest(int width, int height, PlatformBackends::Hud hud = PlatformBackends::Hud::None)
        : width_(width), height_(height), hud_(hud) {}
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A mesh of a built-in shape with a plain lit colour, at a world position.
    MeshRenderer* AddMesh(MeshKind kind, glm::vec3 size, glm::vec3 position, glm::vec4 colour);
    // The window's picture now (the current state drawn once more), read back from a PNG.
    std::shared_ptr<Texture2D> Shot();
    // A pixel in screen terms (y down), as a person reads a screenshot.
    static glm::vec3 At(const Texture2D& image, int x, int yDown);
    static size_t DistinctColours(const Texture2D& image);

    std::unique_ptr<World> world;
    WindowSystem* window = nullptr;  // owned by the world
    RenderSystem* render = nullptr;  // owned by the world

private:
    static XvfbDisplay* display_;
    int width_;
    int height_;
    PlatformBackends::Hud hud_;
    std::unique_ptr<LeakCheckPause> leakPause_;
};

}  // namespace furrow::testing
