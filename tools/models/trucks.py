"""The trucks, built from the helper library and written as content/Models/<name>.glb.

  blender -b --python tools/models/trucks.py -- content/Models [name...]

A cab-over farm truck: the cab stands over the steered front axle, the driver on the
left; behind it a dropside bed on the frame rails, the driven rear axle under the bed and
the hitch for a truck trailer at the tail. The node tree is a tractor's (see README.md).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from lib import cab, interior, lamps, machine, materials, parts, scene, shapes, wheels  # noqa: E402

# Lengths in metres for a truck of scale 1 (truck0); truck1 is scaled up, its cockpit
# keeping a person's size. base/track and the tyres are the game's physics wheels; the
# tail is where the trailer hitch is.
BASE = dict(
    base=4.2, track=2.0, tail=-4.1,
    front=dict(radius=0.52, width=0.35, rim=0.3),
    rear=dict(radius=0.52, width=0.45, rim=0.3),
    cab=dict(x=1.17, floor=1.45, sill=1.95, roof=2.85, front=3.7, rear=2.05, door=2.85, bottom=1.0),
    eye=(-0.55, 2.45, 2.8), eye_pitch=8.0,
    bed=dict(front=1.8, rear=-3.85, floor=1.25, sides=0.7, half=1.22),
    sleeper=False, visor=False, roof_lamps=0,
)


def truck(scale=1.0, **changes):
    row = dict(BASE, scale=scale)
    for key, value in changes.items():
        row[key] = dict(BASE[key], **value) if isinstance(value, dict) else value
    return row


TRUCKS = {
    "truck0": truck(paint=(0.80, 0.80, 0.82), wheel_paint=(0.6, 0.6, 0.62), trim=(0.30, 0.32, 0.36)),
    # The dearer one: dark red, a high sleeper roof, a sun visor, roof lamps and tall sides.
    "truck1": truck(1.10, paint=(0.55, 0.08, 0.12), wheel_paint=(0.75, 0.75, 0.78), trim=(0.78, 0.78, 0.8),
                    sleeper=True, visor=True, roof_lamps=4, bed=dict(sides=0.95)),
}

def build(name, t, out_dir):
    chassis, exterior = machine.begin(t)
    s = t["scale"]
    lift = (t["eye"][0] * (s - 1.0), t["cab"]["floor"] * (s - 1.0), t["eye"][2] * (s - 1.0))
    inside = scene.node("Interior", lift)
    frame(chassis, t)
    cab_body(chassis, exterior, t)
    bed(chassis, t)
    lighting(chassis, t)
    seen_through_glass(exterior, t, lift)
    wheel_set(t)
    # The trailer hitch: 30 cm behind the tail, whatever the scale.
    scene.node("Hitch", (0.0, 0.75, t["tail"] + 0.1 - 0.3 / s), chassis)
    scene.scale_up(s, keep=(inside,))
    cockpit(inside, t, lift)
    machine.end(name, t, lift, out_dir)


def wheel_set(t):
    half = t["track"] / 2.0
    for axle, z, tyre in (("F", t["base"] / 2.0, t["front"]), ("R", -t["base"] / 2.0, t["rear"])):
        for side, letter in ((-1, "L"), (1, "R")):
            wheels.wheel("Wheel" + axle + letter, (side * half, tyre["radius"], z), tyre["radius"], tyre["width"],
                         tyre["rim"], side=side, pattern="road", segments=24, dish=0.6)


def frame(n, t):
    """Frame rails, the axles, the engine under the cab, tanks and the rear under-run bar."""
    half = t["track"] / 2.0
    zf, zr = t["base"] / 2.0, -t["base"] / 2.0
    r = t["front"]["radius"]
    for side in (-1.0, 1.0):
        shapes.box((0.12, 0.28, t["cab"]["front"] - t["tail"] - 0.2), (side * 0.45, 0.9, (t["cab"]["front"] + t["tail"]) / 2.0 - 0.1),
                   "Frame", n)
    shapes.beam((-half + 0.2, r, zf), (half - 0.2, r, zf), 0.14, "Frame", n)
    shapes.beam((-half + 0.25, r, zr), (half - 0.25, r, zr), 0.2, "Frame", n)
    shapes.box((0.45, 0.4, 0.5), (0.0, r + 0.05, zr), "Frame", n, bevel=0.04, segments=1)
    shapes.box((0.8, 0.55, 1.4), (0.0, 1.05, 2.6), "Frame", n, bevel=0.04, segments=1)
    for side in (-1.0, 1.0):
        shapes.cylinder(0.14, 0.2, (side * (half - 0.3), r, zr), "Frame", n, axis="x", segments=12)
        # Mud flaps behind the rear wheels.
        shapes.box((0.5, 0.5, 0.02), (side * half, 0.55, zr - 0.65), "Black", n)
    shapes.box((0.65, 0.5, 0.5), (0.85, 0.85, 0.6), "Steel", n, bevel=0.08, segments=2)  # fuel tank, right
    shapes.cylinder(0.16, 0.8, (-0.75, 0.85, 0.6), "Steel", n, axis="z", segments=12)   # air tanks, left
    shapes.cylinder(0.16, 0.8, (-0.75, 0.85, -0.6), "Steel", n, axis="z", segments=12)
    shapes.box((2.2, 0.12, 0.1), (0.0, 0.6, t["tail"] + 0.05), "Black", n)
    for side in (-1.0, 1.0):
        shapes.beam((side * 0.45, 0.8, t["tail"] + 0.05), (side * 0.45, 0.6, t["tail"] + 0.05), 0.08, "Black", n)
    shapes.box((0.3, 0.2, 0.35), (0.0, 0.75, t["tail"] + 0.1), "Frame", n, bevel=0.02, segments=1)


def cab_body(n, outside, t):
    """The cab: walls below the glass with the grille and the bumper, the glass house,
    door, roof, mirrors, steps and the front mudguards."""
    c = t["cab"]
    x = c["x"]
    wall_h, wall_y = c["sill"] - c["bottom"], (c["sill"] + c["bottom"]) / 2.0
    for side in (-1.0, 1.0):
        shapes.box((0.05, wall_h, c["front"] - c["rear"]), (side * (x + 0.005), wall_y, (c["front"] + c["rear"]) / 2.0),
                   "Paint", n)
    shapes.box((2 * x + 0.06, wall_h, 0.06), (0.0, wall_y, c["front"] + 0.01), "Paint", n, bevel=0.02, segments=1)
    shapes.box((2 * x + 0.06, c["roof"] - c["bottom"], 0.06), (0.0, (c["roof"] + c["bottom"]) / 2.0, c["rear"] - 0.01),
               "Paint", n)
    shapes.box((2 * x, 0.05, c["front"] - c["rear"]), (0.0, c["floor"] - 0.03, (c["front"] + c["rear"]) / 2.0), "Paint", n)
    parts.grille(n, (0.0, 1.55, c["front"] + 0.045), 1.5, 0.5, bars=5)
    shapes.box((2 * x + 0.1, 0.3, 0.2), (0.0, 0.85, c["front"] + 0.05), "Black", n, bevel=0.03, segments=1)
    cab.frame(n, x, c["sill"], c["roof"], c["front"], c["rear"], c["door"], paint="Paint", post=0.08)
    # Behind the doors the cab is closed: body panels up to the roof, like its rear wall.
    for side in (-1.0, 1.0):
        shapes.box((0.05, c["roof"] - c["sill"], c["door"] - c["rear"]),
                   (side * (x + 0.005), (c["sill"] + c["roof"]) / 2.0, (c["door"] + c["rear"]) / 2.0), "Paint", n)
    windows(outside, x, c["sill"], c["roof"], c["front"], c["door"])
    cab.door("DoorL", n, x, c["sill"], c["roof"], c["front"], c["door"], paint="Paint")
    cab.roof(n, x, c["roof"], c["front"], c["rear"], thickness=0.1, overhang=0.04)
    if t["sleeper"]:
        shapes.prism([(c["rear"] - 0.02, c["roof"] + 0.1), (c["front"] - 0.25, c["roof"] + 0.1),
                      (c["front"] - 0.55, c["roof"] + 0.75), (c["rear"] - 0.02, c["roof"] + 0.8)], 2 * x + 0.02,
                     (0.0, 0.0, 0.0), "Paint", n, axis="x", bevel=0.05, segments=2)
    if t["visor"]:
        shapes.box((2 * x, 0.04, 0.3), (0.0, c["roof"] + 0.02, c["front"] + 0.12), "Black", n, pitch=-8.0)
    for i in range(t["roof_lamps"]):
        lx = (i - (t["roof_lamps"] - 1) / 2.0) * 0.35
        shapes.box((0.2, 0.12, 0.08), (lx, c["roof"] + 0.13, c["front"] + 0.05), "Black", n, bevel=0.01, segments=1)
        shapes.box((0.17, 0.09, 0.01), (lx, c["roof"] + 0.13, c["front"] + 0.095), "Chrome", n)
    for side, name in ((-1.0, "MirrorL"), (1.0, "MirrorR")):
        mirror_post(n, name, side, x, c)
    for side in (-1.0, 1.0):
        parts.steps(n, side * (x + 0.02), 3.15, c["bottom"] - 0.05, count=2, width=0.4, side=side)
        shapes.arch((t["base"] / 2.0, t["front"]["radius"]), t["front"]["radius"] + 0.08, t["front"]["radius"] + 0.12,
                    0.0, 180.0, t["front"]["width"] + 0.1, (side * t["track"] / 2.0, 0.0, 0.0), "Black", n, steps=10)
    cab_lamp = scene.node("CabinLamp", (0.0, c["roof"] - 0.01, (c["front"] + c["rear"]) / 2.0), n)
    shapes.box((0.25, 0.02, 0.1), (0.0, 0.0, 0.0), "CabinLamp", cab_lamp, bevel=0.005, segments=1)


def windows(parent, x, y_sill, y_roof, z_front, z_door, material="Glass"):
    """The windscreen and the passenger's window; the driver's is the door's own."""
    cab.glass_pane([(-x, y_sill, z_front), (x, y_sill, z_front), (x, y_roof, z_front), (-x, y_roof, z_front)], parent, material)
    cab.glass_pane([(x, y_sill, z_front), (x, y_sill, z_door), (x, y_roof, z_door), (x, y_roof, z_front)], parent, material)


def mirror_post(n, name, side, x, c):
    """A truck's tall mirror on an arm from the front post."""
    cab.mirror(name, n, side, (side * x, c["roof"] - 0.3, c["front"] - 0.02), (side * (x + 0.3), c["roof"] - 0.45, c["front"] - 0.1))


def bed(n, t):
    """The dropside bed: its floor on cross members, the headboard and the side and tail
    boards with their stakes."""
    b = t["bed"]
    length = b["front"] - b["rear"]
    mid = (b["front"] + b["rear"]) / 2.0
    top = b["floor"] + b["sides"]
    shapes.box((2 * b["half"], 0.08, length), (0.0, b["floor"] - 0.04, mid), "Frame", n)
    for i in range(5):
        shapes.box((2 * b["half"] - 0.1, 0.1, 0.1), (0.0, b["floor"] - 0.13, b["rear"] + 0.3 + i * (length - 0.6) / 4.0),
                   "Frame", n)
    shapes.box((2 * b["half"], b["sides"] + 0.35, 0.06), (0.0, b["floor"] + (b["sides"] + 0.35) / 2.0, b["front"] - 0.03),
               "PaintTrim", n)
    for side in (-1.0, 1.0):
        shapes.box((0.04, b["sides"], length), (side * (b["half"] - 0.02), b["floor"] + b["sides"] / 2.0, mid), "PaintTrim", n)
        for i in range(4):
            z = b["rear"] + 0.05 + i * (length - 0.1) / 3.0
            shapes.box((0.06, b["sides"] + 0.04, 0.06), (side * b["half"], b["floor"] + b["sides"] / 2.0, z), "Steel", n)
        shapes.beam((side * b["half"], top, b["rear"]), (side * b["half"], top, b["front"]), 0.05, "Steel", n)
    shapes.box((2 * b["half"], b["sides"], 0.04), (0.0, b["floor"] + b["sides"] / 2.0, b["rear"] + 0.02), "PaintTrim", n)


def lighting(n, t):
    """Headlights and indicators in the bumper, marker lamps on the cab's top corners, the
    rear lamps on a bar under the tail."""
    c = t["cab"]
    front = c["front"] + 0.155
    for side, s in ((-1.0, "L"), (1.0, "R")):
        lamps.lamp("LowBeam" + s, (side * 0.85, 0.9, front), (0.22, 0.12), "LampWhite", n)
        lamps.lamp("HighBeam" + s, (side * 0.55, 0.9, front), (0.14, 0.12), "LampWhite", n, round_glass=True)
        lamps.lamp("BlinkerF" + s, (side * 1.1, 0.9, front), (0.1, 0.12), "LampAmber", n)
        lamps.lamp("PositionF" + s, (side * (c["x"] - 0.1), c["roof"] - 0.06, c["front"] + 0.05), (0.12, 0.05), "LampWhite", n)
        z = t["tail"] + 0.0
        lamps.lamp("Tail" + s, (side * 0.95, 0.82, z), (0.14, 0.1), "LampRed", n, facing="back", depth=0.05)
        lamps.lamp("Brake" + s, (side * 0.78, 0.82, z), (0.14, 0.1), "LampRed", n, facing="back", depth=0.05)
        lamps.lamp("BlinkerR" + s, (side * 1.1, 0.82, z), (0.12, 0.1), "LampAmber", n, facing="back", depth=0.05)
        lamps.lamp("Reverse" + s, (side * 0.62, 0.82, z), (0.1, 0.1), "LampWhite", n, facing="back", depth=0.05)


def seen_through_glass(outside, t, lift):
    """The exhaust stack behind the cab, and a plain seat and steering wheel where the
    cockpit has them."""
    c = t["cab"]
    parts.exhaust(outside, (c["x"] - 0.15, 1.1, c["rear"] - 0.15), c["roof"] + 0.35, radius=0.07)
    s = t["scale"]
    ex, ey, ez = t["eye"]

    def at(px, py, pz):
        return ((px + lift[0]) / s, (py + lift[1]) / s, (pz + lift[2]) / s)
    for x in (ex, -ex):
        shapes.box((0.46 / s, 0.5 / s, 0.1 / s), at(x, ey - 0.45, ez - 0.3), "Seat", outside, bevel=0.03, segments=1,
                   pitch=-12.0)
    shapes.cylinder(0.22 / s, 0.03 / s, at(ex, ey - 0.38, ez + 0.5), "Black", outside, axis="z", segments=16, pitch=45.0)


def cockpit(n, t, lift):
    """The cab from the driver's seat, person-sized, with the scaled cab's glass seen from
    inside, the dashboard across the cab and the passenger seat."""
    c = t["cab"]
    s = t["scale"]
    ex, ey, ez = t["eye"]
    lx, ly, lz = lift
    windows(n, c["x"] * s, c["sill"] * s - ly, c["roof"] * s - ly, c["front"] * s - lz, c["door"] * s - lz, material="GlassInside")
    inner = 2 * c["x"] * s - 0.1
    shapes.box((inner, 0.02, (c["front"] - c["rear"]) * s - 0.1), (-lx, c["floor"] + 0.01, (c["front"] + c["rear"]) * s / 2.0 - lz),
               "Floor", n)
    interior.driver_station(n, (ex, ey, ez), c["floor"], wheel_pitch=45.0, wheel_radius=0.22, seat_drop=0.7)
    # The dashboard board under the windscreen, across the cab, and the engine hump.
    front = c["front"] * s - lz
    shapes.box((inner, 0.45, 0.5), (-lx, c["sill"] * s - ly - 0.2, front - 0.3), "Dash", n, bevel=0.04, segments=1)
    shapes.box((0.5, 0.3, 1.0), (-lx, c["floor"] + 0.15, front - 0.9), "Dash", n, bevel=0.05, segments=1)
    interior.seat(n, (-ex - 2 * lx, ey - 0.7, ez - 0.05))
    interior.lever(n, (-lx - 0.1, c["floor"] + 0.3, front - 0.9), (-lx - 0.16, c["floor"] + 0.65, front - 0.95), knob="Black")


def main():
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    out_dir = argv[0] if argv else os.path.join(os.path.dirname(__file__), "..", "..", "content", "Models")
    names = argv[1:] or sorted(TRUCKS)
    for name in names:
        build(name, TRUCKS[name], out_dir)


main()
