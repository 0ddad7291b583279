"""Small models the tests load, built with the same library as the machines.

  blender -b --python tools/models/test_models.py -- tests/data/models

marker.glb is lopsided on purpose, so a mirrored or turned load shows: a grey body with a
red marker on its right side, an amber nose turned 30 degrees to the right and tipped
10 degrees down, a chrome block on the left, a pane of glass and one of unlit tint on top
and a textured picture above them whose texture has a different colour in each corner.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import bmesh  # noqa: E402
import bpy  # noqa: E402

from lib import axes, cab, materials, scene, shapes  # noqa: E402

# The picture's texture, 2 x 2, bottom row first as Blender stores it.
CORNERS = [(1.0, 0.0, 0.0, 1.0), (0.0, 1.0, 0.0, 1.0),   # bottom-left red, bottom-right green
           (0.0, 0.0, 1.0, 1.0), (1.0, 1.0, 1.0, 1.0)]   # top-left blue, top-right white


def picture(parent):
    """A quad facing forward with uvs (0,0) at its bottom-left corner, in a textured material."""
    image = bpy.data.images.new("Corners", 2, 2)
    image.pixels = [c for pixel in CORNERS for c in pixel]
    image.file_format = "PNG"
    image.pack()
    mat = bpy.data.materials.new("Picture")
    mat.use_nodes = True
    tree = mat.node_tree
    texture = tree.nodes.new("ShaderNodeTexImage")
    texture.image = image
    texture.interpolation = "Closest"
    tree.links.new(texture.outputs["Color"], tree.nodes["Principled BSDF"].inputs["Base Color"])
    mat.use_backface_culling = True
    bm = bmesh.new()
    corners = [(-0.5, -0.5, 0.0), (0.5, -0.5, 0.0), (0.5, 0.5, 0.0), (-0.5, 0.5, 0.0)]
    face = bm.faces.new([bm.verts.new(axes.at(*c)) for c in corners])
    # Seen from the front (+z), the corners above run clockwise: turned round to face it.
    bmesh.ops.reverse_faces(bm, faces=[face])
    uv = bm.loops.layers.uv.new("UVMap")
    for loop in face.loops:
        x, y = -loop.vert.co.x, loop.vert.co.z      # back to the game's x and y
        loop[uv].uv = (x + 0.5, y + 0.5)
    mesh = bpy.data.meshes.new("Picture")
    bm.to_mesh(mesh)
    bm.free()
    mesh.materials.append(mat)
    obj = bpy.data.objects.new("Picture", mesh)
    obj.location = axes.at(0.0, 2.5, 0.0)
    obj.parent = parent
    obj["node"] = True
    bpy.context.scene.collection.objects.link(obj)


def marker(out_dir):
    scene.new_scene()
    materials.set_colour("Paint", (0.5, 0.5, 0.5))
    body = scene.node("Body", (0.0, 0.5, 0.0))
    shapes.box((2.0, 1.0, 3.0), (0.0, 0.0, 0.0), "Paint", body)
    right = scene.node("RightMarker", (1.2, 0.0, 0.0), body)
    shapes.box((0.3, 0.3, 0.3), (0.0, 0.0, 0.0), "LampRed", right)
    nose = scene.node("Nose", (0.0, 0.5, 1.6), pitch=10.0, yaw=30.0)
    shapes.box((0.4, 0.2, 0.2), (0.0, 0.0, 0.1), "LampAmber", nose)
    chrome = scene.node("Chrome", (-1.2, 0.5, 0.0))
    shapes.box((0.3, 0.3, 0.3), (0.0, 0.0, 0.0), "Chrome", chrome)
    pane = scene.node("Pane", (0.0, 1.5, 0.0))
    cab.glass_pane([(-0.5, 0.0, -0.5), (0.5, 0.0, -0.5), (0.5, 0.0, 0.5), (-0.5, 0.0, 0.5)], pane)
    tint = scene.node("Tint", (0.0, 1.7, 0.0))
    cab.glass_pane([(-0.5, 0.0, -0.5), (0.5, 0.0, -0.5), (0.5, 0.0, 0.5), (-0.5, 0.0, 0.5)], tint, "GlassInside")
    scene.finish()
    picture(None)
    scene.export(os.path.join(out_dir, "marker.glb"), texcoords=True)


def main():
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    out_dir = argv[0] if argv else os.path.join(os.path.dirname(__file__), "..", "..", "tests", "data", "models")
    marker(out_dir)


main()
