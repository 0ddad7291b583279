/*
 * Runs a Fleet on the vehicles found in the scene. Awake adds the GameSession and makes this
 * object the fleet's host; Start then collects the vehicles, picks index 0 and marks the session
 * as started. Switching and engine control act on the fleet's current vehicle, and WriteState
 * copies the fleet into the state dump.
 */
#include "gameplay/test_ground.h"

#include "core/game_session.h"
#include "platform/content/component_registry.h"
#include "platform/scene/world.h"
#include "vehicles/vehicle.h"

namespace furrow {

void TestGround::Describe(FieldTable<TestGround>& t) { t.Field("loop", &TestGround::loop); }

TestGround* TestGround::Find() {
    World* world = World::Current();
    return world ? world->FindObjectOfType<TestGround>() : nullptr;
}

void TestGround::Awake() {
    session_ = gameObject()->AddComponent<GameSession>();
    fleet.host = this;
}

// Every machine of the scene exists by now (they came with it); the first one is driven.
void TestGround::Start() {
    for (Vehicle* v : World::Current()->FindObjectsOfType<Vehicle>()) fleet.AddVehicle(*v->gameObject());
    fleet.PickDrivenVehicle(0);
    fleet.enableDisableWheels(fleet.currVehicle);
    if (GameSession* s = session_.get()) s->started = true;
}

void TestGround::SwitchActiveVehicle() {
    if (fleet.vehicles.size() < 2) return;
    // Must come before SwitchTo, because CurrentVehicle() would afterwards return the machine
    // switched to.
    if (Vehicle* left = CurrentVehicle()) left->ReleaseDriverControls();
    if (fleet.SwitchTo(fleet.NextIndex())) fleet.enableDisableWheels(fleet.currVehicle);
}

void TestGround::StartStopEngine(bool start) {
    Vehicle* v = CurrentVehicle();
    if (!v) return;
    // The cast makes both arms void, as the conditional operator needs, whatever StartEngine
    // returns.
    start ? static_cast<void>(v->StartEngine()) : v->StopEngine();
}

void TestGround::WriteState(DumpValue& game) const {
    game["currVehicle"] = fleet.currVehicle;
    DumpValue list = DumpValue::List();
    for (const Vehicle* v : fleet.Vehicles()) list.Push(v->DumpState());
    game["vehicles"] = std::move(list);
}

FURROW_REGISTER_COMPONENT(TestGround)

}  // namespace furrow
