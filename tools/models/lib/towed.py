"""What every towed machine has: the hitch eye, the parking stand, the plate shown while
parked, the rear lamp board and the turning wheels, as the nodes the game reaches by name.

A towed machine's layout (where its hitch eye, work point, lamps and plate are; its width,
length and wheels) is the game's own description of it, the table of tools/gen_implements.py,
so the model and the machine's colliders, joint and work point cannot drift apart: a family
script reads a machine's row and the places of its objects from there and draws round them.
"""
import math
import os
import sys

import bpy

from . import lamps, scene, shapes, wheels

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
import gen_implements  # noqa: E402

# The lamps of the board: glass, size (width, height).
_LAMP_LOOKS = {"Brake": ("LampRed", (0.13, 0.08)), "Tail": ("LampRed", (0.13, 0.07)),
               "Blinker": ("LampAmber", (0.12, 0.08)), "Reverse": ("LampWhite", (0.1, 0.07))}


def layout(name):
    """A machine's row of the game's table and its simple-shape prefab (the places of its
    objects)."""
    for m in gen_implements.MACHINES:
        if m["name"] == name:
            return m, m["make"](m)
    raise SystemExit("no towed machine '%s' in tools/gen_implements.py" % name)


def names(family):
    """The machines whose prefab a family's function makes (gen_implements.plough...)."""
    return [m["name"] for m in gen_implements.MACHINES if m["make"].__name__ == family]


def find(prefab, path):
    o = prefab
    for part in path.split("/"):
        o = next((c for c in o.get("children", []) if c["name"] == part), None)
        if o is None:
            raise SystemExit("%s has no object '%s'" % (prefab["name"], path))
    return o


def place(prefab, path):
    """Where an object of the prefab sits in the machine's frame (its parents unturned)."""
    o, x = prefab, [0.0, 0.0, 0.0]
    for part in path.split("/"):
        o = next(c for c in o["children"] if c["name"] == part)
        p = o.get("transform", {}).get("position", [0, 0, 0])
        x = [a + b for a, b in zip(x, p)]
    return tuple(x)


def eye(prefab, ring=0.09, parent=None):
    """The Hitch node: a drawbar eye, a ring round a vertical pin hole, on a short tongue
    running back (+z is the front)."""
    n = scene.node("Hitch", place(prefab, "Hitch"), parent)
    profile = [(-0.025, ring * 0.45), (0.025, ring * 0.45), (0.025, ring), (-0.025, ring)]
    shapes.lathe(profile, (0.0, 0.0, 0.0), "Steel", n, axis="y", segments=12)
    shapes.box((0.07, 0.05, 0.18), (0.0, 0.0, -ring - 0.07), "Steel", n)
    return n


def headstock():
    """The Headstock node of a mounted tool: the A-frame the tractor's links hold, lower link
    pins either side of the hitch eye, the top link bracket at its peak."""
    n = scene.node("Headstock")
    for side in (-1.0, 1.0):
        shapes.beam((side * 0.42, 0.36, 0.08), (side * 0.06, 1.02, 0.02), 0.09, "Paint", n)
        shapes.cylinder(0.03, 0.2, (side * 0.52, 0.36, 0.12), "Steel", n, axis="x", segments=8)
        shapes.box((0.04, 0.16, 0.16), (side * 0.42, 0.36, 0.1), "Paint", n)
        shapes.box((0.025, 0.16, 0.14), (side * 0.05, 1.05, 0.06), "Paint", n)
    shapes.box((0.96, 0.1, 0.1), (0.0, 0.4, 0.04), "Paint", n, bevel=0.01, segments=1)
    shapes.cylinder(0.022, 0.16, (0.0, 1.07, 0.1), "Steel", n, axis="x", segments=8)
    # The drawbar clevis round the hitch eye.
    shapes.box((0.22, 0.03, 0.16), (0.0, 0.4, 0.26), "Frame", n)
    shapes.box((0.22, 0.03, 0.16), (0.0, 0.3, 0.26), "Frame", n)
    return n


def lamp_board(prefab, mount_y=None, plate="Paint"):
    """The Lamps node with its board across the rear and the eight glasses (brake, tail,
    blinker and reversing, left and right), facing back; a stay down to mount_y."""
    lamps_at = place(prefab, "Lamps")
    n = scene.node("Lamps", lamps_at)
    spots = {c["name"]: c["transform"]["position"] for c in find(prefab, "Lamps")["children"] if c["name"][:-1] in _LAMP_LOOKS}
    left, right = spots["BrakeL"], spots["BrakeR"]
    y, z = left[1], left[2]
    half = right[0] + 0.22
    shapes.box((2 * half, 0.4, 0.04), (0.0, y, z + 0.04), plate, n, bevel=0.01, segments=1)
    for side in (-1.0, 1.0):
        # Red and white warning stripes at the board's ends, leaning as the law wants them.
        for k in range(3):
            shapes.box((0.05, 0.32, 0.01), (side * (half - 0.06 - k * 0.07), y, z + 0.015), "WarnRed" if k % 2 == 0 else
                       "WarnWhite", n, roll=side * 35.0)
    if mount_y is not None:
        shapes.beam((0.0, y - 0.2, z + 0.06), (0.0, mount_y, z + 0.3), 0.06, "Frame", n)
    for name, pos in sorted(spots.items()):
        glass, size = _LAMP_LOOKS[name[:-1]]
        lamps.lamp(name, (pos[0], pos[1], pos[2] - 0.01), size, glass, n, facing="back", depth=0.04)
    return n


def sign(prefab, parent_y=None):
    """The Sign node: a plate on a post, shown while the machine is parked; the post runs
    down to parent_y (the frame it stands on)."""
    at = place(prefab, "Sign")
    n = scene.node("Sign", at)
    low = 0.0 if parent_y is None else parent_y - at[1]
    shapes.beam((0.0, low, 0.0), (0.0, 0.9, 0.0), 0.05, "Frame", n)
    shapes.box((0.74, 0.44, 0.03), (0.0, 1.05, 0.0), "Black", n, bevel=0.01, segments=1)
    shapes.box((0.68, 0.38, 0.03), (0.0, 1.05, 0.008), "Sign", n)
    shapes.box((0.68, 0.38, 0.03), (0.0, 1.05, -0.008), "Sign", n)
    return n


def stand(prefab, top, leg=0.07):
    """The Foot node: a parking stand from the frame at height `top` down to a pad."""
    n = scene.node("Foot", place(prefab, "Foot"))
    shapes.box((leg, top, leg), (0.0, top / 2.0 + 0.03, 0.0), "Frame", n)
    shapes.box((0.26, 0.03, 0.26), (0.0, 0.015, 0.0), "Frame", n, bevel=0.005, segments=1)
    shapes.cylinder(0.012, 0.12, (0.0, top * 0.7, 0.0), "Steel", n, axis="x", segments=6)
    return n


def wheel(name, at, radius, width, parent, rim=None, pattern="road", lugs=16, segments=20):
    """A turning wheel of a towed machine: a node at its centre, the left ones (x < 0) turned
    round about y, so the same turn about their own x rolls both sides forward."""
    left = at[0] < 0.0
    n = scene.node(name, at, parent, yaw=180.0 if left else 0.0)
    rim_radius = rim if rim is not None else radius * 0.6
    wheels.tyre(radius, width, rim_radius, n, side=1, lugs=lugs, pattern=pattern, segments=segments,
                tread_depth=min(0.05, radius * 0.1))
    wheels.rim(rim_radius, width * 0.92, n, side=1, segments=12)
    return n


def report_and_export(name, out_dir, budget):
    scene.finish()
    print(name)
    roots = sorted(o.name for o in bpy.data.objects if o.parent is None)
    scene.report({"machine": (budget, roots)})
    scene.export(os.path.join(out_dir, name + ".glb"))


def arc(cx, cy, radius, start, end, steps):
    return [(cx + radius * math.cos(math.radians(a)), cy + radius * math.sin(math.radians(a)))
            for a in (start + (end - start) * i / steps for i in range(steps + 1))]


def out_dir_and_names(family):
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    out = argv[0] if argv else os.path.join(os.path.dirname(__file__), "..", "..", "..", "content", "Models")
    return out, argv[1:] or names(family)
