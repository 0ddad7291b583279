/*
 * Turns a shape description into triangles. Build() looks the description up in a shared cache
 * under a lock, and on a miss runs one builder, which fills vertices, normals, uvs and indices
 * around the origin. Build() then adds the offset, colours and bounds and stores the result.
 * AddQuad and AddTriangle test the winding of each face they add, while the sphere tests once for
 * the whole mesh and the plane relies on a fixed order. An extrusion first makes its profile
 * counter-clockwise, because its wall normals and its ear clipping both need that.
 */
#include "platform/render/mesh_shape.h"

#include <cmath>
#include <map>
#include <mutex>

#include <glm/gtc/constants.hpp>

#include "platform/render/mesh.h"

namespace furrow {

void MeshShape::Describe(FieldTable<MeshShape>& t) {
    t.Field("shape", &MeshShape::shape)
        .Field("size", &MeshShape::size)
        .Field("offset", &MeshShape::offset)
        .Field("segments", &MeshShape::segments)
        .Field("quads", &MeshShape::quads)
        .Field("profile", &MeshShape::profile)
        .Field("color", &MeshShape::color);
}

namespace {

// Front faces follow the engine's winding rule: for a triangle (a, b, c) the outward normal
// is (c - a) × (b - a) (Mesh::RecalculateNormals uses the same). Quads and triangles below
// pick whichever order makes their front face where the given normal points.
void AddQuad(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal,
             glm::vec2 uvMin = {0, 0}, glm::vec2 uvMax = {1, 1}) {
    // Indices count from here, so faces can be added one after another. The corners must go round
    // the edge in order, as both triangles share the diagonal a-c. Each quad owns its four
    // vertices, which keeps the edge between two quads sharp.
    const uint32_t base = static_cast<uint32_t>(m.vertices.size());
    m.vertices.insert(m.vertices.end(), {a, b, c, d});
    m.normals.insert(m.normals.end(), 4, normal);
    m.uvs.insert(m.uvs.end(), {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}});
    // Only the sign matters, so the normal need not be exactly perpendicular. The crossed quads
    // pass one that leans up: their faces are vertical, so the upward part adds nothing to this
    // dot product.
    const bool clockwiseFront = glm::dot(glm::cross(c - a, b - a), normal) >= 0.0f;
    if (clockwiseFront) {
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    } else {
        m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
}

void AddTriangle(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 normal) {
    const uint32_t base = static_cast<uint32_t>(m.vertices.size());
    m.vertices.insert(m.vertices.end(), {a, b, c});
    m.normals.insert(m.normals.end(), 3, normal);
    m.uvs.insert(m.uvs.end(), {{0, 0}, {1, 0}, {0.5f, 1}});
    if (glm::dot(glm::cross(c - a, b - a), normal) >= 0.0f) m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
    else m.indices.insert(m.indices.end(), {base, base + 2, base + 1});
}

void BuildBox(Mesh& m, glm::vec3 s) {
    const glm::vec3 h = s * 0.5f;
    // Six quads, one for each axis and sign. For size (2, 1, 4) the half extents are (1, 0.5, 2),
    // so the +x face lies at x = 1 with y = ±0.5 and z = ±2.
    for (int axis = 0; axis < 3; ++axis) {
        for (int sign = -1; sign <= 1; sign += 2) {
            glm::vec3 n(0.0f);
            n[axis] = static_cast<float>(sign);
            // The other two axes in cyclic order: axis 1 (y) gives u = 2 (z) and v = 0 (x). The
            // corners run the same way for both signs, so one of the two opposite faces needs the
            // reversed order that AddQuad picks.
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            auto corner = [&](float cu, float cv) {
                glm::vec3 p(0.0f);
                p[axis] = h[axis] * static_cast<float>(sign);
                p[u] = h[u] * cu;
                p[v] = h[v] * cv;
                return p;
            };
            AddQuad(m, corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1), n);
        }
    }
}

void BuildCylinder(Mesh& m, glm::vec3 s, int segments) {
    const float r = s.x * 0.5f, h = s.y * 0.5f;
    // Fewer than three columns would enclose no volume.
    const int n = std::max(3, segments);
    for (int i = 0; i < n; ++i) {
        const float a0 = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(n);
        const float a1 = glm::two_pi<float>() * static_cast<float>(i + 1) / static_cast<float>(n);
        const glm::vec3 d0(std::sin(a0), 0, std::cos(a0)), d1(std::sin(a1), 0, std::cos(a1));
        // Each column has its own four side vertices. Neighbours repeat the position and normal on
        // their common edge, so shading stays smooth, and the last column can end at u = 1 while
        // the first starts at u = 0.
        const uint32_t base = static_cast<uint32_t>(m.vertices.size());
        // Side: smooth normals per column.
        m.vertices.insert(m.vertices.end(), {d0 * r + glm::vec3(0, -h, 0), d1 * r + glm::vec3(0, -h, 0),
                                             d1 * r + glm::vec3(0, h, 0), d0 * r + glm::vec3(0, h, 0)});
        m.normals.insert(m.normals.end(), {d0, d1, d1, d0});
        const float u0 = static_cast<float>(i) / static_cast<float>(n), u1 = static_cast<float>(i + 1) / static_cast<float>(n);
        m.uvs.insert(m.uvs.end(), {{u0, 0}, {u1, 0}, {u1, 1}, {u0, 1}});
        const glm::vec3 a = m.vertices[base], b = m.vertices[base + 1], c = m.vertices[base + 2];
        // d0 + d1 points out through the middle of the column. It cannot vanish, since with at
        // least three columns the two directions are at most 120 degrees apart.
        if (glm::dot(glm::cross(c - a, b - a), d0 + d1) >= 0.0f) {
            m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        } else {
            m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
        }
        // The caps are fans around the axis, one triangle per column at each end. They have their
        // own vertices because their normals point along y, not outwards like those of the side.
        AddTriangle(m, glm::vec3(0, h, 0), d0 * r + glm::vec3(0, h, 0), d1 * r + glm::vec3(0, h, 0), {0, 1, 0});
        AddTriangle(m, glm::vec3(0, -h, 0), d1 * r + glm::vec3(0, -h, 0), d0 * r + glm::vec3(0, -h, 0), {0, -1, 0});
    }
}

void BuildSphere(Mesh& m, glm::vec3 s, int segments) {
    const float r = s.x * 0.5f;
    // The minimums keep the shape solid: two stacks give one ring between the poles. The default
    // of 16 segments makes 16 slices and 8 stacks, so 9 rows of 17 vertices, 153 in all.
    const int slices = std::max(4, segments), stacks = std::max(2, segments / 2);
    for (int j = 0; j <= stacks; ++j) {
        const float phi = glm::pi<float>() * static_cast<float>(j) / static_cast<float>(stacks);
        // The last column repeats the position of the first with u = 1 instead of 0; sharing one
        // vertex would squeeze the whole texture backwards into the final slice.
        for (int i = 0; i <= slices; ++i) {
            const float theta = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(slices);
            // phi runs down from the +y pole and theta turns about y from +z. The vector has unit
            // length, so it serves as the normal and, times the radius, as the position.
            const glm::vec3 n(std::sin(phi) * std::sin(theta), std::cos(phi), std::sin(phi) * std::cos(theta));
            m.vertices.push_back(n * r);
            m.normals.push_back(n);
            m.uvs.emplace_back(static_cast<float>(i) / static_cast<float>(slices), 1.0f - static_cast<float>(j) / static_cast<float>(stacks));
        }
    }
    const uint32_t row = static_cast<uint32_t>(slices + 1);
    for (uint32_t j = 0; j < static_cast<uint32_t>(stacks); ++j) {
        for (uint32_t i = 0; i < static_cast<uint32_t>(slices); ++i) {
            const uint32_t a = j * row + i, b = a + 1, c = a + row, d = c + 1;
            m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
        }
    }
    // Make sure the winding matches the outward normals whatever the parametrisation.
    // (checked on a triangle of the middle band: those at the poles are degenerate).
    const size_t k = (m.indices.size() / 6) * 3;
    const glm::vec3 a = m.vertices[m.indices[k]], b = m.vertices[m.indices[k + 1]], c = m.vertices[m.indices[k + 2]];
    // The centre of a face points outwards only while the sphere is centred on the origin, so this
    // test must run before Build() adds the offset.
    const glm::vec3 faceCentre = (a + b + c) / 3.0f;
    if (glm::dot(glm::cross(c - a, b - a), faceCentre) < 0.0f) {
        // All triangles are laid out in the same order, so one test decides for the whole mesh,
        // and swapping two indices turns a triangle over.
        for (size_t k = 0; k + 2 < m.indices.size(); k += 3) std::swap(m.indices[k + 1], m.indices[k + 2]);
    }
}

void BuildPlane(Mesh& m, glm::vec3 s, int segments) {
    // At least one quad per side, which also keeps the step below from dividing by zero. Quads
    // share their vertices: 2 segments make 9 vertices and 4 quads.
    const int n = std::max(1, segments);
    const float step = 1.0f / static_cast<float>(n);
    for (int j = 0; j <= n; ++j) {
        for (int i = 0; i <= n; ++i) {
            const float u = static_cast<float>(i) * step, v = static_cast<float>(j) * step;
            m.vertices.emplace_back((u - 0.5f) * s.x, 0.0f, (v - 0.5f) * s.z);
            m.normals.emplace_back(0, 1, 0);
            m.uvs.emplace_back(u, v);
        }
    }
    const uint32_t row = static_cast<uint32_t>(n + 1);
    for (uint32_t j = 0; j < static_cast<uint32_t>(n); ++j) {
        for (uint32_t i = 0; i < static_cast<uint32_t>(n); ++i) {
            const uint32_t a = j * row + i, b = a + 1, c = a + row, d = c + 1;
            // Both triangles face +y by the winding rule: for (a, d, c), c - a runs along +z and d
            // - a along +x and +z, and their cross product points up. No test is needed while the
            // sizes are positive.
            m.indices.insert(m.indices.end(), {a, d, c, a, b, d});
        }
    }
}

void BuildCrossedQuads(Mesh& m, glm::vec3 s, int quads) {
    const int n = std::max(1, quads);
    const float w = s.x * 0.5f, h = s.y;
    for (int q = 0; q < n; ++q) {
        // Spread over half a turn, as each quad reaches both ways from the centre. Two quads stand
        // at 0 and 90 degrees; over a full turn the second would fall on the first.
        const float a = glm::pi<float>() * static_cast<float>(q) / static_cast<float>(n);
        const glm::vec3 d(std::cos(a), 0, std::sin(a));
        const glm::vec3 normal(-d.z, 0, d.x);
        const glm::vec3 p0 = -d * w, p1 = d * w;
        // One face per quad (half the triangles of a two-sided copy); draw them with a
        // doubleSided material. Normals lean up so plants light like foliage, not walls.
        const glm::vec3 up(0, 0.8f, 0);
        AddQuad(m, p0, p1, p1 + glm::vec3(0, h, 0), p0 + glm::vec3(0, h, 0), glm::normalize(normal + up));
    }
}

// Signed area of a 2-D polygon: positive when counter-clockwise.
float SignedArea(const std::vector<glm::vec2>& p) {
    float area = 0.0f;
    for (size_t i = 0; i < p.size(); ++i) {
        const glm::vec2 a = p[i], b = p[(i + 1) % p.size()];
        // Shoelace sum, with the last point joined to the first. The unit square (0,0), (1,0),
        // (1,1), (0,1) adds 0 + 1 + 1 + 0 = 2, which halves to +1; in reverse order it gives -1.
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

// Ear-clipping triangulation of a simple counter-clockwise polygon.
std::vector<int> Triangulate(const std::vector<glm::vec2>& p) {
    // Holds the corners not yet cut off, as indices into p. The result is a flat list of such
    // indices, three per triangle.
    std::vector<int> remaining(p.size());
    for (size_t i = 0; i < p.size(); ++i) remaining[i] = static_cast<int>(i);
    std::vector<int> triangles;
    auto cross = [](glm::vec2 a, glm::vec2 b, glm::vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
    // A ceiling on the passes. Each pass cuts one corner or leaves the loop, so n corners need at
    // most n - 3.
    int guard = static_cast<int>(p.size() * p.size()) + 8;
    while (remaining.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (size_t i = 0; i < remaining.size(); ++i) {
            const int ia = remaining[(i + remaining.size() - 1) % remaining.size()], ib = remaining[i],
                      ic = remaining[(i + 1) % remaining.size()];
            // Straight corners are skipped here too, since cutting one would give a triangle
            // without area.
            if (cross(p[ia], p[ib], p[ic]) <= 0.0f) continue;  // reflex corner
            bool inside = false;
            for (int k : remaining) {
                if (k == ia || k == ib || k == ic) continue;
                // A point on or left of all three edges is in the triangle, borders included.
                // Cutting this ear would then cover ground outside the polygon or cross another
                // edge.
                if (cross(p[ia], p[ib], p[k]) >= 0 && cross(p[ib], p[ic], p[k]) >= 0 && cross(p[ic], p[ia], p[k]) >= 0) {
                    inside = true;
                    break;
                }
            }
            if (inside) continue;
            triangles.insert(triangles.end(), {ia, ib, ic});
            remaining.erase(remaining.begin() + static_cast<long>(i));
            clipped = true;
            // The cut changes the neighbours of the corners beside it, so the search starts
            // afresh. In a square the first ear is (3, 0, 1), and corners 1, 2, 3 are left as the
            // last triangle.
            break;
        }
        if (!clipped) break;  // not a simple polygon: keep what we have
    }
    if (remaining.size() == 3) triangles.insert(triangles.end(), {remaining[0], remaining[1], remaining[2]});
    return triangles;
}

// Takes the profile by value because it may be reversed, while the shape's own copy must stay as
// it is for the cache key. False means fewer than three points, and nothing has been added by
// then.
bool BuildExtrusion(Mesh& m, std::vector<glm::vec2> profile, glm::vec3 s) {
    if (profile.size() < 3) return false;
    if (SignedArea(profile) < 0.0f) std::reverse(profile.begin(), profile.end());
    const float hz = s.z * 0.5f;
    const size_t n = profile.size();
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2 a = profile[i], b = profile[(i + 1) % n];
        const glm::vec2 edge = b - a;
        // A repeated point, such as a closing copy of the first, makes an edge with no direction,
        // and normalizing it would give NaN.
        if (glm::length(edge) < 1e-6f) continue;
        // Counter-clockwise profile: the outside is to the right of each edge.
        const glm::vec3 normal = glm::normalize(glm::vec3(edge.y, -edge.x, 0.0f));
        AddQuad(m, {a, -hz}, {b, -hz}, {b, hz}, {a, hz}, normal);
    }
    const std::vector<int> tris = Triangulate(profile);
    for (size_t k = 0; k + 2 < tris.size(); k += 3) {
        const glm::vec2 a = profile[static_cast<size_t>(tris[k])], b = profile[static_cast<size_t>(tris[k + 1])],
                        c = profile[static_cast<size_t>(tris[k + 2])];
        // Both caps use the same triangles and corner order; AddTriangle reverses the one whose
        // normal needs it.
        AddTriangle(m, {a, hz}, {b, hz}, {c, hz}, {0, 0, 1});
        AddTriangle(m, {a, -hz}, {b, -hz}, {c, -hz}, {0, 0, -1});
    }
    return true;
}

// Orders shapes for the cache. It has to compare every field that operator== does, or two
// different shapes would share a mesh. Fields a kind ignores count too, so boxes that differ only
// in segments are built separately.
struct ShapeKeyLess {
    bool operator()(const MeshShape& a, const MeshShape& b) const {
        auto key = [](const MeshShape& s) {
            return std::tie(s.shape, s.size.x, s.size.y, s.size.z, s.offset.x, s.offset.y, s.offset.z, s.segments, s.quads,
                            s.color.r, s.color.g, s.color.b, s.color.a);
        };
        if (key(a) != key(b)) return key(a) < key(b);
        return std::lexicographical_compare(a.profile.begin(), a.profile.end(), b.profile.begin(), b.profile.end(),
                                            [](glm::vec2 p, glm::vec2 q) { return std::tie(p.x, p.y) < std::tie(q.x, q.y); });
    }
};

}  // namespace

std::shared_ptr<Mesh> MeshShape::Build() const {
    static std::mutex mutex;
    // Weak pointers let a mesh go when its last user drops it; the cache alone does not keep it
    // alive.
    static std::map<MeshShape, std::weak_ptr<Mesh>, ShapeKeyLess> cache;
    // Held through the whole build, so two threads asking for the same shape cannot both make it.
    std::lock_guard<std::mutex> lock(mutex);
    if (auto it = cache.find(*this); it != cache.end()) {
        // Callers with equal shapes get the very same object, so a change made through one shows
        // for all of them. An expired entry falls through and is replaced below.
        if (auto mesh = it->second.lock()) return mesh;
    }
    auto mesh = std::make_shared<Mesh>();
    switch (shape) {
        case MeshKind::None: return nullptr;
        case MeshKind::Box: BuildBox(*mesh, size); break;
        case MeshKind::Cylinder: BuildCylinder(*mesh, size, segments); break;
        case MeshKind::Sphere: BuildSphere(*mesh, size, segments); break;
        case MeshKind::Plane: BuildPlane(*mesh, size, segments); break;
        case MeshKind::CrossedQuads: BuildCrossedQuads(*mesh, size, quads); break;
        case MeshKind::Extrusion:
            if (!BuildExtrusion(*mesh, profile, size)) return nullptr;
            break;
    }
    for (auto& v : mesh->vertices) v += offset;
    mesh->colors.assign(mesh->vertices.size(), color);
    // Must follow the offset, or the bounds would stay around the origin.
    mesh->RecalculateBounds();
    cache[*this] = mesh;
    return mesh;
}

}  // namespace furrow
