#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/content/field_table.h"

namespace furrow {

class Mesh;

enum class MeshKind { None, Box, Cylinder, Sphere, Plane, CrossedQuads, Extrusion };
template <> struct EnumNames<MeshKind> {
    static constexpr const char* names[] = {"none", "box", "cylinder", "sphere", "plane", "crossed_quads", "extrusion"};
};

// A procedural mesh, as written in content (the "mesh" object of a MeshRenderer):
//   { "shape": "box", "size": [x, y, z], "segments": 16, "offset": [0, 0, 0],
//     "quads": 2, "profile": [[x, y], ...], "color": [r, g, b, a] }
// Every shape is centred on the object plus "offset", in metres:
//   box           size = full extents
//   cylinder      size.x = diameter, size.y = height (along y), segments around
//   sphere        size.x = diameter, segments around (half as many rings)
//   plane         size.x by size.z, facing up, "segments" quads per side; uvs 0..1
//   crossed_quads "quads" vertical quads of size.x wide, size.y tall, crossed about y,
//                 standing on the object's origin (plants, grass tufts); one-sided, so
//                 give them a material with "doubleSided": true
//   extrusion     the closed 2-D "profile" (x right, y up, counter-clockwise) extruded
//                 along z by size.z, capped at both ends (fenders, cab roofs, ramps)
// "color" is baked into the vertex colours (multiplied by the material colour).
struct MeshShape {
    MeshKind shape = MeshKind::None;
    glm::vec3 size{1.0f};
    glm::vec3 offset{0.0f};
    int segments = 16;
    int quads = 2;
    std::vector<glm::vec2> profile;
    glm::vec4 color{1.0f};

    static void Describe(FieldTable<MeshShape>& t);

    // Builds the mesh; equal shapes share one mesh. Null for "none" or a bad profile.
    std::shared_ptr<Mesh> Build() const;
    bool operator==(const MeshShape& o) const = default;
};

}  // namespace furrow
