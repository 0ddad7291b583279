// The towed machines drawn by their glTF models: everything the machine switches, lights,
// turns, tips, loads or works at is a node of its model, the drawn hitch eye rides on the hitch point,
// a trailer rolls on its drawn tyres and a parked machine stands on the ground.
#include <algorithm>
#include <string>
#include <vector>

#include "farming/implement_fixture.h"
#include "platform/content/model.h"
#include "platform/render/animator.h"
#include "platform/render/mesh_renderer.h"
#include "vehicles/vehicle_light.h"

namespace furrow::testing {
namespace {

// A mounted tool or a header hangs on its hitch; a trailer rolls on its wheels.
enum class Stands { OnItsHitch, OnWheels };

struct Case {
    const char* machine;
    const char* vehicle;  // what tows it
    Stands hitched;
    const char* moving = nullptr;  // a part the machine moves that its record does not name
};

const Case kMachines[] = {
    {"plug0", "tractor0", Stands::OnItsHitch},
    {"plug1", "tractor0", Stands::OnItsHitch},
    {"plug2", "tractor0", Stands::OnItsHitch},
    {"semanatoare0", "tractor0", Stands::OnItsHitch},
    {"semanatoare1", "tractor0", Stands::OnItsHitch},
    {"semanatoare2", "tractor0", Stands::OnItsHitch},
    {"sprayer0", "tractor0", Stands::OnItsHitch},
    {"sprayer1", "tractor0", Stands::OnItsHitch},
    {"corn_small", "combina0", Stands::OnItsHitch},
    {"corn_big", "combina0", Stands::OnItsHitch},
    {"wheat_small", "combina0", Stands::OnItsHitch, "Body/Reel"},
    {"wheat_big", "combina0", Stands::OnItsHitch, "Body/Reel"},
    {"remorca0", "tractor0", Stands::OnWheels},
    {"remorca1", "tractor0", Stands::OnWheels},
    {"remorca2", "pickup0", Stands::OnWheels},
    {"trailer0", "truck0", Stands::OnWheels},
    {"trailer1", "truck0", Stands::OnWheels},
};

class TowedModelTest : public ImplementWorld {
protected:
    // The path of a part of the machine from its root, as the model names its nodes.
    static std::string PathIn(const Trailer& m, const Transform& t) {
        std::string path;
        for (const Transform* at = &t; at && at != &m.transform(); at = at->parent())
            path = at->gameObject()->name() + (path.empty() ? "" : "/" + path);
        return path;
    }
    // Everything of the machine the game reaches by reference, with whether it draws.
    static std::vector<std::pair<const Transform*, bool>> Referenced(Trailer& m) {
        std::vector<std::pair<const Transform*, bool>> out;
        auto add = [&out](const Transform* t, bool draws) {
            if (t) out.emplace_back(t, draws);
        };
        add(m.center_of_trailer.get(), false);
        add(m.foot ? &m.foot->transform() : nullptr, true);
        add(m.info_plate ? &m.info_plate->transform() : nullptr, true);
        add(m.HitchEye() ? &m.HitchEye()->transform() : nullptr, true);
        add(m.animator ? &m.animator->transform() : nullptr, true);
        for (auto* lamps : {&m.stops, &m.blinkers_left, &m.blinkers_right, &m.rear_lights, &m.pozitii_spate})
            for (const Ref<VehicleLight>& lamp : *lamps) add(lamp ? &lamp->transform() : nullptr, true);
        for (auto* wheels : {&m.rotable_wheels_L, &m.rotable_wheels_R})
            for (const Ref<Transform>& wheel : *wheels) add(wheel.get(), true);
        // A cargo trailer's loads: each a node, shown, hidden and raised on its own.
        for (const Ref<GameObject>* load : {&m.cargo.pamant_bena, &m.cargo.Logs, &m.cargo.Hays})
            add(*load ? &(*load)->transform() : nullptr, true);
        return out;
    }
    // The lowest point the machine draws, in world height (of its vertices: the bounds of a
    // turned wheel reach lower than its tyre).
    static float Lowest(const Trailer& m) {
        float low = 1e9f;
        for (const MeshRenderer* r : m.gameObject()->GetComponentsInChildren<MeshRenderer>()) {
            const auto mesh = r->mesh();
            if (!mesh) continue;
            for (const glm::vec3& v : mesh->vertices) low = std::min(low, r->transform().TransformPoint(v).y);
        }
        return low;
    }
};

TEST_F(TowedModelTest, EverythingTheMachineSwitchesOrTurnsIsANodeOfItsModel) {
    float x = 0.0f;
    for (const Case& c : kMachines) {
        SCOPED_TRACE(c.machine);
        Trailer& m = SpawnMachine(c.machine, glm::vec3(x += 20.0f, 0.0f, 0.0f));
        auto model = Resources::LoadModel(std::string("Models/") + c.machine);
        auto referenced = Referenced(m);
        EXPECT_GE(referenced.size(), 3u) << "hitch eye, stand and plate at least";
        if (c.moving) {
            const Transform* part = m.transform().Find(c.moving);
            ASSERT_NE(part, nullptr) << c.moving;
            referenced.emplace_back(part, true);
        }
        for (const auto& [part, draws] : referenced) {
            const std::string path = PathIn(m, *part);
            EXPECT_NE(model->Find(path), nullptr) << model->file() << " has no node '" << path << "'";
            if (draws) {
                EXPECT_NE(part->gameObject()->GetComponent<MeshRenderer>(), nullptr) << path << " draws nothing";
            }
        }
    }
}

TEST_F(TowedModelTest, TheDrawnEyeRidesOnTheHitchPointAndTheMachineStandsOnTheGround) {
    // Two rows near the middle of the test's ground: far out on its one large box the
    // physics' ground rays now and then miss it.
    int place = 0;
    for (const Case& c : kMachines) {
        SCOPED_TRACE(c.machine);
        const glm::vec3 at(-96.0f + static_cast<float>(place % 9) * 24.0f, 0.3f, static_cast<float>(place / 9) * 30.0f);
        ++place;
        Vehicle& v = SpawnVehicle(c.vehicle, at);
        Seconds(1.0f);  // settles on its springs
        Trailer& m = HitchBehind(v, c.machine);
        Seconds(1.5f);
        const glm::vec3 eye = m.HitchEye()->transform().position();
        EXPECT_LT(glm::length(eye - v.vehicle_attach->transform().position()), 0.08f) << "the drawn eye is on the hitch";
        if (c.hitched == Stands::OnWheels) {
            EXPECT_NEAR(Lowest(m), 0.0f, 0.06f) << "rolling on its tyres";
        }
        v.Detach();
        Frames(2);
        EXPECT_NEAR(Lowest(m), 0.0f, 0.04f) << "parked, it stands on the ground: not sunk in it, not floating";
    }
}

}  // namespace
}  // namespace furrow::testing
