#pragma once
#include "platform/content/field_table.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"

namespace furrow {

// Where the camera rig looks from and at for one vehicle: the cockpit eye point, the fixed
// top view and the point the outside view orbits, with the models the cockpit view swaps.
class VehicleCameras : public Component {
public:
    bool needs_interior_change = false;
    bool needs_human_hide = false;
    Ref<GameObject> interiorMesh, exteriorMesh, human_mesh;
    Ref<Transform> interiorCamera;
    Ref<Transform> topCamera;
    Ref<Transform> CameraLookAtPoint;
    float viewDistance = 10.0f;
    float viewHeight = 20.0f;  // degrees of pitch the outside view starts at
    float viewMinDistance = 3.8f;

    static void Describe(FieldTable<VehicleCameras>& t);
};

}  // namespace furrow
