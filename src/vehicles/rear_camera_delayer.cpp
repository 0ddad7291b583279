#include "vehicles/rear_camera_delayer.h"

#include "platform/content/component_registry.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"

namespace furrow {

void RearCameraDelayer::Describe(FieldTable<RearCameraDelayer>& t) { t.Field("camera", &RearCameraDelayer::camera); }

FURROW_REGISTER_COMPONENT(RearCameraDelayer)

bool RearCameraDelayer::looping() const {
    World* world = World::Current();
    return loop_ != 0 && world && world->tasks().IsRunning(loop_);
}

Camera* RearCameraDelayer::FindCamera() {
    if (!camera) camera = GetComponent<Camera>();
    return camera.get();
}

void RearCameraDelayer::DelayRendering(float delay) {
    if (render_camera && looping()) return;
    // A loop told to stop may still be asleep until its next turn, and a loop ends with its
    // object switched off while the flag stays set: either way exactly one loop runs after this.
    if (looping()) StopTask(loop_);
    FindCamera();
    render_camera = true;
    loop_ = StartTask(Throttle(delay));
}

void RearCameraDelayer::RenderOnce() {
    FindCamera();
    StartTask(DrawOneFrame());
}

Task RearCameraDelayer::Throttle(float delay) {
    while (render_camera) {
        if (Camera* cam = camera.get()) cam->SetEnabled(true);
        co_await NextFrame();
        if (Camera* cam = camera.get()) cam->SetEnabled(false);
        co_await WaitForSeconds(delay);
    }
}

Task RearCameraDelayer::DrawOneFrame() {
    if (Camera* cam = camera.get()) cam->SetEnabled(true);
    co_await NextFrame();
    if (Camera* cam = camera.get()) cam->SetEnabled(false);
}

}  // namespace furrow
