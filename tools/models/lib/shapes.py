"""Primitive pieces, in game coordinates, each a part of the node given as parent.

Sizes are (width along x, height along y, length along z). An axis is named in game terms:
"x" across the machine (axles, wheels), "y" up (stacks, posts), "z" along it. Every
function returns the part object; bevels are rounded edges of the given width.
"""
import math

import bmesh
from mathutils import Matrix, Vector

from . import axes, scene

# Blender rotations that turn a shape built along Blender Z (game y) onto another game axis.
_ONTO_AXIS = {
    "y": Matrix.Identity(4),
    "x": Matrix.Rotation(math.radians(-90.0), 4, "Y"),   # Blender +Z to -X, game +x
    "z": Matrix.Rotation(math.radians(90.0), 4, "X"),    # Blender +Z to -Y, game +z
}


def _bevel(obj, width, segments):
    if width <= 0:
        return obj
    mod = obj.modifiers.new("Bevel", "BEVEL")
    mod.width = width
    mod.segments = segments
    mod.limit_method = "ANGLE"
    mod.angle_limit = math.radians(30.0)
    return obj


def box(size, at, material, parent, bevel=0.0, segments=2, pitch=0.0, yaw=0.0, roll=0.0):
    """A box of that size centred at `at`."""
    bm = bmesh.new()
    bmesh.ops.create_cube(bm, size=1.0)
    bmesh.ops.scale(bm, vec=axes.dims(*size), verts=bm.verts)
    return _bevel(scene.part(bm, material, parent, at, pitch, yaw, roll), bevel, segments)


def cylinder(radius, length, at, material, parent, axis="y", segments=16, radius_end=None, bevel=0.0,
             pitch=0.0, yaw=0.0, roll=0.0):
    """A cylinder (or a cone to radius_end at the axis' positive end) centred at `at`."""
    bm = bmesh.new()
    bmesh.ops.create_cone(bm, cap_ends=True, cap_tris=False, segments=segments, radius1=radius,
                          radius2=radius if radius_end is None else radius_end, depth=length)
    bmesh.ops.transform(bm, matrix=_ONTO_AXIS[axis], verts=bm.verts)
    return _bevel(scene.part(bm, material, parent, at, pitch, yaw, roll), bevel, 1)


def sphere(radius, at, material, parent, segments=12, rings=6, scale=(1.0, 1.0, 1.0)):
    bm = bmesh.new()
    bmesh.ops.create_uvsphere(bm, u_segments=segments, v_segments=rings, radius=radius)
    bmesh.ops.scale(bm, vec=axes.dims(*scale), verts=bm.verts)
    return scene.part(bm, material, parent, at)


def _plane_point(axis, u, v, w):
    """A point of the plane across `axis` (u, v in it, w along the axis) in Blender terms."""
    if axis == "x":
        return axes.at(w, v, u)      # u along z, v up: a side view
    if axis == "z":
        return axes.at(u, v, w)      # u along x, v up: a front view
    return axes.at(u, w, v)          # u along x, v along z: a plan view


def prism(profile, depth, at, material, parent, axis="x", bevel=0.0, segments=2, pitch=0.0, yaw=0.0, roll=0.0):
    """A polygon (list of (u, v)) extruded `depth` along `axis`, centred on the plane.

    axis "x": the profile is a side view (u along z, v up), extruded across the machine;
    axis "z": a front view (u along x, v up); axis "y": a plan (u along x, v along z)."""
    bm = bmesh.new()
    verts = [bm.verts.new(_plane_point(axis, u, v, -depth / 2.0)) for u, v in profile]
    face = bm.faces.new(verts)
    extruded = bmesh.ops.extrude_face_region(bm, geom=[face])
    moved = [g for g in extruded["geom"] if isinstance(g, bmesh.types.BMVert)]
    bmesh.ops.translate(bm, vec=_plane_point(axis, 0.0, 0.0, depth) - _plane_point(axis, 0.0, 0.0, 0.0), verts=moved)
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    return _bevel(scene.part(bm, material, parent, at, pitch, yaw, roll), bevel, segments)


def arc_points(centre, radius, start, end, steps):
    """Points of an arc in a profile plane; angles in degrees from +u towards +v."""
    cu, cv = centre
    return [(cu + radius * math.cos(math.radians(start + (end - start) * i / steps)),
             cv + radius * math.sin(math.radians(start + (end - start) * i / steps))) for i in range(steps + 1)]


def arch(centre, inner, outer, start, end, width, at, material, parent, steps=16, axis="x", bevel=0.0):
    """A curved band (a mudguard): the ring between two radii from angle start to end."""
    profile = arc_points(centre, outer, start, end, steps) + arc_points(centre, inner, end, start, steps)
    return prism(profile, width, at, material, parent, axis=axis, bevel=bevel)


def rounded_rect(width, height, radius, steps=3, centre=(0.0, 0.0)):
    """A rounded rectangle as a profile (for prism or lathe)."""
    cu, cv = centre
    hw, hh = width / 2.0 - radius, height / 2.0 - radius
    points = []
    for corner, (su, sv) in enumerate(((1, 1), (-1, 1), (-1, -1), (1, -1))):
        start = 90.0 * corner
        points += arc_points((cu + su * hw, cv + sv * hh), radius, start, start + 90.0, steps)
    return points


def lathe(profile, at, material, parent, axis="x", segments=32, pitch=0.0, yaw=0.0, roll=0.0):
    """A closed profile of (a, r) points, a along `axis` and r from it, turned round it."""
    bm = bmesh.new()
    verts = []
    for a, r in profile:
        if axis == "x":
            verts.append(bm.verts.new(axes.at(a, r, 0.0)))
        elif axis == "z":
            verts.append(bm.verts.new(axes.at(0.0, r, a)))
        else:
            verts.append(bm.verts.new(axes.at(r, a, 0.0)))
    edges = [bm.edges.new((verts[i], verts[(i + 1) % len(verts)])) for i in range(len(verts))]
    turn_axis = {"x": axes.direction(1, 0, 0), "y": axes.direction(0, 1, 0), "z": axes.direction(0, 0, 1)}[axis]
    bmesh.ops.spin(bm, geom=verts + edges, cent=(0.0, 0.0, 0.0), axis=turn_axis, angle=2.0 * math.pi,
                   steps=segments, use_merge=True, use_duplicate=False)
    bmesh.ops.remove_doubles(bm, verts=bm.verts, dist=1e-5)
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    return scene.part(bm, material, parent, at, pitch, yaw, roll)


_HEXAHEDRON_FACES = ((0, 1, 2, 3), (4, 7, 6, 5), (0, 4, 5, 1), (1, 5, 6, 2), (2, 6, 7, 3), (3, 7, 4, 0))


def hexahedron(corners, material, parent, at=(0.0, 0.0, 0.0), open_first_end=False):
    """Any six-sided solid from eight game points: four of one end, then the four facing
    them. open_first_end leaves out the face of the first four (one no one sees: sunk in
    another part), which saves its corners."""
    bm = bmesh.new()
    v = [bm.verts.new(axes.at(*c)) for c in corners]
    centre = sum((x.co for x in v), v[0].co * 0.0) / 8.0
    for quad in _HEXAHEDRON_FACES[1 if open_first_end else 0:]:
        face = bm.faces.new([v[i] for i in quad])
        face.normal_update()
        if (face.calc_center_median() - centre).dot(face.normal) < 0.0:
            face.normal_flip()
    return scene.part(bm, material, parent, at)


def beam(start, end, thickness, material, parent, depth=None, up=(0.0, 1.0, 0.0)):
    """A square bar from one game point to another (posts, pillars, links, arms)."""
    a, b = Vector(start), Vector(end)
    along = (b - a).normalized()
    side = Vector(up).cross(along)
    if side.length < 1e-6:
        side = Vector((1.0, 0.0, 0.0)).cross(along)
    side.normalize()
    normal = along.cross(side).normalized()
    hs, hn = thickness / 2.0, (depth if depth is not None else thickness) / 2.0
    ring = [side * hs + normal * hn, -side * hs + normal * hn, -side * hs - normal * hn, side * hs - normal * hn]
    return hexahedron([tuple(a + r) for r in ring] + [tuple(b + r) for r in ring], material, parent)


def quad(corners, material, parent):
    """A single flat face through four game points (glass panes, mirror faces)."""
    bm = bmesh.new()
    bm.faces.new([bm.verts.new(axes.at(*c)) for c in corners])
    return scene.part(bm, material, parent)


def surface(grid, material, parent, thickness=0.01):
    """A curved sheet through a grid of game points (rows of equal length), given a
    thickness so it shows from both sides (a mouldboard, a hopper's sloping wall)."""
    bm = bmesh.new()
    verts = [[bm.verts.new(axes.at(*p)) for p in row] for row in grid]
    for j in range(len(grid) - 1):
        for i in range(len(grid[0]) - 1):
            bm.faces.new((verts[j][i], verts[j][i + 1], verts[j + 1][i + 1], verts[j + 1][i]))
    obj = scene.part(bm, material, parent)
    mod = obj.modifiers.new("Solidify", "SOLIDIFY")
    mod.thickness = thickness
    mod.offset = 0.0
    return obj
