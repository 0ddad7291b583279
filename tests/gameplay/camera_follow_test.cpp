// The camera rig of the real gameplay scene follows the tractor from the first frames on.
#include "cameras/camera_controller.h"
#include "support/gameplay_test.h"

namespace furrow::testing {
namespace {

class CameraFollowTest : public RunningGame {};

TEST_F(CameraFollowTest, TheExteriorViewFollowsTheDrivenTractor) {
    CameraController* rig = CameraController::Find();
    ASSERT_NE(rig, nullptr);
    Input::FeedKey("W", true);
    Step(4.0f);
    const glm::vec3 tractor = current().transform().position();
    const glm::vec3 camera = rig->transform().position();
    ASSERT_GT(glm::distance(tractor, glm::vec3(-24, 0, 12)), 10.0f) << "the tractor drove off";
    EXPECT_LT(glm::distance(camera, tractor), 20.0f) << "the camera came along";
    const glm::vec3 local = current().transform().InverseTransformPoint(camera);
    EXPECT_LT(local.z, 0.0f) << "from behind";
    EXPECT_GT(local.y, 1.0f) << "from above";
}

}  // namespace
}  // namespace furrow::testing
