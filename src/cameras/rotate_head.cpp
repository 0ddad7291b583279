/*
 * Scales the turn by frame time, so 90 degrees per second over a 0.02 s frame adds 1.8 degrees at
 * any frame rate.
 */
#include "cameras/rotate_head.h"

#include "platform/content/component_registry.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"

namespace furrow {

void RotateHead::Describe(FieldTable<RotateHead>& t) { t.Field("speed", &RotateHead::speed).Field("rotate", &RotateHead::rotate); }

FURROW_REGISTER_COMPONENT(RotateHead)

void RotateHead::LateUpdate() {
    if (rotate) transform().Rotate(speed * Time::deltaTime);
}

}  // namespace furrow
