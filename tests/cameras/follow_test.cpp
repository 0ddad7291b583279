// The follow cameras track where a moving vehicle is drawn (between physics steps), so the
// vehicle stands still on screen instead of shaking against the camera.
#include <gtest/gtest.h>

#include "cameras/camera_fixture.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"

namespace furrow {
namespace {

using testing::RigWorld;

class Follow : public RigWorld {
protected:
    void SetUp() override {
        RigWorld::SetUp();
        savedStep_ = Time::fixedDeltaTime;
        Time::fixedDeltaTime = 0.02f;  // physics steps do not line up with 60 Hz frames
        cart_ = world_->CreateGameObject("Cart");
        cart_->AddComponent<BoxCollider>()->size = glm::vec3(2.0f, 1.0f, 4.0f);
        body_ = cart_->AddComponent<Rigidbody>();
        body_->useGravity = false;
        body_->mass = 1000.0f;
        anchor_ = Child(cart_, "LookAt", {0.0f, 1.5f, 0.5f});
    }
    void TearDown() override {
        Time::fixedDeltaTime = savedStep_;
        RigWorld::TearDown();
    }
    GameObject* cart_ = nullptr;
    Rigidbody* body_ = nullptr;
    Transform* anchor_ = nullptr;
    float savedStep_ = 0.02f;
};

TEST_F(Follow, AFixedCameraStaysOnTheDrawnAnchorOfAMovingBody) {
    GameObject* go = world_->CreateGameObject("Top camera");
    auto* fixed = go->AddComponent<CamFixed>();
    fixed->target = anchor_;
    Step();
    body_->SetVelocity({0.0f, 0.0f, 25.0f});
    float worst = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        worst = std::max(worst, glm::distance(go->transform().position(), anchor_->position()));
    }
    EXPECT_GT(anchor_->position().z, 20.0f) << "the body moved";
    EXPECT_LT(worst, 1e-3f) << "25 m/s and 20 ms steps would put a raw follow up to 0.5 m off";
}

TEST_F(Follow, TheOrbitKeepsItsDistanceFromTheDrawnVehicle) {
    MakeRig();
    ext_->target = anchor_;
    ext_->distance = 10.0f;
    ext_->distMaxLimit = 12.0f;
    ext_->SetEnabled(true);
    StepSeconds(3.0f);
    body_->SetVelocity({0.0f, 0.0f, 25.0f});
    StepSeconds(0.5f);
    // The orbit distance still eases in; the camera must sit exactly that far from the
    // vehicle as drawn, every frame.
    float worst = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        const float d = glm::distance(rig_->transform().position(), anchor_->position());
        worst = std::max(worst, std::abs(d - ext_->dist));
    }
    EXPECT_LT(worst, 1e-3f);
}

}  // namespace
}  // namespace furrow
