"""The combines' headers, written as content/Models/<name>.glb.

  blender -b --python tools/models/headers.py -- content/Models [wheat_small ...]

A header: the trough with its floor rising from the cutting edge to the back wall, the
cross auger that feeds the crop to the middle, the end walls with their crop dividers, and
the frame at the back that the combine's feeder house takes (the `Hitch`). A wheat header
has a cutterbar with its knife guards along the front and the reel above it (`Body/Reel`,
turned so its own y axis is the reel's axle: the game turns it about that axis); a corn
header has a pointed snout between each pair of rows. The parking stand (`Foot`) is two
skids under it.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from lib import materials, scene, shapes, towed  # noqa: E402

KIT = {
    "corn_small": dict(trim=(0.1, 0.1, 0.1)),
    "corn_big": dict(trim=(0.1, 0.1, 0.1)),
    "wheat_small": dict(trim=(0.72, 0.1, 0.07), bats=5),
    "wheat_big": dict(trim=(0.72, 0.1, 0.07), bats=6),
}
BUDGET = 6000
BIG_BUDGET = 10000


def build(name, out_dir):
    m, prefab = towed.layout(name)
    kit = KIT[name]
    half = m["width"] / 2.0
    scene.new_scene()
    materials.set_colour("Paint", m["colour"])
    materials.set_colour("PaintTrim", kit["trim"])
    body = scene.node("Body")
    trough(body, half)
    auger(body, half)
    if m["reel"]:
        cutterbar(body, half)
        reel(body, prefab, half, kit["bats"])
    else:
        snouts(body, prefab, half, m["rows"])
    mount(prefab)
    skids(prefab, half)
    towed.sign(prefab, parent_y=1.25)
    towed.report_and_export(name, out_dir, BIG_BUDGET if m["width"] > 5.5 else BUDGET)


def trough(n, half):
    """Floor, back wall and end walls, seen from the side as one profile."""
    width = 2 * half
    # The floor: from the cutting edge at the front, down under the auger, up the back wall.
    floor = [(0.95, 0.2), (0.95, 0.26), (0.1, 0.3), (-0.25, 0.3), (-0.55, 0.45), (-0.55, 1.25), (-0.66, 1.25),
             (-0.66, 0.25), (-0.3, 0.18), (0.5, 0.18)]
    shapes.prism(floor, width - 0.04, (0.0, 0.0, 0.0), "Paint", n, axis="x")
    for side in (-1.0, 1.0):
        end = [(1.05, 0.22), (0.9, 0.95), (0.2, 1.25), (-0.66, 1.25), (-0.66, 0.2)]
        shapes.prism(end, 0.05, (side * (half - 0.02), 0.0, 0.0), "Paint", n, axis="x")
        # The crop divider: a point ahead of the end wall that parts the crop.
        shapes.hexahedron([(side * (half - 0.02), 0.2, 0.95), (side * (half - 0.1), 0.2, 0.95), (side * (half - 0.1), 0.6, 0.8),
                           (side * (half - 0.02), 0.6, 0.8),
                           (side * (half - 0.04), 0.12, 1.55), (side * (half - 0.07), 0.12, 1.55), (side * (half - 0.07), 0.16, 1.55),
                           (side * (half - 0.04), 0.16, 1.55)], "PaintTrim", n)
    # A stripe along the back wall and the feeder opening in its middle.
    shapes.box((width - 0.1, 0.08, 0.02), (0.0, 1.1, -0.67), "PaintTrim", n)
    shapes.box((1.2, 0.5, 0.02), (0.0, 0.6, -0.54), "Black", n)


def auger(n, half):
    """The cross auger: a tube with flights winding in from each end towards the middle."""
    length = 2 * half - 0.3
    shapes.cylinder(0.14, length, (0.0, 0.55, -0.25), "Paint", n, axis="x", segments=12)
    turns = int(length / 0.35)
    for i in range(turns):
        x = -length / 2.0 + 0.2 + i * (length - 0.4) / max(1, turns - 1)
        if abs(x) < 0.55:
            continue  # the fingers in the middle push the crop back into the feeder
        lean = 18.0 if x < 0 else -18.0
        shapes.cylinder(0.21, 0.015, (x, 0.55, -0.25), "PaintTrim", n, axis="x", segments=12, yaw=lean)
    for x in (-0.3, 0.0, 0.3):
        shapes.box((0.03, 0.4, 0.03), (x, 0.55, -0.25), "Steel", n)


def cutterbar(n, half):
    """The knife along the front with a guard every 7.6 cm, as a comb of points."""
    width = 2 * half - 0.1
    shapes.box((width, 0.04, 0.12), (0.0, 0.2, 0.95), "Frame", n)
    guards = int(width / 0.076)
    points = []
    for i in range(guards):
        x0 = -width / 2.0 + i * width / guards
        points += [(x0, 1.0), (x0 + width / guards / 2.0, 1.1)]
    points += [(width / 2.0, 1.0), (width / 2.0, 0.95), (-width / 2.0, 0.95)]
    shapes.prism(points, 0.025, (0.0, 0.2, 0.0), "Worn", n, axis="y")


def reel(n, prefab, half, bats):
    """The Reel node on its axle: a tube, spiders at the ends and in the middle, the bats
    with their tines round it; and its support arms from the back wall (the frame's)."""
    entry = towed.find(prefab, "Body/Reel")
    at = tuple(entry["transform"]["position"])
    radius = entry["components"][0]["mesh"]["size"][0] / 2.0
    length = entry["components"][0]["mesh"]["size"][1]
    # Rolled like the simple-shape reel: its own y axis is the axle, along the machine's x.
    r = scene.node("Reel", at, n, roll=90.0)
    shapes.cylinder(0.08, length + 0.1, (0.0, 0.0, 0.0), "Steel", r, axis="y", segments=10)
    for y in (-length / 2.0, 0.0, length / 2.0):
        for k in range(bats):
            a = 2.0 * math.pi * k / bats
            shapes.beam((0.0, y, 0.0), (radius * 0.95 * math.cos(a), y, radius * 0.95 * math.sin(a)), 0.035, "PaintTrim", r)
    for k in range(bats):
        a = 2.0 * math.pi * k / bats
        bx, bz = radius * math.cos(a), radius * math.sin(a)
        shapes.cylinder(0.03, length, (bx, 0.0, bz), "PaintTrim", r, axis="y", segments=6)
        # A comb of tines hanging from the bat.
        inner = 1.0 - 0.25 / radius
        for j in range(int(length / 0.3)):
            y = -length / 2.0 + 0.15 + j * 0.3
            shapes.beam((bx, y, bz), (bx * inner, y, bz * inner), 0.012, "Black", r)
    for side in (-1.0, 1.0):
        x = side * (length / 2.0 + 0.08)
        shapes.beam((x, 1.25, -0.6), (x, at[1], at[2]), 0.09, "Paint", n, depth=0.12)
        shapes.cylinder(0.05, 0.5, (x, 1.3, -0.2), "Frame", n, axis="z", segments=8, pitch=-25.0)


def snouts(n, prefab, half, rows):
    """A corn header's row units: a snout between each pair of rows (and at the ends), the
    gathering chains between them on the row unit decks."""
    xs = [towed.find(prefab, "Body/Snout%d" % i)["transform"]["position"][0] for i in range(rows)]
    gap = xs[1] - xs[0] if rows > 1 else 0.76
    edges = [xs[0] - gap / 2.0] + [x + gap / 2.0 for x in xs]
    for x in edges:
        w = min(0.34, gap * 0.45)
        snout(n, x, w)
    for x in xs:
        shapes.box((0.08, 0.03, 1.1), (x, 0.3, 0.7), "Black", n)
        shapes.box((0.03, 0.06, 1.0), (x - 0.06, 0.33, 0.7), "Frame", n)
        shapes.box((0.03, 0.06, 1.0), (x + 0.06, 0.33, 0.7), "Frame", n)


def snout(n, x, w):
    """A pointed hood that lifts the stalks into the row unit, tipping down at the front."""
    back_z, front_z = 0.05, 1.95
    low, high = 0.28, 0.62
    shapes.hexahedron([
        (x - w / 2.0, low, back_z), (x + w / 2.0, low, back_z), (x + w * 0.35, high, back_z), (x - w * 0.35, high, back_z),
        (x - w * 0.3, low - 0.02, 1.2), (x + w * 0.3, low - 0.02, 1.2), (x + w * 0.22, 0.52, 1.2), (x - w * 0.22, 0.52, 1.2)],
        "Paint", n)
    shapes.hexahedron([
        (x - w * 0.3, low - 0.02, 1.2), (x + w * 0.3, low - 0.02, 1.2), (x + w * 0.22, 0.52, 1.2), (x - w * 0.22, 0.52, 1.2),
        (x - 0.02, 0.1, front_z), (x + 0.02, 0.1, front_z), (x + 0.02, 0.14, front_z), (x - 0.02, 0.14, front_z)],
        "Paint", n)


def mount(prefab):
    """The Hitch node: the frame at the back the feeder house takes, a rectangle round the
    opening with the locking hooks at its top."""
    n = scene.node("Hitch", towed.place(prefab, "Hitch"))
    for x in (-0.65, 0.65):
        shapes.box((0.08, 0.7, 0.08), (x, -0.15, 0.0), "Frame", n)
    for y in (-0.5, 0.2):
        shapes.box((1.38, 0.08, 0.08), (0.0, y, 0.0), "Frame", n)
    for x in (-0.45, 0.45):
        shapes.box((0.08, 0.12, 0.12), (x, 0.27, -0.03), "Steel", n)
    return n


def skids(prefab, half):
    """The Foot node: two stands with long skids, for setting the header down."""
    n = scene.node("Foot", towed.place(prefab, "Foot"))
    for x in (-half * 0.6, half * 0.6):
        shapes.box((0.1, 0.04, 1.2), (x, 0.02, 0.1), "Frame", n, bevel=0.01, segments=1)
        shapes.box((0.06, 0.16, 0.06), (x, 0.12, 0.45), "Frame", n)
        shapes.box((0.06, 0.16, 0.06), (x, 0.12, -0.3), "Frame", n)
    return n


def main():
    out_dir, names = towed.out_dir_and_names("header")
    for name in names:
        build(name, out_dir)


main()
