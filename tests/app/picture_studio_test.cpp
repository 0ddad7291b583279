// The shop's pictures as the studio draws them (skipped where Xvfb is not installed): the
// machine whole, in the middle of the picture, on the plain backdrop.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/app/picture_studio.h"
#include "platform/render/texture2d.h"
#include "support/temp_folders.h"
#include "support/window_test.h"

namespace furrow {
namespace {

constexpr int kWidth = 256, kHeight = 160;

class PictureStudioTest : public testing::WindowTest {
protected:
    PictureStudioTest() : WindowTest(kWidth, kHeight) {}
    // Share of the pixels of a band that differ from the picture's corner (the backdrop).
    static float MachineShare(const Texture2D& image, int x0, int y0, int x1, int y1) {
        const glm::vec3 backdrop = At(image, 1, 1);
        int machine = 0, total = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                machine += glm::distance(At(image, x, y), backdrop) > 0.12f;
                ++total;
            }
        }
        return static_cast<float>(machine) / static_cast<float>(std::max(1, total));
    }
    testing::TempDir dir_;
};

TEST_F(PictureStudioTest, EachPictureShowsTheWholeMachineInTheMiddle) {
    PictureStudio studio(*world, *render);
    const auto failures = studio.RenderAll({"tractor0", "remorca0", "nothing_of_that_name"}, dir_.path() / "pictures");
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("nothing_of_that_name"), std::string::npos) << failures[0];
    for (const char* name : {"tractor0", "remorca0"}) {
        SCOPED_TRACE(name);
        auto image = Texture2D::LoadFromFile((dir_.path() / "pictures" / (std::string(name) + ".png")).string());
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width(), kWidth);
        EXPECT_GT(MachineShare(*image, kWidth / 4, kHeight / 4, 3 * kWidth / 4, 3 * kHeight / 4), 0.3f)
            << "the machine fills the middle";
        EXPECT_LT(MachineShare(*image, 0, 0, kWidth, 6), 0.05f) << "nothing cut off at the top";
        EXPECT_LT(MachineShare(*image, 0, 0, 4, kHeight), 0.05f) << "nor at the left";
        EXPECT_LT(MachineShare(*image, kWidth - 4, 0, kWidth, kHeight), 0.05f) << "nor at the right";
        EXPECT_GT(DistinctColours(*image), 100u) << "shaded";
    }
}

}  // namespace
}  // namespace furrow
