// The top view of the real game keeps the driven machine above the dashboard panel, on a
// wide and on a 4:3 window.
#include <algorithm>
#include <limits>

#include "cameras/camera_controller.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widget.h"
#include "support/gameplay_test.h"

namespace furrow::testing {
namespace {

constexpr int kMinimapLayer = 30;  // the map icons high above the world

class TopViewTest : public RunningGame {
protected:
    // The lowest point of the machine on the canvas (y down), from the corners of every
    // part it draws.
    float LowestOnCanvas(const Vehicle& v, const Camera& camera, const UiSystem& ui, glm::ivec2 screen) {
        float lowest = -std::numeric_limits<float>::infinity();
        for (MeshRenderer* r : v.gameObject()->GetComponentsInChildren<MeshRenderer>()) {
            if (!r->isActiveAndEnabled() || r->layer() == kMinimapLayer) continue;
            const Bounds b = r->worldBounds();
            for (int corner = 0; corner < 8; ++corner) {
                const glm::vec3 p(corner & 1 ? b.max.x : b.min.x, corner & 2 ? b.max.y : b.min.y, corner & 4 ? b.max.z : b.min.z);
                const glm::vec3 s = camera.WorldToScreenPoint(p, screen.x, screen.y);
                lowest = std::max(lowest, ui.ScreenToCanvas(glm::vec2(s)).y);
            }
        }
        return lowest;
    }
};

TEST_F(TopViewTest, TheMachineStaysAboveTheDashboard) {
    UiSystem* ui = world_->AddSystem(std::make_unique<UiSystem>());
    CameraController& rig = *CameraController::Find();
    rig.FixedTopCamera();
    for (int index = 0; index < static_cast<int>(main().vehicles.size()); ++index) {
        if (index > 0) main().SwitchActiveVehicle();
        Step(1.0f);
        Camera* camera = Camera::main();
        ASSERT_NE(camera, nullptr);
        for (glm::ivec2 screen : {glm::ivec2(1280, 720), glm::ivec2(800, 600)}) {
            SCOPED_TRACE("vehicle " + std::to_string(current().veh_id) + " at " + std::to_string(screen.x) + "x" +
                         std::to_string(screen.y));
            ui->SetScreenSize(screen.x, screen.y);
            ui->Layout();
            const Panel* dashboard = main().display.Panel_Dashboard.get();
            ASSERT_NE(dashboard, nullptr);
            ASSERT_TRUE(dashboard->shownInHierarchy());
            EXPECT_LT(LowestOnCanvas(current(), *camera, *ui, screen), dashboard->rect().min.y);
        }
    }
}

}  // namespace
}  // namespace furrow::testing
