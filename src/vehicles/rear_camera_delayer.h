#pragma once
#include "platform/content/field_table.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/task.h"

namespace furrow {

class Camera;

// Lets a mirror camera draw one frame every so often instead of every frame; the mirror
// keeps showing the last image in between.
class RearCameraDelayer : public Component {
public:
    Ref<Camera> camera;          // the mirror camera on this object (looked up when needed)
    bool render_camera = false;  // a throttling loop runs; clearing it ends the loop

    static void Describe(FieldTable<RearCameraDelayer>& t);

    // Draw one frame every `delay` seconds of game time from now on. While a loop runs a
    // further call changes nothing: there is never more than one loop.
    void DelayRendering(float delay);
    // Draw one frame now and keep that image (mirror rendering switched off).
    void RenderOnce();
    // A throttling loop is running.
    bool looping() const;

private:
    Camera* FindCamera();
    Task Throttle(float delay);
    Task DrawOneFrame();
    TaskId loop_ = 0;
};

}  // namespace furrow
