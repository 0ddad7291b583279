"""The field sprayers, written as content/Models/<name>.glb.

  blender -b --python tools/models/sprayers.py -- content/Models [sprayer0 ...]

A mounted sprayer: the headstock, a frame carrying the spray tank across the machine (its
filler lid, level gauge and a clean-water tank beside it), the pump driven from the
tractor's shaft, and the boom behind on its lift frame. The boom (`Boom`) is built one metre
long along x, a truss with its spray pipe and a nozzle at each jet; the game scales it out
along x from transport to working width, so the model carries its transport scale.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from lib import materials, scene, shapes, towed  # noqa: E402

KIT = {
    "sprayer0": dict(trim=(0.15, 0.35, 0.7), tank=0.62, bays=6, water_tank=False),
    "sprayer1": dict(trim=(0.12, 0.12, 0.12), tank=0.66, bays=8, water_tank=True),
}
BUDGET = 6000
FRAME_Y = 0.5


def build(name, out_dir):
    m, prefab = towed.layout(name)
    kit = KIT[name]
    scene.new_scene()
    materials.set_colour("Paint", m["colour"])
    materials.set_colour("PaintTrim", kit["trim"])
    towed.headstock()
    body = scene.node("Body")
    frame(body)
    tank(body, kit)
    pump(body)
    lift_frame(body)
    boom(prefab, m, kit)
    towed.eye(prefab)
    scene.node("Work", towed.place(prefab, "Work"))
    towed.stand(prefab, 0.42)
    towed.sign(prefab, parent_y=1.25 + kit["tank"])
    towed.lamp_board(prefab, mount_y=FRAME_Y)
    towed.report_and_export(name, out_dir, BUDGET)


def frame(n):
    for x in (-0.7, 0.7):
        shapes.box((0.1, 0.12, 1.5), (x, FRAME_Y, -0.8), "Frame", n)
    for z in (-0.15, -0.8, -1.45):
        shapes.box((1.5, 0.1, 0.1), (0.0, FRAME_Y, z), "Frame", n)
    for side in (-1.0, 1.0):
        shapes.beam((side * 0.4, 0.4, 0.05), (side * 0.7, FRAME_Y, -0.15), 0.08, "Paint", n)
        shapes.beam((side * 0.06, 1.0, 0.02), (side * 0.5, 1.5, -0.3), 0.06, "Paint", n)


def tank(n, kit):
    """The spray tank: a drum across the machine with rounded ends, in its saddles."""
    r = kit["tank"]
    y, z = 1.25, -0.75
    half = 0.72
    profile = [(-half, 0.0), (-half, r * 0.7)] + [(a, rr) for a, rr in towed.arc(-half + r * 0.3, r * 0.7, r * 0.3, 180, 90, 3)[1:]]
    profile += [(half - r * 0.3, r)] + [(a, rr) for a, rr in towed.arc(half - r * 0.3, r * 0.7, r * 0.3, 90, 0, 3)[1:]]
    profile += [(half, 0.0)]
    shapes.lathe(profile, (0.0, y, z), "Paint", n, axis="x", segments=20)
    # Saddles and straps.
    for x in (-0.45, 0.45):
        shapes.box((0.08, 0.5, 1.1), (x, 0.78, z), "Frame", n)
        shapes.lathe([(-0.03, r + 0.005), (0.03, r + 0.005), (0.03, r + 0.03), (-0.03, r + 0.03)], (x, y, z), "Black", n,
                     axis="x", segments=20)
    # Filler lid on top, the level gauge at the front.
    shapes.cylinder(0.16, 0.1, (0.25, y + r + 0.02, z + 0.1), "PaintTrim", n, segments=14)
    shapes.cylinder(0.12, 0.05, (0.25, y + r + 0.09, z + 0.1), "Black", n, segments=14)
    shapes.box((0.06, 0.7, 0.03), (-0.5, y + 0.05, z + r * 0.92), "Black", n)
    shapes.box((0.03, 0.55, 0.035), (-0.5, y + 0.05, z + r * 0.92 + 0.005), "PaintTrim", n)
    if kit["water_tank"]:
        shapes.box((0.22, 0.5, 0.7), (-0.88, 1.0, z), "PaintTrim", n, bevel=0.04, segments=2)
        shapes.cylinder(0.05, 0.04, (-0.88, 1.27, z + 0.15), "Black", n, segments=10)


def pump(n):
    """The pump under the front of the tank, its shaft out to the tractor, hoses to the boom."""
    shapes.box((0.36, 0.28, 0.26), (0.0, 0.45, -0.1), "Frame", n, bevel=0.03, segments=1)
    shapes.cylinder(0.16, 0.12, (0.0, 0.45, 0.05), "Black", n, axis="z", segments=12)
    shapes.cylinder(0.035, 0.35, (0.0, 0.45, 0.28), "Steel", n, axis="z", segments=8)
    shapes.beam((0.1, 0.55, -0.2), (0.3, 0.75, -1.35), 0.04, "Black", n)
    shapes.beam((-0.1, 0.55, -0.2), (-0.3, 0.85, -1.35), 0.04, "Black", n)


def lift_frame(n):
    """The posts at the rear the boom rides up and down on."""
    for x in (-0.5, 0.5):
        shapes.box((0.09, 0.95, 0.09), (x, 0.95, -1.45), "Paint", n)
        shapes.box((0.06, 0.08, 0.2), (x, 0.9, -1.52), "Frame", n)
    shapes.box((1.1, 0.08, 0.08), (0.0, 1.4, -1.45), "Paint", n)


def boom(prefab, m, kit):
    """The Boom node: a metre of boom along x, at its transport scale (the game scales it out
    along x to the working width, so what stands across it is built that much thinner)."""
    at = towed.place(prefab, "Boom")
    scale = towed.find(prefab, "Boom")["transform"]["scale"][0]
    n = scene.node("Boom", at)
    n.scale = (scale, 1.0, 1.0)
    open_width = m["boom"]

    def across(metres):
        return metres / open_width  # a width that looks right with the boom open

    shapes.box((1.0, 0.06, 0.06), (0.0, 0.0, 0.0), "PaintTrim", n)
    shapes.box((1.0, 0.04, 0.04), (0.0, 0.38, 0.0), "PaintTrim", n)
    shapes.box((1.0, 0.025, 0.025), (0.0, -0.07, 0.04), "Steel", n)
    bays = kit["bays"]
    for i in range(bays):
        x0, x1 = -0.5 + i / bays, -0.5 + (i + 1) / bays
        low, high = ((x0, 0.0), (x1, 0.38)) if i % 2 == 0 else ((x0, 0.38), (x1, 0.0))
        brace(n, low, high, across(0.03))
        shapes.box((across(0.04), 0.38, 0.04), (x0, 0.19, 0.0), "PaintTrim", n)
    shapes.box((across(0.04), 0.38, 0.04), (0.5, 0.19, 0.0), "PaintTrim", n)
    for end in (-0.5, 0.5):
        shapes.box((across(0.06), 0.5, 0.12), (end, 0.1, 0.0), "WarnRed", n)
    for i in range(m["jets"]):
        x = -0.5 + (i + 0.5) / m["jets"]
        shapes.box((across(0.03), 0.1, 0.03), (x, -0.12, 0.04), "Black", n)
        shapes.box((across(0.04), 0.03, 0.04), (x, -0.18, 0.04), "WarnRed", n)
    return n


def brace(n, a, b, thickness):
    """A diagonal of the truss from a to b (x, y) in the boom's own frame."""
    (x0, y0), (x1, y1) = a, b
    shapes.hexahedron([(x0, y0, -0.015), (x0 + thickness, y0, -0.015), (x0 + thickness, y0, 0.015), (x0, y0, 0.015),
                       (x1, y1, -0.015), (x1 + thickness, y1, -0.015), (x1 + thickness, y1, 0.015), (x1, y1, 0.015)],
                      "PaintTrim", n)


def main():
    out_dir, names = towed.out_dir_and_names("sprayer")
    for name in names:
        build(name, out_dir)


main()
