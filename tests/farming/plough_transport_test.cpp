// Ploughs carried on a tractor's hitch: raised for the road every part of them rides clear of
// the ground and the tractor stays level under them, whichever tractor and plough; lowered
// on a field their bodies are in the soil.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "farming/implement_fixture.h"
#include "platform/physics/physics.h"
#include "platform/physics/raycast_hit.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

namespace furrow::testing {
namespace {

constexpr uint32_t kGroundLayer = 1u;  // the flat ground's layer only (the machines are on 8)

class PloughTransport : public ImplementWorld {
protected:
    // How far the lowest point of anything the machine draws is above the ground under it.
    static float Clearance(const Trailer& m) {
        glm::vec3 lowest(0.0f, std::numeric_limits<float>::infinity(), 0.0f);
        for (const MeshRenderer* r : m.gameObject()->GetComponentsInChildren<MeshRenderer>()) {
            const std::shared_ptr<Mesh> mesh = r->isActiveAndEnabled() ? r->mesh() : nullptr;
            if (!mesh) continue;
            const glm::mat4 toWorld = r->transform().localToWorldMatrix();
            for (const glm::vec3& v : mesh->vertices) {
                const glm::vec3 p(toWorld * glm::vec4(v, 1.0f));
                if (p.y < lowest.y) lowest = p;
            }
        }
        RaycastHit ground;
        const glm::vec3 above(lowest.x, 50.0f, lowest.z);
        if (!Physics::Raycast(above, glm::vec3(0, -1, 0), 100.0f, kGroundLayer, &ground)) return -1000.0f;
        return lowest.y - ground.point.y;
    }
    // Nose up positive, degrees.
    static float Pitch(const Vehicle& v) { return glm::degrees(std::asin(v.transform().forward().y)); }
};

TEST_F(PloughTransport, RaisedForTheRoadEveryPloughRidesClearAndTheTractorLevel) {
    for (const char* tractorModel : {"tractor0", "tractor1", "tractor2", "tractor3", "tractor4", "tractor5"}) {
        for (const char* plough : {"plug0", "plug1", "plug2"}) {
            SCOPED_TRACE(std::string(tractorModel) + " with " + plough);
            FreshWorld();
            Vehicle& tractor = SpawnVehicle(tractorModel);
            Step(0.5f);
            Trailer& tool = HitchBehind(tractor, plough);
            Step(2.0f);
            float lowest = Clearance(tool), steepest = std::abs(Pitch(tractor));
            // Pulling away and driving on at road speed, where the weight sits hardest on the rear.
            Throttle(tractor, 0.7f);
            for (int frame = 0; frame < 60 * 6; ++frame) {
                Frame();
                lowest = std::min(lowest, Clearance(tool));
                steepest = std::max(steepest, std::abs(Pitch(tractor)));
            }
            EXPECT_GT(tractor.SpeedKmh(), 20.0f);
            EXPECT_GT(lowest, 0.1f) << "the plough's lowest point above the road, metres";
            EXPECT_LT(steepest, 2.0f) << "the tractor's pitch, degrees";

            // Let go, the tractor stands level on its own again.
            Throttle(tractor, 0.0f);
            Brake(tractor, 1.0f);
            Step(3.0f);
            tractor.Detach();
            Brake(tractor, 0.0f);
            Step(3.0f);
            EXPECT_LT(std::abs(Pitch(tractor)), 0.3f) << "without the plough";
        }
    }
}

// Lowered to work on a field, the plough's bodies go into the soil and turn it over.
TEST_F(PloughTransport, LoweredOnAFieldEveryPloughIsInTheSoil) {
    for (const char* plough : {"plug0", "plug1", "plug2"}) {
        SCOPED_TRACE(plough);
        FreshWorld();
        Farm& field = MakeField({.status = Farm::kNeedsPloughing});
        Vehicle& tractor = SpawnVehicle("tractor0", InField(40.0f, 10.0f));
        Step(0.5f);
        Trailer& tool = HitchBehind(tractor, plough);
        Step(0.5f);
        tractor.Work(true);
        Throttle(tractor, 0.5f);
        Step(1.0f);
        float highest = -1000.0f;
        for (int frame = 0; frame < 60 * 4; ++frame) {
            Frame();
            highest = std::max(highest, Clearance(tool));
        }
        EXPECT_TRUE(tool.lowered());
        EXPECT_LT(highest, 0.0f) << "the bodies' tips stay in the ground";
        EXPECT_GT(field.paintedPixels, 0);
    }
}

}  // namespace
}  // namespace furrow::testing
