// Turning the ground's height grid into the mesh that is drawn.
#include <algorithm>
#include <memory>

#include "gameplay/terrain_mesh.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/log.h"

namespace furrow {

namespace {

// A repeatable value in -1..1 for a grid corner: the same ground always gets the same patch.
float PatchValue(int x, int z) {
    // The arithmetic is unsigned so that overflow wraps instead of being undefined; a negative
    // corner, as x - 3 gives near the edge, converts the same way every time.
    unsigned h = static_cast<unsigned>(x) * 73856093u ^ static_cast<unsigned>(z) * 19349663u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Sixteen bits of the hash, 0 to 65535, are scaled to 0 to 2 and shifted to -1 to 1.
    return static_cast<float>((h >> 8) & 0xFFFFu) / 32767.5f - 1.0f;
}

}  // namespace

void TerrainMesh::BuildMesh(const HeightGrid& grid) {
    MeshRenderer* renderer = GetComponent<MeshRenderer>();
    if (!renderer) {
        Log::Warning("TerrainMesh on '" + gameObject()->name() + "' has no MeshRenderer to draw with");
        return;
    }
    const int nx = grid.resolutionX, nz = grid.resolutionZ;
    const auto [lo, hi] = std::minmax_element(grid.heights.begin(), grid.heights.end());
    // The floor keeps level ground, where highest and lowest are equal, from dividing by zero in
    // the colour blend.
    const float span = std::max(*hi - *lo, 0.01f);
    // Samples stand on both edges, so there is one gap fewer than samples: 5 samples over 100 m
    // lie 25 m apart.
    const float dx = grid.size.x / static_cast<float>(nx - 1);
    const float dz = grid.size.y / static_cast<float>(nz - 1);

    auto mesh = std::make_shared<Mesh>();
    for (int z = 0; z < nz; ++z) {
        for (int x = 0; x < nx; ++x) {
            const float h = grid.heights[static_cast<size_t>(z * nx + x)];
            mesh->vertices.emplace_back(static_cast<float>(x) * dx, h, static_cast<float>(z) * dz);
            if (tile > 0.0f) {
                mesh->uvs.emplace_back(static_cast<float>(x) * dx / tile, static_cast<float>(z) * dz / tile);
            } else {
                mesh->uvs.emplace_back(static_cast<float>(x) / static_cast<float>(nx - 1),
                                       static_cast<float>(z) / static_cast<float>(nz - 1));
            }
            // Patches: lusher or drier, lighter or darker, corner by corner.
            const float p = PatchValue(x, z) * patchiness, q = PatchValue(z + 7, x - 3) * patchiness;
            // Height sets the blend and the patch value shifts it by up to half the patchiness;
            // the clamp keeps the result between the two colours.
            glm::vec4 colour = glm::mix(lowColor, highColor, glm::clamp((h - *lo) / span + 0.5f * q, 0.0f, 1.0f));
            // Brightness varies by at most 18 percent at patchiness 1, and alpha is left out of
            // it.
            colour = glm::vec4(glm::vec3(colour) * (1.0f + 0.18f * p), colour.a);
            mesh->colors.push_back(colour);
        }
    }
    const auto row = static_cast<uint32_t>(nx);
    for (uint32_t z = 0; z + 1 < static_cast<uint32_t>(nz); ++z) {
        for (uint32_t x = 0; x + 1 < row; ++x) {
            const uint32_t a = z * row + x, b = a + 1, c = a + row, d = c + 1;
            // Two triangles share the diagonal from a to d and wind the same way, so both face the
            // same side. With nx = 3 the first cell gives 0, 4, 3 and 0, 1, 4.
            mesh->indices.insert(mesh->indices.end(), {a, d, c, a, b, d});
        }
    }
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    renderer->SetMesh(std::move(mesh));
}

}  // namespace furrow
