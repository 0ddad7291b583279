#pragma once
// The game's own vehicles and towed machines (their prefabs from content/Vehicles) on flat
// ground beside a field built from code, with a small game host in place of the gameplay
// controller: it names the vehicle the player drives and keeps the crop question's state.
#include <string>

#include "farming/field_fixture.h"
#include "farming/field_host.h"
#include "farming/trailer.h"
#include "farming/trailer_attach.h"
#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "vehicles/vehicle.h"
#include "vehicles/vehicle_controller.h"

namespace furrow::testing {

// The game as the machines see it: the driven vehicle is whatever the test says.
class TestHost : public FieldHost {
public:
    Ref<Vehicle> driven;
    bool seedPanel = false;
    int seedPanelShows = 0;
    int saves = 0;
    int zoomOuts = 0, zoomIns = 0;

    Vehicle* CurrentVehicle() const override { return driven.get(); }
    bool IsRaining() const override { return false; }
    void StartStopEngine(bool) override {}
    void PointFuel() override {}
    void OfferFarm(const FieldArea&) override {}
    GameSession* session() const override { return nullptr; }
    void SaveGame() override { ++saves; }
    void ShowFullAd() override {}
    void ShowSeedTypePanel() override {
        seedPanel = true;
        ++seedPanelShows;
    }
    bool SeedTypePanelShowing() const override { return seedPanel; }
    void ZoomTrailer(bool zoomout) override { ++(zoomout ? zoomOuts : zoomIns); }
};

class ImplementWorld : public FieldWorld {
protected:
    void SetUp() override {
        FieldWorld::SetUp();
        Furnish();
    }
    // A new game on a new process, as FieldWorld's, with the ground and the host again.
    void FreshWorld() {
        Fresh();
        Furnish();
    }

    Vehicle& SpawnVehicle(const std::string& model, glm::vec3 at = glm::vec3(0), float yaw = 0.0f) {
        Vehicle& v = *Instantiate(model, at, yaw)->GetComponent<Vehicle>();
        if (!host_->driven) host_->driven = &v;
        return v;
    }
    template <class T = Trailer> T& SpawnMachine(const std::string& model, glm::vec3 at = glm::vec3(0), float yaw = 0.0f) {
        T* machine = Instantiate(model, at, yaw)->GetComponent<T>();
        if (!machine) throw std::runtime_error(model + " is not that kind of machine");
        return *machine;
    }
    // The machine set down, parked, with its hitch eye on the vehicle's hitch point.
    template <class T = Trailer> T& PlaceBehind(Vehicle& v, const std::string& model) {
        T& machine = SpawnMachine<T>(model, glm::vec3(0), v.transform().eulerAngles().y);
        const glm::vec3 eye = machine.HitchEyePosition() - machine.transform().position();
        machine.transform().SetPosition(v.vehicle_attach->transform().position() - eye);
        return machine;
    }
    // ... and hitched through its eye, as the touch of the hitch point does.
    template <class T = Trailer> T& HitchBehind(Vehicle& v, const std::string& model) {
        T& machine = PlaceBehind<T>(v, model);
        if (!machine.HitchEye()->Hitch(v)) ADD_FAILURE() << model << " did not hitch";
        Frames(1);
        return machine;
    }
    static VehicleController& Adapter(Vehicle& v) { return *v.vehicleController; }
    static void Throttle(Vehicle& v, float value) {
        Adapter(v).ChangeDriverInput([value](DriverInput& in) { in.throttle = value; });
    }
    static void Brake(Vehicle& v, float value) {
        Adapter(v).ChangeDriverInput([value](DriverInput& in) { in.brake = value; });
    }
    // The point of the field at metres (x, z) from its corner, on the ground.
    static glm::vec3 InField(float x, float z) { return Corner() + glm::vec3(x, 0.0f, z); }

    TestHost* host_ = nullptr;

private:
    void Furnish() {
        GameObject* ground = world_->CreateGameObject("Ground");
        ground->transform().SetPosition(glm::vec3(0, -0.5f, 0));
        ground->AddComponent<BoxCollider>()->size = glm::vec3(2000, 1, 2000);
        host_ = world_->CreateGameObject("Host")->AddComponent<TestHost>();
    }
    GameObject* Instantiate(const std::string& model, glm::vec3 at, float yaw) {
        return Resources::Load("Vehicles/" + model)->Instantiate(*world_, at, Transform::EulerToQuat(glm::vec3(0, yaw, 0)));
    }
};

}  // namespace furrow::testing
