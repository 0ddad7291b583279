/*
 * Binds the camera settings of a vehicle to the names content uses for them and registers the
 * component type. The names are separate strings, so renaming a member leaves content untouched,
 * while changing a string breaks the match with content already written.
 */
#include "vehicles/vehicle_cameras.h"

#include "platform/content/component_registry.h"

namespace furrow {

void VehicleCameras::Describe(FieldTable<VehicleCameras>& t) {
    t.Field("needs_interior_change", &VehicleCameras::needs_interior_change)
        .Field("needs_human_hide", &VehicleCameras::needs_human_hide)
        .Field("interiorMesh", &VehicleCameras::interiorMesh)
        .Field("exteriorMesh", &VehicleCameras::exteriorMesh)
        .Field("human_mesh", &VehicleCameras::human_mesh)
        .Field("interiorCamera", &VehicleCameras::interiorCamera)
        .Field("topCamera", &VehicleCameras::topCamera)
        .Field("CameraLookAtPoint", &VehicleCameras::CameraLookAtPoint)
        .Field("viewDistance", &VehicleCameras::viewDistance)
        .Field("viewHeight", &VehicleCameras::viewHeight)
        .Field("viewMinDistance", &VehicleCameras::viewMinDistance);
}

FURROW_REGISTER_COMPONENT(VehicleCameras)

}  // namespace furrow
