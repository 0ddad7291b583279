// A model drawn for real (a window on a private X server, skipped where Xvfb is missing):
// the lopsided test model of tools/models/test_models.py seen from behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "platform/render/camera.h"
#include "platform/render/render_settings.h"
#include "platform/render/texture2d.h"
#include "support/temp_folders.h"
#include "support/window_test.h"

namespace furrow {
namespace {

constexpr int kWidth = 320, kHeight = 240;

class ModelRenderTest : public testing::WindowTest {
protected:
    ModelRenderTest() : WindowTest(kWidth, kHeight) {}
};

TEST_F(ModelRenderTest, FromBehindTheRightSideMarkerIsOnTheRightAndTheBodyIsSolid) {
    std::ifstream in(std::filesystem::path(FURROW_SOURCE_DIR) / "tests" / "data" / "models" / "marker.glb", std::ios::binary);
    testing::TempContent content;
    content.Write("Models/marker.glb", std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    content.Write("Things/thing.json", R"({"name": "Thing", "model": "Models/marker"})");
    Resources::Load("Things/thing")->Instantiate(*world);
    GameObject* eye = world->CreateGameObject("Camera");
    eye->transform().SetPosition({0.0f, 1.0f, -7.0f});
    eye->transform().LookAt({0.0f, 0.8f, 0.0f});
    eye->AddComponent<Camera>()->fieldOfView = 40.0f;
    world->Step(1.0f / 60.0f);
    auto image = Shot();
    ASSERT_TRUE(image);
    // The marker glows red whatever the light; find where it is.
    int redLeft = 0, redRight = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const glm::vec3 c = At(*image, x, y);
            if (c.r > 0.8f && c.g < 0.3f && c.b < 0.3f) (x < kWidth / 2 ? redLeft : redRight)++;
        }
    }
    EXPECT_GT(redRight, 20) << "the marker on the model's right shows on the right from behind";
    EXPECT_EQ(redLeft, 0);
    // The back of the body faces the camera: drawn, not culled as a face turned away.
    const glm::vec3 middle = At(*image, kWidth / 2, kHeight / 2);
    EXPECT_GT(glm::distance(middle, RenderSettings::skyColor), 0.2f) << "the body's back face is drawn";
}

}  // namespace
}  // namespace furrow
