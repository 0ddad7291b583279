"""The seed drills, written as content/Models/<name>.glb.

  blender -b --python tools/models/seeders.py -- content/Models [semanatoare0 ...]

A mounted drill: the headstock, a frame, the seed hopper across the machine with its lid,
a seed tube from the hopper's metering down to each disc coulter, and the two packer
rollers behind (the machine's turning wheels, `Wheels/WheelL` and `WheelR`). Width, hopper,
coulters and rollers stand where the game's table has them (tools/gen_implements.py); the
dearer drills add row markers, a bigger hopper and, on the biggest, a walkway at the back.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from lib import materials, scene, shapes, towed  # noqa: E402

KIT = {
    "semanatoare0": dict(trim=(0.85, 0.85, 0.82), harrow=True, markers=False, walkway=False, hopper_top=1.55, lids=1),
    "semanatoare1": dict(trim=(0.12, 0.12, 0.12), harrow=False, markers=True, walkway=False, hopper_top=1.62, lids=2),
    "semanatoare2": dict(trim=(0.9, 0.9, 0.9), harrow=True, markers=True, walkway=True, hopper_top=1.66, lids=3),
}
BUDGET = 6000
FRAME_Y = 0.65


def build(name, out_dir):
    m, prefab = towed.layout(name)
    kit = KIT[name]
    half = m["width"] / 2.0
    scene.new_scene()
    materials.set_colour("Paint", m["colour"])
    materials.set_colour("PaintTrim", kit["trim"])
    materials.set_colour("WheelPaint", m["colour"])
    towed.headstock()
    body = scene.node("Body")
    frame(body, half)
    hopper(body, half, kit)
    coulter_xs = [towed.find(prefab, "Body/Coulter%d" % i)["transform"]["position"][0]
                  for i in range(int(m["width"] / 0.25))]
    for x in coulter_xs:
        coulter(body, x)
    if kit["harrow"]:
        harrow(body, half)
    if kit["markers"]:
        for side in (-1.0, 1.0):
            marker(body, side * (half + 0.05))
    if kit["walkway"]:
        walkway(body, half)
    rollers(prefab, body)
    towed.eye(prefab)
    scene.node("Work", towed.place(prefab, "Work"))
    towed.stand(prefab, 0.42)
    towed.sign(prefab, parent_y=kit["hopper_top"] + 0.04)
    towed.lamp_board(prefab, mount_y=FRAME_Y)
    towed.report_and_export(name, out_dir, BUDGET)


def frame(n, half):
    """The frame: two side members and cross tubes, and the pull up from the headstock."""
    for x in (-half + 0.08, half - 0.08):
        shapes.box((0.1, 0.12, 1.3), (x, FRAME_Y, -0.9), "Frame", n)
    for z in (-0.35, -1.2, -1.5):
        shapes.box((2 * half, 0.1, 0.1), (0.0, FRAME_Y, z), "Frame", n)
    for side in (-1.0, 1.0):
        shapes.beam((side * 0.4, 0.4, 0.05), (side * 0.9, FRAME_Y, -0.35), 0.08, "Paint", n)
        shapes.beam((side * 0.06, 1.0, 0.02), (side * 0.7, 1.0, -0.4), 0.06, "Paint", n)


def hopper(n, half, kit):
    """The seed hopper: sloping front and back walls down to the metering, a lid on top."""
    top = kit["hopper_top"]
    width = 2 * half - 0.2
    profile = [(-0.58, 0.78), (-0.92, 0.78), (-1.22, top - 0.35), (-1.22, top), (-0.28, top), (-0.28, top - 0.35)]
    shapes.prism(profile, width, (0.0, 0.0, 0.0), "Paint", n, axis="x", bevel=0.02, segments=1)
    # The metering housing under the hopper and its drive shaft.
    shapes.box((width, 0.1, 0.3), (0.0, 0.73, -0.75), "Frame", n)
    shapes.cylinder(0.025, width + 0.1, (0.0, 0.73, -0.62), "Steel", n, axis="x", segments=8)
    # A stripe along the hopper's face; the lids.
    shapes.box((width + 0.01, 0.06, 0.4), (0.0, top - 0.2, -0.75), "PaintTrim", n)
    lid = (width + 0.08) / kit["lids"]
    for i in range(kit["lids"]):
        x = -width / 2.0 - 0.04 + lid * (i + 0.5)
        shapes.box((lid - 0.03, 0.07, 1.02), (x, top + 0.03, -0.75), "Paint", n, bevel=0.02, segments=1)
        shapes.box((0.18, 0.03, 0.05), (x, top + 0.08, -0.3), "Black", n)


def coulter(n, x):
    """A disc coulter on its arm, with the seed tube from the metering down behind the disc."""
    shapes.cylinder(0.17, 0.015, (x, 0.19, -0.95), "Worn", n, axis="x", segments=12)
    shapes.beam((x, FRAME_Y - 0.04, -0.55), (x, 0.22, -0.92), 0.035, "Paint", n, depth=0.05)
    shapes.beam((x, 0.7, -0.72), (x + 0.03, 0.22, -1.05), 0.03, "Black", n)


def harrow(n, half):
    """The covering harrow behind the coulters: a bar with a comb of spring tines."""
    shapes.box((2 * half - 0.1, 0.05, 0.05), (0.0, 0.42, -1.25), "Frame", n)
    count = int(2 * half / 0.18)
    for i in range(count):
        x = -half + 0.1 + (2 * half - 0.2) * i / max(1, count - 1)
        shapes.beam((x, 0.42, -1.25), (x, 0.08, -1.38), 0.015, "Steel", n)
    for side in (-1.0, 1.0):
        shapes.beam((side * (half - 0.1), FRAME_Y, -1.2), (side * (half - 0.1), 0.42, -1.25), 0.04, "Frame", n)


def marker(n, x):
    """A row marker folded up for transport: an arm standing at the drill's end, its disc on top."""
    side = 1.0 if x > 0 else -1.0
    shapes.box((0.12, 0.2, 0.12), (x, FRAME_Y, -0.9), "Paint", n)
    shapes.beam((x, FRAME_Y + 0.1, -0.9), (x + side * 0.05, 1.95, -0.85), 0.06, "Paint", n)
    shapes.cylinder(0.16, 0.02, (x + side * 0.08, 2.0, -0.85), "Worn", n, axis="x", segments=12)


def walkway(n, half):
    """A step board along the back with a rail, for filling the hopper."""
    shapes.box((2 * half - 0.6, 0.03, 0.3), (0.0, 0.95, -1.4), "Frame", n)
    shapes.box((2 * half - 0.6, 0.035, 0.035), (0.0, 1.9, -1.5), "PaintTrim", n)
    for x in (-half + 0.35, 0.0, half - 0.35):
        shapes.box((0.035, 0.95, 0.035), (x, 1.42, -1.5), "PaintTrim", n)
        shapes.box((0.05, 0.3, 0.05), (x, 0.8, -1.4), "Frame", n)
    shapes.beam((-0.4, 0.95, -1.52), (-0.55, 0.35, -1.62), 0.04, "Frame", n)


def rollers(prefab, body):
    """The packer rollers that firm the seed rows: each a drum with a ring per row, turning as
    the drill rolls (the turning wheels of the machine), with arms up to the frame."""
    wheels_node = scene.node("Wheels")
    for name in ("WheelL", "WheelR"):
        at = towed.place(prefab, "Wheels/" + name)
        entry = towed.find(prefab, "Wheels/" + name)
        radius = entry["children"][0]["components"][0]["mesh"]["size"][0] / 2.0
        width = entry["children"][0]["components"][0]["mesh"]["size"][1]
        w = scene.node(name, at, wheels_node, yaw=180.0 if at[0] < 0 else 0.0)
        shapes.cylinder(radius * 0.62, width, (0.0, 0.0, 0.0), "Frame", w, axis="x", segments=12)
        rings = max(2, int(width / 0.15))
        for i in range(rings):
            rx = -width / 2.0 + width * (i + 0.5) / rings
            shapes.cylinder(radius, 0.045, (rx, 0.0, 0.0), "WheelPaint", w, axis="x", segments=12)
    # The arms carry the rollers from the frame; they are the frame's, not the rollers'.
    for name in ("WheelL", "WheelR"):
        x, y, z = towed.place(prefab, "Wheels/" + name)
        width = towed.find(prefab, "Wheels/" + name)["children"][0]["components"][0]["mesh"]["size"][1]
        for ex in (x - width / 2.0 - 0.04, x + width / 2.0 + 0.04):
            shapes.beam((ex, y, z), (ex, FRAME_Y, -1.2), 0.05, "Paint", body)
            shapes.cylinder(0.05, 0.06, (ex, y, z), "Frame", body, axis="x", segments=8)


def main():
    out_dir, names = towed.out_dir_and_names("seeder")
    for name in names:
        build(name, out_dir)


main()
