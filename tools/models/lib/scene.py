"""A model under construction: named nodes, the static parts under them, and the export.

A *node* is what the game sees: an object with a name, a pose and (after finish()) one mesh
with a primitive per material. Content addresses nodes by path ("Chassis/LowBeamL"). A
*part* is a piece of a node's mesh, built in the node's own frame; finish() merges all the
parts of each node into that node's mesh, so a node costs one draw per material however
many pieces it was built from. Nodes nest; a node without parts stays an empty anchor (an
eye point, a hitch point).
"""
import math
import os

import bmesh
import bpy

from . import axes, materials

AUTO_SMOOTH_DEGREES = 35.0
# A model may colour its faces instead of giving each colour a material of its own (see
# tint()): the colours travel with the faces through finish() and are written as COLOR_0.
COLOUR_LAYER = "Col"


def new_scene():
    """Starts a model from an empty scene (deterministic: no startup file, no add-ons)."""
    bpy.ops.wm.read_factory_settings(use_empty=True)
    materials.reset()


def _link(obj):
    bpy.context.scene.collection.objects.link(obj)


def _place(obj, at, parent, pitch, yaw, roll):
    obj.parent = parent
    obj.location = axes.at(*at)
    obj.rotation_mode = "QUATERNION"
    obj.rotation_quaternion = axes.rotation(pitch, yaw, roll)


def node(name, at=(0.0, 0.0, 0.0), parent=None, pitch=0.0, yaw=0.0, roll=0.0):
    """A named node at a position of its parent's frame (game coordinates)."""
    if bpy.data.objects.get(name):
        raise ValueError("two nodes named '%s'" % name)
    obj = bpy.data.objects.new(name, None)
    obj.empty_display_size = 0.1
    _place(obj, at, parent, pitch, yaw, roll)
    obj["node"] = True
    _link(obj)
    return obj


def objects():
    """Every object of the model so far (nodes and parts), in name order."""
    return sorted(bpy.data.objects, key=lambda o: o.name)


def scale_up(s, keep=()):
    """Scales the model built so far by s about its origin (the ground between the axles):
    every position, and every part's size. Nodes themselves keep no scale. What is under
    the `keep` nodes is left as built."""
    if s == 1.0:
        return
    kept = set()
    for k in keep:
        kept.add(k.name)
        kept.update(c.name for c in k.children_recursive)
    for obj in objects():
        if obj.name in kept:
            continue
        obj.location = obj.location * s
        if obj.get("part"):
            obj.scale = (s, s, s)


_part_serial = [0]


def part(bm, material, parent, at=(0.0, 0.0, 0.0), pitch=0.0, yaw=0.0, roll=0.0):
    """A static piece of parent's mesh, from a bmesh in game-to-Blender coordinates."""
    if parent is None or not parent.get("node"):
        raise ValueError("a part belongs to a node")
    _part_serial[0] += 1
    name = "part%05d" % _part_serial[0]
    mesh = bpy.data.meshes.new(name)
    bm.to_mesh(mesh)
    bm.free()
    mesh.materials.append(materials.get(material))
    obj = bpy.data.objects.new(name, mesh)
    _place(obj, at, parent, pitch, yaw, roll)
    obj["part"] = True
    _link(obj)
    return obj


def finish(one_material=None):
    """Merges the parts of every node into the node's mesh, one primitive per material.

    With one_material (a palette name), every node gets that material alone and its parts'
    own materials become vertex colours: one draw per node however many colours it shows
    (what a herd of small models needs; the parts then share one metallic and roughness)."""
    bpy.context.view_layer.update()
    depsgraph = bpy.context.evaluated_depsgraph_get()
    nodes = sorted((o for o in bpy.data.objects if o.get("node")), key=lambda o: o.name)
    for n in nodes:
        parts = sorted((c for c in n.children if c.get("part")), key=lambda o: o.name)
        if parts:
            _merge(n, parts, depsgraph, one_material)
    _part_serial[0] = 0


def _merge(node_obj, parts, depsgraph, one_material=None):
    name = node_obj.name
    bm = bmesh.new()
    slots = []
    for p in parts:
        evaluated = p.evaluated_get(depsgraph)
        mesh = evaluated.to_mesh()
        first_vert, first_face = len(bm.verts), len(bm.faces)
        bm.from_mesh(mesh)
        evaluated.to_mesh_clear()
        bm.verts.ensure_lookup_table()
        bm.faces.ensure_lookup_table()
        bmesh.ops.transform(bm, matrix=p.matrix_basis, verts=bm.verts[first_vert:])
        mat = p.data.materials[0]
        if mat not in slots:
            slots.append(mat)
        for f in bm.faces[first_face:]:
            f.material_index = slots.index(mat)
            f.smooth = True
    canonical = _canonical(bm, split_materials=one_material is not None)
    bm.free()
    mesh = bpy.data.meshes.new(name)
    canonical.to_mesh(mesh)
    canonical.free()
    if one_material:
        _colours_from_materials(mesh, slots)
        slots = [materials.get(one_material)]
    elif mesh.color_attributes.get(COLOUR_LAYER):
        _colours_to_vertices(mesh)
    for mat in slots:
        mesh.materials.append(mat)
    mesh.use_auto_smooth = True
    mesh.auto_smooth_angle = math.radians(AUTO_SMOOTH_DEGREES)
    for p in parts:
        bpy.data.objects.remove(p, do_unlink=True)
    # The empty gives way to a mesh object of the same name, pose and children.
    node_obj.name = name + "~"
    merged = bpy.data.objects.new(name, mesh)
    merged.parent = node_obj.parent
    merged.rotation_mode = "QUATERNION"
    merged.location = node_obj.location.copy()
    merged.rotation_quaternion = node_obj.rotation_quaternion.copy()
    merged.scale = node_obj.scale.copy()
    merged["node"] = True
    _link(merged)
    for child in list(node_obj.children):
        child.parent = merged
    bpy.data.objects.remove(node_obj, do_unlink=True)


def _colours_from_materials(mesh, slots):
    """Each vertex takes the colour of its faces' material (the faces of a vertex all have
    one material: see split_materials) and every face the first slot."""
    colours = [materials.linear_colour(m.name) for m in slots]
    attribute = mesh.color_attributes.new("Colour", "BYTE_COLOR", "POINT")
    mesh.color_attributes.active_color = attribute
    mesh.color_attributes.render_color_index = 0
    for polygon in mesh.polygons:
        for v in polygon.vertices:
            attribute.data[v].color = colours[polygon.material_index]
        polygon.material_index = 0


def _colours_to_vertices(mesh):
    """The painted face colours (tint()) as one colour per vertex (the faces of a vertex all
    have its colour, see _canonical): Blender 3.4's exporter reads face-corner colours by
    vertex."""
    corners = mesh.color_attributes[COLOUR_LAYER]
    shades = [tuple(corners.data[loop.index].color) for loop in mesh.loops]
    vertex_of = [loop.vertex_index for loop in mesh.loops]
    mesh.color_attributes.remove(corners)
    points = mesh.color_attributes.new(COLOUR_LAYER, "BYTE_COLOR", "POINT")
    for v, shade in zip(vertex_of, shades):
        points.data[v].color = shade
    mesh.color_attributes.active_color = points
    mesh.color_attributes.render_color_index = mesh.color_attributes.find(COLOUR_LAYER)


def _canonical(bm, split_materials=False):
    """The same surface with its elements in an order fixed by their coordinates.

    Blender's mesh operators order what they make by memory address, which differs from
    run to run; the exporter's triangles and normals follow that order. Rebuilt like this
    (each face starting at its smallest corner, faces sorted, corners at the same point
    shared), the same model gives the same file every time. split_materials shares a
    corner only between faces of one material, so a vertex can carry its material's colour;
    a painted model (tint()) shares one only between faces of one colour."""
    colour = bm.loops.layers.color.get(COLOUR_LAYER)
    faces = []
    for f in bm.faces:
        corners = [tuple(round(c, 6) + 0.0 for c in loop.vert.co) for loop in f.loops]
        first = corners.index(min(corners))
        shades = [tuple(round(c, 3) for c in loop[colour]) for loop in f.loops] if colour else []
        faces.append((f.material_index, corners[first:] + corners[:first], shades[first:] + shades[:first]))
    faces.sort()
    out = bmesh.new()
    out_colour = out.loops.layers.color.new(COLOUR_LAYER) if colour else None
    verts = {}
    for material, corners, shades in faces:
        if len(set(corners)) < 3:
            continue
        ring = []
        for c, shade in zip(corners, shades or [None] * len(corners)):
            key = (material, c) if split_materials else (c, shade) if colour else c
            if key not in verts:
                verts[key] = out.verts.new(c)
            ring.append(verts[key])
        try:
            face = out.faces.new(ring)
        except ValueError:  # the same face twice (parts touching face to face): once is enough
            continue
        face.material_index = material
        face.smooth = True
        if out_colour:
            for loop, shade in zip(face.loops, shades):
                loop[out_colour] = shade
    return out


def triangles(obj):
    """Triangles of one node's own mesh (0 for an anchor)."""
    if obj.type != "MESH":
        return 0
    obj.data.calc_loop_triangles()
    return len(obj.data.loop_triangles)


def subtree_triangles(obj):
    return triangles(obj) + sum(subtree_triangles(c) for c in obj.children)


def report(budgets):
    """Prints the triangles under each root node and checks the budgets.

    budgets: {label: (max_triangles, [root node names])}. A root named in no budget is
    reported on its own."""
    roots = sorted((o for o in bpy.data.objects if o.parent is None), key=lambda o: o.name)
    counts = {o.name: subtree_triangles(o) for o in roots}
    for name, count in counts.items():
        print("  %-14s %6d triangles" % (name, count))
    failed = []
    for label, (limit, names) in budgets.items():
        total = sum(counts.get(n, 0) for n in names)
        print("  %-14s %6d triangles (budget %d)" % (label, total, limit))
        if total > limit:
            failed.append("%s: %d triangles, over the budget of %d" % (label, total, limit))
    if failed:
        raise SystemExit("; ".join(failed))
    return counts


def tint(obj, colour, material):
    """Paints a part's faces in a display colour and gives it `material` (a plain white one
    that the colours multiply), so pieces of many colours merge into one primitive: one draw
    where a material each would cost one per colour. Export with colours=True."""
    mesh = obj.data
    bm = bmesh.new()
    bm.from_mesh(mesh)
    layer = bm.loops.layers.color.get(COLOUR_LAYER) or bm.loops.layers.color.new(COLOUR_LAYER)
    shade = (colour[0], colour[1], colour[2], 1.0)
    for f in bm.faces:
        for loop in f.loops:
            loop[layer] = shade
    bm.to_mesh(mesh)
    bm.free()
    mesh.materials.clear()
    mesh.materials.append(materials.get(material))
    return obj


def export(path, texcoords=False, colours=False):
    """Writes the scene as a glTF binary file; the same scene always gives the same bytes.
    colours: the vertex colours too (a model finished with one_material, or painted with
    tint())."""
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    bpy.ops.export_scene.gltf(
        filepath=path, check_existing=False, export_format="GLB", export_yup=True, export_apply=True,
        export_texcoords=texcoords, export_normals=True, export_colors=colours, export_materials="EXPORT",
        export_cameras=False, export_lights=False, export_extras=False, export_animations=False,
        export_skins=False, export_morph=False)
