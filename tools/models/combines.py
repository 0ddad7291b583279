"""The combine harvesters, built from the helper library and written as content/Models/<name>.glb.

  blender -b --python tools/models/combines.py -- content/Models [name...]

A combine drives on big front wheels and steers with small rear ones. The cab sits high at
the front over the feeder house, whose front plate is the header mount (the Hitch node,
where a header hitches); the grain tank is behind the cab, the engine behind the tank, and
the unloading pipe (the UnloadPipe node, turned about its pivot to swing out to the left)
lies folded back along the tank's left side, its Spout anchor at the mouth. The node tree
is a tractor's (see README.md) plus UnloadPipe and UnloadPipe/Spout under Chassis.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from lib import cab, interior, lamps, machine, materials, parts, scene, shapes, wheels  # noqa: E402

# Lengths in metres for a combine of scale 1 (combina0); a bigger one is scaled up, its
# cockpit keeping a person's size. base/track and the tyres are the game's physics wheels.
BASE = dict(
    base=3.6, track=2.6,
    front=dict(radius=0.85, width=0.6, rim=0.5, lugs=16),
    rear=dict(radius=0.55, width=0.4, rim=0.3, lugs=12),
    cab=dict(x=0.8, floor=2.75, sill=3.0, roof=4.2, front=2.85, rear=1.35, door=2.05),
    eye=(0.0, 3.77, 2.0), eye_pitch=18.0,
    tank=dict(front=1.2, rear=-1.9, bottom=2.75, top=4.1, low_half=1.1, top_half=1.45, extension=0.0),
    # The unloading pipe's pivot and length: it lies along -z, folded back.
    pipe=dict(pivot=(-1.52, 3.75, 1.0), length=4.5),
    roof=(0.12, 0.14), beacons=1, stripe=True,
)


def combine(scale=1.0, **changes):
    row = dict(BASE, scale=scale)
    for key, value in changes.items():
        row[key] = dict(BASE[key], **value) if isinstance(value, dict) else value
    return row


COMBINES = {
    "combina0": combine(paint=(0.20, 0.55, 0.20), wheel_paint=(0.95, 0.78, 0.10), trim=(0.95, 0.78, 0.10)),
    # The big one: cream with a red stripe, a raised tank with extensions and two beacons.
    "combina1": combine(1.12, paint=(0.85, 0.80, 0.70), wheel_paint=(0.62, 0.12, 0.10), trim=(0.62, 0.12, 0.10),
                        tank=dict(extension=0.3), roof=(0.16, 0.16), beacons=2, front=dict(lugs=18)),
}

def build(name, t, out_dir):
    chassis, exterior = machine.begin(t)
    s = t["scale"]
    lift = (0.0, t["cab"]["floor"] * (s - 1.0), t["eye"][2] * (s - 1.0))
    inside = scene.node("Interior", lift)
    hull(chassis, t)
    feeder(chassis, t)
    tank(chassis, t)
    engine(chassis, exterior, t)
    unload_pipe(chassis, t)
    cab_body(chassis, exterior, t)
    lighting(chassis, t)
    seen_through_glass(exterior, t, lift)
    wheel_set(t)
    # The header mount: 5 cm ahead of the feeder's face, whatever the scale.
    scene.node("Hitch", (0.0, 1.0, 4.0 + 0.05 / s), chassis)
    scene.scale_up(s, keep=(inside,))
    cockpit(inside, t, lift)
    machine.end(name, t, lift, out_dir)


def wheel_set(t):
    half = t["track"] / 2.0
    for axle, z, tyre, segments in (("F", t["base"] / 2.0, t["front"], 28), ("R", -t["base"] / 2.0, t["rear"], 20)):
        for side, letter in ((-1, "L"), (1, "R")):
            wheels.wheel("Wheel" + axle + letter, (side * half, tyre["radius"], z), tyre["radius"], tyre["width"],
                         tyre["rim"], side=side, lugs=tyre["lugs"], segments=segments, dish=0.5)


def hull(n, t):
    """The threshing body: narrow between the front wheels, wide above them, with the
    axles, the rear axle's steering beam, the straw spreader and side panels."""
    f, r = t["front"], t["rear"]
    zf, zr = t["base"] / 2.0, -t["base"] / 2.0
    half = t["track"] / 2.0
    shapes.prism([(-3.3, 0.75), (2.2, 0.75), (2.6, 1.3), (2.6, 2.75), (-3.65, 2.75), (-3.65, 1.4)], 1.9, (0.0, 0.0, 0.0),
                 "Paint", n, axis="x", bevel=0.04, segments=1)
    shapes.prism([(-3.75, 2.05), (2.65, 2.05), (2.65, 2.75), (-3.75, 2.75)], 2.9, (0.0, 0.0, 0.0), "Paint", n,
                 axis="x", bevel=0.06, segments=2)
    if t["stripe"]:
        for side in (-1.0, 1.0):
            shapes.box((0.01, 0.12, 6.0), (side * 1.456, 2.5, -0.55), "PaintTrim", n)
    # Side panels of the sieves, a shade darker than the paint, and their hinges.
    for side in (-1.0, 1.0):
        shapes.box((0.02, 0.8, 2.6), (side * 0.955, 1.55, -1.9), "Black", n)
        for z in (-3.0, -0.8):
            shapes.box((0.03, 0.1, 0.06), (side * 0.97, 1.9, z), "Steel", n)
    # Drive axle under the front of the body; the steered axle at the back on a pivot.
    shapes.beam((-half + 0.25, f["radius"], zf), (half - 0.25, f["radius"], zf), 0.3, "Frame", n)
    for side in (-1.0, 1.0):
        shapes.cylinder(0.28, 0.3, (side * (half - 0.35), f["radius"], zf), "Frame", n, axis="x", segments=16)
    shapes.beam((-half + 0.15, r["radius"] + 0.1, zr), (half - 0.15, r["radius"] + 0.1, zr), 0.18, "Frame", n)
    shapes.box((0.4, 0.5, 0.4), (0.0, r["radius"] + 0.35, zr), "Frame", n, bevel=0.03, segments=1)
    # Straw spreader under a hood at the tail.
    shapes.box((1.7, 0.5, 0.5), (0.0, 1.3, -3.8), "Frame", n, bevel=0.03, segments=1)
    shapes.prism([(-3.65, 1.55), (-4.15, 1.45), (-4.1, 1.65), (-3.65, 2.05)], 1.8, (0.0, 0.0, 0.0), "Paint", n, axis="x",
                 bevel=0.02, segments=1)
    for side in (-1.0, 1.0):
        shapes.cylinder(0.22, 0.06, (side * 0.42, 1.08, -3.85), "Steel", n, segments=12)


def feeder(n, t):
    """The feeder house, sloping from the body down to the header mount, with its face
    plate and the two lift rams."""
    shapes.hexahedron([(-0.6, 0.9, 2.5), (0.6, 0.9, 2.5), (0.6, 2.05, 2.5), (-0.6, 2.05, 2.5),
                       (-0.65, 0.55, 3.9), (0.65, 0.55, 3.9), (0.65, 1.45, 3.9), (-0.65, 1.45, 3.9)], "Paint", n,
                      open_first_end=True)
    shapes.box((1.5, 1.0, 0.08), (0.0, 1.0, 3.94), "Steel", n, bevel=0.01, segments=1)
    for side in (-1.0, 1.0):
        shapes.beam((side * 0.75, 1.05, 2.5), (side * 0.72, 1.0, 3.5), 0.09, "Frame", n)
        shapes.beam((side * 0.72, 1.02, 3.5), (side * 0.72, 1.0, 3.8), 0.05, "Chrome", n)
        # The header's catches on top of the face plate.
        shapes.box((0.12, 0.1, 0.12), (side * 0.6, 1.52, 3.92), "Frame", n)


def tank(n, t):
    """The grain tank: wider at the top than at the bottom, with a lid frame; the big
    combine's tank has extensions that raise it."""
    k = t["tank"]
    top = k["top"] + k["extension"]
    lo, hi = k["low_half"], k["top_half"]
    shapes.prism([(-lo, k["bottom"]), (lo, k["bottom"]), (hi, k["top"]), (hi, top), (-hi, top), (-hi, k["top"])],
                 k["front"] - k["rear"], (0.0, 0.0, (k["front"] + k["rear"]) / 2.0), "Paint", n, axis="z", bevel=0.03,
                 segments=1)
    shapes.box((2 * hi - 0.16, 0.02, k["front"] - k["rear"] - 0.16), (0.0, top + 0.005, (k["front"] + k["rear"]) / 2.0),
               "Grille", n)
    for side in (-1.0, 1.0):
        shapes.beam((side * hi, top + 0.03, k["front"]), (side * hi, top + 0.03, k["rear"]), 0.06, "Frame", n)
    shapes.beam((-hi, top + 0.03, k["front"]), (hi, top + 0.03, k["front"]), 0.06, "Frame", n)
    shapes.beam((-hi, top + 0.03, k["rear"]), (hi, top + 0.03, k["rear"]), 0.06, "Frame", n)
    if k["extension"] > 0:
        for side in (-1.0, 1.0):
            shapes.box((0.012, k["extension"] - 0.04, k["front"] - k["rear"] - 0.1),
                       (side * (hi + 0.006), k["top"] + k["extension"] / 2.0, (k["front"] + k["rear"]) / 2.0), "PaintTrim", n)
    # A window in the tank's front wall, for a look at the grain from the cab.
    shapes.box((0.5, 0.3, 0.01), (0.0, 3.6, k["front"] + 0.005), "Glass", n)


def engine(n, outside, t):
    """The engine deck behind the tank, its radiator screen and grilles; the exhaust stack
    is an outside part."""
    shapes.box((2.4, 0.7, 1.75), (0.0, 3.1, -2.75), "Paint", n, bevel=0.05, segments=2)
    shapes.cylinder(0.45, 0.08, (-1.22, 3.05, -2.75), "Grille", n, axis="x", segments=16)
    shapes.cylinder(0.5, 0.05, (-1.2, 3.05, -2.75), "Black", n, axis="x", segments=16)
    for i in range(5):
        shapes.box((0.01, 0.35, 0.12), (1.205, 3.05, -3.35 + i * 0.25), "Grille", n)
    # The cradle the folded unloading pipe rests in.
    px, py, _ = t["pipe"]["pivot"]
    shapes.beam((px + 0.3, 3.45, -3.2), (px, py - 0.17, -3.2), 0.06, "Frame", n)
    shapes.box((0.3, 0.04, 0.1), (px, py - 0.17, -3.2), "Frame", n)
    parts.exhaust(outside, (0.75, 3.45, -3.0), 4.35, radius=0.08)


def unload_pipe(n, t):
    """The unloading pipe: its upright leg on the body, and the UnloadPipe node at the
    elbow with the long tube and the spout; turned about y it swings out."""
    p = t["pipe"]
    px, py, pz = p["pivot"]
    shapes.cylinder(0.17, py - 2.05, (px, (py + 2.05) / 2.0, pz), "Paint", n, segments=12)
    pipe = scene.node("UnloadPipe", p["pivot"], n)
    length = p["length"]
    shapes.sphere(0.2, (0.0, 0.0, 0.0), "Paint", pipe, segments=12, rings=6)
    shapes.cylinder(0.15, length, (0.0, 0.0, -length / 2.0 + 0.05), "Paint", pipe, axis="z", segments=12)
    for i in range(3):
        shapes.cylinder(0.17, 0.05, (0.0, 0.0, -0.8 - i * 1.3), "Frame", pipe, axis="z", segments=12)
    # The spout: a short funnel pointing down at the tube's end.
    spout_z = -(length - 0.1)
    shapes.cylinder(0.16, 0.3, (0.0, -0.2, spout_z), "Frame", pipe, segments=12, radius_end=0.13)
    scene.node("Spout", (0.0, -0.35, spout_z), pipe)


def cab_body(n, outside, t):
    c = t["cab"]
    x = c["x"]
    # The cab's walls below the glass, round its floor.
    wall_h, wall_y = c["sill"] - c["floor"] + 0.04, (c["floor"] + c["sill"]) / 2.0
    length = c["front"] - c["rear"] + 0.06
    for side in (-1.0, 1.0):
        shapes.box((0.05, wall_h, length), (side * (x + 0.005), wall_y, (c["front"] + c["rear"]) / 2.0), "Paint", n)
    for z in (c["front"] + 0.005, c["rear"] - 0.005):
        shapes.box((2 * x + 0.06, wall_h, 0.05), (0.0, wall_y, z), "Paint", n)
    cab.frame(n, x, c["sill"], c["roof"], c["front"], c["rear"], c["door"])
    cab.glass(outside, x, c["sill"], c["roof"], c["front"], c["rear"], c["door"])
    cab.door("DoorL", n, x, c["sill"], c["roof"], c["front"], c["door"])
    overhang, thickness = t["roof"]
    cab.roof(n, x, c["roof"], c["front"], c["rear"], thickness=thickness, overhang=overhang)
    for side, name in ((-1.0, "MirrorL"), (1.0, "MirrorR")):
        cab.mirror(name, n, side, (side * x, c["roof"] - 0.25, c["front"] - 0.01),
                   (side * (x + 0.45), c["roof"] - 0.45, c["front"] - 0.05))
    # The platform round the cab's door, its rail, and the ladder up to it in front of
    # the left front wheel.
    shapes.box((0.55, 0.05, 1.6), (-x - 0.3, c["floor"] - 0.02, (c["front"] + c["rear"]) / 2.0), "Steel", n)
    shapes.beam((-x - 0.55, c["floor"] + 0.9, c["rear"]), (-x - 0.55, c["floor"] + 0.9, c["front"] + 0.05), 0.04,
                "Black", n)
    for z in (c["rear"], c["front"] + 0.05):
        shapes.beam((-x - 0.55, c["floor"], z), (-x - 0.55, c["floor"] + 0.9, z), 0.04, "Black", n)
    parts.steps(n, -1.15, 2.85, c["floor"] - 0.3, count=6, width=0.34)
    cab_lamp = scene.node("CabinLamp", (0.0, c["roof"] - 0.01, (c["front"] + c["rear"]) / 2.0), n)
    shapes.box((0.18, 0.02, 0.08), (0.0, 0.0, 0.0), "CabinLamp", cab_lamp, bevel=0.005, segments=1)


def lighting(n, t):
    """Headlights and work lamps along the roof's front edge, position lamps at the body's
    front corners, reversing lamps on the roof's back edge, rear clusters at the tail."""
    c = t["cab"]
    overhang, thickness = t["roof"]
    roof_front, roof_rear = c["front"] + overhang + 0.005, c["rear"] - overhang - 0.005
    roof_y = c["roof"] + thickness / 2.0
    for side, s in ((-1.0, "L"), (1.0, "R")):
        lamps.lamp("LowBeam" + s, (side * 0.3, roof_y, roof_front), (0.18, 0.08), "LampWhite", n)
        lamps.lamp("HighBeam" + s, (side * 0.62, roof_y, roof_front), (0.16, 0.08), "LampWhite", n)
        lamps.lamp("BlinkerF" + s, (side * (c["x"] + overhang - 0.06), roof_y, roof_front), (0.08, 0.06), "LampAmber", n)
        lamps.lamp("PositionF" + s, (side * 1.3, 2.5, 2.655), (0.12, 0.06), "LampWhite", n)
        lamps.lamp("Reverse" + s, (side * 0.4, roof_y, roof_rear), (0.16, 0.07), "LampWhite", n, facing="back")
        z = -3.755
        cx = side * 1.2
        lamps.lamp("Tail" + s, (cx - side * 0.14, 2.4, z), (0.1, 0.08), "LampRed", n, facing="back", depth=0.04)
        lamps.lamp("Brake" + s, (cx, 2.4, z), (0.1, 0.08), "LampRed", n, facing="back", depth=0.04)
        lamps.lamp("BlinkerR" + s, (cx + side * 0.14, 2.4, z), (0.1, 0.08), "LampAmber", n, facing="back", depth=0.04)


def seen_through_glass(outside, t, lift):
    """The beacons on the roof, and a plain seat and steering wheel where the cockpit has
    them (the cockpit itself is drawn only in the cockpit view)."""
    c = t["cab"]
    overhang, thickness = t["roof"]
    for i in range(t["beacons"]):
        bx = 0.5 if t["beacons"] == 1 else (i * 2 - 1) * 0.55
        lamps.beacon((bx, c["roof"] + thickness + 0.06, (c["front"] + c["rear"]) / 2.0 - 0.3), outside)
    s = t["scale"]
    ex, ey, ez = t["eye"]

    def at(px, py, pz):
        return (px / s, (py + lift[1]) / s, (pz + lift[2]) / s)
    shapes.box((0.46 / s, 0.5 / s, 0.1 / s), at(ex, ey - 0.45, ez - 0.3), "Seat", outside, bevel=0.03, segments=1,
               pitch=-12.0)
    shapes.box((0.48 / s, 0.1 / s, 0.44 / s), at(ex, ey - 0.72, ez - 0.05), "Seat", outside, bevel=0.03, segments=1)
    shapes.cylinder(0.19 / s, 0.03 / s, at(ex, ey - 0.38, ez + 0.5), "Black", outside, axis="z", segments=16, pitch=55.0)


def cockpit(n, t, lift):
    """The cab from the driver's seat, person-sized, on the scaled cab's floor, with the
    scaled cab's glass seen from inside."""
    c = t["cab"]
    s = t["scale"]
    ex, ey, ez = t["eye"]
    _, ly, lz = lift
    cab.glass(n, c["x"] * s, c["sill"] * s - ly, c["roof"] * s - ly, c["front"] * s - lz, c["rear"] * s - lz,
              c["door"] * s - lz, material="GlassInside")
    shapes.box((2 * c["x"] * s - 0.08, 0.02, (c["front"] - c["rear"]) * s - 0.08),
               (0.0, c["floor"] + 0.01, (c["front"] + c["rear"]) * s / 2.0 - lz), "Floor", n)
    # The panel under the windscreen, so the cab's front is not seen from behind.
    shapes.box((2 * c["x"] * s - 0.08, (c["sill"] - c["floor"]) * s + 0.02, 0.04),
               (0.0, c["floor"] + (c["sill"] - c["floor"]) * s / 2.0, c["front"] * s - lz - 0.04), "Dash", n)
    interior.driver_station(n, (ex, ey, ez), c["floor"])
    # The armrest console on the right with the drive lever, and the monitor on the
    # right front pillar.
    shapes.box((0.18, 0.16, 0.6), (0.36, ey - 0.62, ez + 0.05), "Dash", n, bevel=0.03, segments=1)
    interior.lever(n, (0.38, ey - 0.54, ez + 0.2), (0.38, ey - 0.42, ez + 0.24), knob="Needle")
    for i in range(4):
        shapes.box((0.03, 0.015, 0.03), (0.33 + (i % 2) * 0.05, ey - 0.535, ez - 0.05 - (i // 2) * 0.06), "DialMark", n)
    mx, my, mz = c["x"] * s - 0.18, ey - 0.2, c["front"] * s - lz - 0.2
    shapes.box((0.22, 0.16, 0.04), (mx, my, mz), "Dash", n, bevel=0.01, segments=1, yaw=-30.0, pitch=10.0)
    shapes.box((0.18, 0.12, 0.01), (mx - 0.01, my, mz - 0.02), "DialFace", n, yaw=-30.0, pitch=10.0)
    shapes.beam((mx, my - 0.08, mz), (c["x"] * s - 0.04, my - 0.2, mz + 0.1), 0.025, "Black", n)


def main():
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    out_dir = argv[0] if argv else os.path.join(os.path.dirname(__file__), "..", "..", "content", "Models")
    names = argv[1:] or sorted(COMBINES)
    for name in names:
        build(name, COMBINES[name], out_dir)


main()
