// Reading the ground's height grid from its collider.
#include "gameplay/terrain_mesh.h"

#include "platform/content/component_registry.h"
#include "platform/physics/terrain_collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/log.h"

namespace furrow {

void TerrainMesh::Describe(FieldTable<TerrainMesh>& t) {
    t.Field("lowColor", &TerrainMesh::lowColor)
        .Field("highColor", &TerrainMesh::highColor)
        .Field("tile", &TerrainMesh::tile)
        .Field("patchiness", &TerrainMesh::patchiness);
}

void TerrainMesh::Awake() {
    const TerrainCollider* ground = GetComponent<TerrainCollider>();
    if (!ground) {
        Log::Warning("TerrainMesh on '" + gameObject()->name() + "' has no TerrainCollider to draw");
        return;
    }
    const int nx = ground->resolutionX, nz = ground->resolutionZ;
    // BuildMesh divides by the sample count less one and needs two samples a side to form a cell.
    // It also reads heights by row and column, so the list must hold exactly nx times nz values: a
    // 3 by 3 grid needs 9. Any other grid builds no mesh.
    if (nx < 2 || nz < 2 || ground->heights.size() != static_cast<size_t>(nx) * static_cast<size_t>(nz)) return;
    BuildMesh(HeightGrid{nx, nz, ground->size, ground->heights});
}

FURROW_REGISTER_COMPONENT(TerrainMesh)

}  // namespace furrow
