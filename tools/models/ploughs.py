"""The ploughs, written as content/Models/<name>.glb.

  blender -b --python tools/models/ploughs.py -- content/Models [plug0 ...]

A mounted plough: a headstock that meets the tractor's links, a frame beam running back
on the diagonal and, under it, one body per furrow (a curved leg, a pointed share, a landside
and a twisted mouldboard that turns the soil over). The bodies, the work point,
the lamp board and the plate stand where the game's table puts them (tools/gen_implements.py);
the dearer ploughs add disc coulters, skimmers and a depth wheel.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from lib import materials, scene, shapes, towed, wheels  # noqa: E402

# Paint comes from the game's table; the rest is the plough's kit.
KIT = {
    "plug0": dict(trim=(0.12, 0.12, 0.12), coulters=False, skimmers=False, depth_wheel=False, beam=0.15),
    "plug1": dict(trim=(0.9, 0.9, 0.88), coulters=True, skimmers=False, depth_wheel=True, beam=0.17),
    "plug2": dict(trim=(0.95, 0.78, 0.1), coulters=True, skimmers=True, depth_wheel=True, beam=0.19),
}
BUDGET = 6000
BEAM_Y = 0.7


def build(name, out_dir):
    m, prefab = towed.layout(name)
    kit = KIT[name]
    scene.new_scene()
    materials.set_colour("Paint", m["colour"])
    materials.set_colour("PaintTrim", kit["trim"])
    materials.set_colour("WheelPaint", m["colour"])
    legs = [tuple(towed.find(prefab, "Body/Leg%d" % i)["transform"]["position"]) for i in range(m["bodies"])]
    towed.headstock()
    body = scene.node("Body")
    frame(body, legs, kit)
    for i, (x, _y, z) in enumerate(legs):
        plough_body(body, x, z)
        if kit["skimmers"]:
            plough_body(body, x + 0.02, z + 0.55, scale=0.42, leg_top=BEAM_Y)
        if kit["coulters"]:
            coulter(body, x + 0.05, z + (0.95 if kit["skimmers"] else 0.6))
    if kit["depth_wheel"]:
        depth_wheel(body, legs[-1])
    towed.eye(prefab)
    scene.node("Work", towed.place(prefab, "Work"))
    towed.stand(prefab, 0.4)
    sign = towed.sign(prefab)
    sx, _sy, sz = towed.place(prefab, "Sign")
    shapes.beam((0.0, 0.0, 0.0), (beam_x(legs, sz) - sx, BEAM_Y - towed.place(prefab, "Sign")[1], 0.0), 0.05, "Frame", sign)
    towed.lamp_board(prefab)
    lamp_stay(body, prefab, legs[-1])
    towed.report_and_export(name, out_dir, BUDGET)


def beam_x(legs, z):
    """Where the frame beam crosses a line across the machine at z."""
    (x0, _a, z0), (x1, _b, z1) = legs[0], legs[-1]
    if abs(z1 - z0) < 1e-6:
        return x0
    t = min(1.0, max(0.0, (z - z0) / (z1 - z0)))
    return x0 + (x1 - x0) * t


def frame(n, legs, kit):
    """The main beam on the diagonal, the cross beam to the headstock and their braces."""
    (x0, _a, z0), (x1, _b, z1) = legs[0], legs[-1]
    t = kit["beam"]
    dx, dz = x1 - x0, z1 - z0
    length = (dx * dx + dz * dz) ** 0.5
    ux, uz = dx / length, dz / length
    front = (x0 - ux * 0.45, BEAM_Y, z0 - uz * 0.45)
    back = (x1 + ux * 0.4, BEAM_Y, z1 + uz * 0.4)
    shapes.beam(front, back, t, "Paint", n)
    shapes.box((t + 0.02, t + 0.02, 0.02), back, "Black", n)
    # The headstock's cross beam and the pull from it to the main beam.
    shapes.beam((-0.45, BEAM_Y, -0.05), (max(0.45, front[0] + 0.1), BEAM_Y, -0.05), t * 0.9, "Paint", n)
    shapes.beam((0.0, BEAM_Y, -0.05), front, t * 0.85, "Paint", n)
    shapes.beam((0.0, 1.0, 0.0), (front[0], BEAM_Y + t / 2.0, front[2]), 0.06, "Paint", n)
    brace_z = z0 + (z1 - z0) * 0.5
    shapes.beam((-0.4, BEAM_Y, -0.05), (beam_x(legs, brace_z), BEAM_Y, brace_z), 0.07, "Paint", n)


def plough_body(n, x, z, scale=1.0, leg_top=BEAM_Y):
    """One body at (x, z): leg, share, landside and mouldboard; `scale` makes a skimmer.
    The bodies step to the right going back, so each turns its slice over to the left, into
    the furrow the body ahead has just opened."""
    s = scale
    bottom = 0.03
    h = -1.0  # the side the soil is thrown to
    # The leg curves down from the beam and forward to the frog.
    knee = (x, 0.32 * s + 0.05, z + 0.1 * s)
    shapes.beam((x, leg_top + 0.02, z - 0.02), knee, 0.07 * max(s, 0.6), "Paint", n, depth=0.13 * s)
    shapes.beam(knee, (x + h * 0.02, bottom + 0.12 * s, z + 0.02), 0.07 * max(s, 0.6), "Paint", n, depth=0.12 * s)
    # Share: a pointed blade, its point forward on the land side.
    corners = [
        (x - h * 0.06 * s, bottom, z + 0.4 * s), (x + h * 0.32 * s, bottom, z - 0.08 * s),
        (x + h * 0.3 * s, bottom + 0.05 * s, z - 0.1 * s), (x - h * 0.05 * s, bottom + 0.07 * s, z + 0.36 * s),
        (x - h * 0.06 * s, bottom, z - 0.08 * s), (x + h * 0.02 * s, bottom, z - 0.1 * s),
        (x + h * 0.02 * s, bottom + 0.06 * s, z - 0.1 * s), (x - h * 0.06 * s, bottom + 0.06 * s, z - 0.08 * s)]
    shapes.hexahedron(corners, "Worn", n)
    if s >= 1.0:
        shapes.box((0.025, 0.11, 0.7), (x - h * 0.07, bottom + 0.06, z - 0.3), "Frame", n)  # landside
    mouldboard(n, x, z, s, bottom, h)


def mouldboard(n, x, z, s, bottom, h):
    """The twisted board over the share: low and narrow in front, rising and flaring out to
    the throwing side towards its rear edge, where the furrow slice turns over."""
    cols, rows = 5, 4
    grid = []
    for j in range(rows + 1):
        v = j / rows
        row = []
        for i in range(cols + 1):
            u = i / cols
            flare = (0.06 + 0.42 * u ** 1.6) * (0.3 + 0.7 * v) + 0.1 * v * v * u
            row.append((x + h * (flare - 0.04) * s, bottom + 0.06 * s + 0.44 * v * s, z + (0.3 - 0.82 * u - 0.12 * v) * s))
        grid.append(row)
    if h < 0:
        grid = [list(reversed(row)) for row in grid]  # keep the faces turned outwards
    shapes.surface(grid, "Worn", n, thickness=0.014)


def coulter(n, x, z):
    """A disc coulter ahead of the body: it cuts the furrow's wall."""
    shapes.cylinder(0.22, 0.012, (x, 0.24, z), "Worn", n, axis="x", segments=16)
    shapes.cylinder(0.05, 0.07, (x, 0.24, z), "Frame", n, axis="x", segments=8)
    shapes.beam((x + 0.05, BEAM_Y, z - 0.3), (x + 0.05, 0.26, z), 0.05, "Paint", n, depth=0.07)


def depth_wheel(n, last):
    """A wheel beside the last body on the unploughed side: it holds the working depth."""
    x, _y, z = last
    cx, cz = x + 0.55, z - 0.35
    w = scene.node("DepthWheel", (cx, 0.3, cz), n)
    wheels.tyre(0.3, 0.16, 0.17, w, side=1, pattern="plain", segments=18, tread_depth=0.03)
    wheels.rim(0.17, 0.15, w, side=1, segments=10)
    shapes.beam((cx - 0.1, 0.3, cz), (x + 0.05, BEAM_Y, z - 0.1), 0.07, "Paint", n)
    shapes.beam((cx - 0.1, 0.3, cz), (cx - 0.1, BEAM_Y + 0.2, cz + 0.3), 0.05, "Paint", n)
    shapes.cylinder(0.03, 0.3, (cx - 0.1, BEAM_Y + 0.25, cz + 0.3), "Steel", n, segments=8)


def lamp_stay(n, prefab, last):
    """The bar from the beam's rear end out to the lamp board."""
    bx, _y, _z = towed.place(prefab, "Lamps")
    spot = towed.place(prefab, "Lamps/BrakeL")
    x, _l, z = last
    shapes.beam((x, BEAM_Y, z - 0.35), (bx, BEAM_Y, spot[2] + 0.08), 0.07, "Frame", n)
    shapes.beam((bx, BEAM_Y, spot[2] + 0.08), (bx, spot[1] - 0.2, spot[2] + 0.08), 0.06, "Frame", n)


def main():
    out_dir, names = towed.out_dir_and_names("plough")
    for name in names:
        build(name, out_dir)


main()
