#pragma once
#include "gameplay/fleet.h"
#include "platform/app/state_contributor.h"
#include "platform/content/field_table.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"
#include "vehicles/vehicle_host.h"

namespace furrow {

class GameSession;

// The host of the vehicle test ground (the scene "VehicleTest"): every self-propelled
// machine standing on the ground joins its fleet in scene order, one is driven at a time and
// the next one is switched to as in the game (the others asleep), the state dump lists them,
// and any of them may auto-drive round the ground's loop without a field.
//   { "type": "TestGround", "loop": "@test_loop" }
class TestGround : public VehicleHost, public StateContributor {
public:
    Ref<Transform> loop;  // the waypoints auto drive follows here
    Fleet fleet;

    static void Describe(FieldTable<TestGround>& t);
    // The test ground of the running world, or null.
    static TestGround* Find();

    // The next machine becomes the one driven; the one left lets go of its controls.
    void SwitchActiveVehicle();

    Vehicle* CurrentVehicle() const override { return fleet.CurrentVehicle(); }
    bool IsRaining() const override { return false; }
    void StartStopEngine(bool start) override;
    void PointFuel() override {}
    void OfferFarm(const FieldArea&) override {}
    GameSession* session() const override { return session_.get(); }
    Transform* DrivingLoop() const override { return loop.get(); }

    void Awake() override;
    void Start() override;
    void WriteState(DumpValue& game) const override;

private:
    Ref<GameSession> session_;
};

}  // namespace furrow
