/*
 * Checks a store that keeps textures in memory under a text key. ImageSaver shares ownership of
 * what it is given, drops a texture when another takes its key, and copies pixels out into a
 * texture of the caller. The store outlives a single test, so the fixture empties it after each
 * one.
 */
#include <gtest/gtest.h>

#include "core/image_saver.h"
#include "platform/render/render_texture.h"
#include "platform/render/texture2d.h"

namespace furrow {
namespace {

class ImageSaverTest : public ::testing::Test {
protected:
    void TearDown() override { ImageSaver::Clear(); }
    const std::string key = "/data/persistent/map0_farm3";
};

TEST_F(ImageSaverTest, ANewTextureReplacesAndLetsGoOfTheOldOne) {
    auto first = std::make_shared<Texture2D>(4, 4);
    std::weak_ptr<Texture2D> firstAlive = first;
    ImageSaver::SaveImage(key, first);
    ImageSaver::SaveImage(key, first);  // the same one again changes nothing
    // From here the store holds the only owning reference, so the weak pointer tells whether it
    // keeps the texture or lets go.
    first.reset();
    EXPECT_FALSE(firstAlive.expired()) << "kept by the store";
    ImageSaver::SaveImage(key, std::make_shared<Texture2D>(4, 4));
    EXPECT_TRUE(firstAlive.expired()) << "the replaced texture is destroyed";
    EXPECT_TRUE(ImageSaver::Exists(key));
    // The whole key has to match, not just its beginning.
    EXPECT_FALSE(ImageSaver::Exists(key + "x"));
}

TEST_F(ImageSaverTest, LoadingCopiesThePixelsAndRestoresTheRenderTarget) {
    auto mask = std::make_shared<Texture2D>(8, 8);
    mask->SetPixel(2, 5, {1, 0, 0, 1});
    ImageSaver::SaveImage(key, mask);
    RenderTexture mirror(16, 16);
    // Another target is active before the load, so a load that switches targets and does not
    // switch back is caught below.
    RenderTexture::SetActive(&mirror);

    Texture2D field(8, 8);
    // Opaque black everywhere first, so the red pixel at (2, 5) can only come from the stored
    // mask.
    field.SetPixels(std::vector<glm::vec4>(64, glm::vec4(0, 0, 0, 1)));
    ASSERT_TRUE(ImageSaver::LoadImageData(key, field));
    EXPECT_EQ(field.GetPixel(2, 5), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(field.GetPixel(3, 5), mask->GetPixel(3, 5)) << "every pixel comes across";
    EXPECT_GE(field.applyCount(), 1) << "uploaded";
    EXPECT_EQ(RenderTexture::active(), &mirror) << "the previous target is back";
    // The mirror is a local object, and the active target must not point to it once the test ends.
    RenderTexture::SetActive(nullptr);
}

TEST_F(ImageSaverTest, LoadingIntoTheStoredTextureItselfChangesNothing) {
    auto mask = std::make_shared<Texture2D>(4, 4);
    mask->SetPixel(1, 1, {0, 1, 0, 1});
    ImageSaver::SaveImage(key, mask);
    // Counted after saving, so only uploads made by the load itself would change it.
    const int uploads = mask->applyCount();
    EXPECT_FALSE(ImageSaver::LoadImageData(key, *mask));
    EXPECT_EQ(mask->applyCount(), uploads);
    EXPECT_EQ(mask->GetPixel(1, 1), glm::vec4(0, 1, 0, 1));
}

}  // namespace
}  // namespace furrow
