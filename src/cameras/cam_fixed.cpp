/*
 * Copies the target's drawn rotation and position onto its own transform in the late update, and
 * leaves the transform alone when no target resolves.
 */
#include "cameras/cam_fixed.h"

#include "cameras/drawn_pose.h"
#include "platform/content/component_registry.h"

namespace furrow {

void CamFixed::Describe(FieldTable<CamFixed>& t) { t.Field("target", &CamFixed::target); }

FURROW_REGISTER_COMPONENT(CamFixed)

void CamFixed::LateUpdate() {
    const Transform* t = target.get();
    if (!t) return;
    transform().SetRotation(DrawnPose::Rotation(*t));
    transform().SetPosition(DrawnPose::Position(*t));
}

}  // namespace furrow
