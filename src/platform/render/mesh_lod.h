#pragma once
#include <vector>

#include "platform/render/mesh.h"

namespace furrow {

// A mesh's coarser levels of detail, simplified from its own triangles (vertices shared,
// seams kept), and the choice among them by how large their error would look on screen.
class MeshLod {
public:
    // Meshes smaller than this are drawn as they are at every distance.
    static constexpr int kMinTriangles = 200;
    static constexpr int kMaxLevels = 3;

    // Gives the mesh its coarser levels, each about half the triangles of the one before;
    // a level that would save little is left out, and so are those after it.
    static void Build(Mesh& mesh);

    // The level to draw, 0 being the mesh itself: the coarsest whose error covers less than
    // maxPixels when one unit of the mesh's own space spans pixelsPerUnit pixels. A mesh
    // changed since its levels were made is drawn whole.
    static int LevelFor(const Mesh& mesh, float pixelsPerUnit, float maxPixels);

    // The triangles of a level, 0 being the mesh's own.
    static const std::vector<uint32_t>& Indices(const Mesh& mesh, int level);
};

}  // namespace furrow
