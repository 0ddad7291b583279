"""The pickups, built from the helper library and written as content/Models/<name>.glb.

  blender -b --python tools/models/pickups.py -- content/Models [name...]

A pickup: a body with wheel arches, a hood in front of a raked windscreen, a cab with the
driver on the left and an open bed behind it; the hitch at the rear bumper. The node tree
is a tractor's (see README.md).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from lib import cab, interior, lamps, machine, materials, parts, scene, shapes, wheels  # noqa: E402

# Lengths in metres for a pickup of scale 1 (pickup0); pickup1 is scaled up, its cockpit
# keeping a person's size. base/track and the tyres are the game's physics wheels. The
# body: nose and tail, sill and waist (the top of the hood and the bed); the cab: its
# half width, the windscreen's foot, the roof's front and back and height.
BASE = dict(
    base=3.1, track=1.65,
    tyre=dict(radius=0.4, width=0.28, rim=0.24),
    body=dict(nose=2.62, tail=-2.6, sill=0.48, belt=0.98, waist=1.14, half=0.95, bed_front=-0.92),
    cab=dict(x=0.8, roof_x=0.72, screen=0.98, roof_front=0.28, roof_rear=-0.86, roof=1.78, pillar=-0.05),
    eye=(-0.38, 1.5, -0.3), eye_pitch=8.0, floor=0.5,
    bars=False, arches=False,
)


def pickup(scale=1.0, **changes):
    row = dict(BASE, scale=scale)
    for key, value in changes.items():
        row[key] = dict(BASE[key], **value) if isinstance(value, dict) else value
    return row


PICKUPS = {
    "pickup0": pickup(paint=(0.10, 0.10, 0.12), wheel_paint=(0.55, 0.56, 0.58), trim=(0.06, 0.06, 0.065)),
    # The dearer one: silver with a roll bar over the bed, black wheel-arch flares and a
    # bull bar.
    "pickup1": pickup(1.06, paint=(0.85, 0.85, 0.88), wheel_paint=(0.2, 0.2, 0.22), trim=(0.08, 0.08, 0.09),
                      bars=True, arches=True),
}

def build(name, t, out_dir):
    chassis, exterior = machine.begin(t)
    s = t["scale"]
    lift = (t["eye"][0] * (s - 1.0), t["floor"] * (s - 1.0), t["eye"][2] * (s - 1.0))
    inside = scene.node("Interior", lift)
    body(chassis, t)
    cabin(chassis, exterior, t)
    bed(chassis, t)
    lighting(chassis, t)
    seen_through_glass(exterior, t, lift)
    wheel_set(t)
    # The tow bar: out of a receiver under the bumper to the hitch pin at a tractor's
    # drawbar height, which the game's trailers are built for (30 cm behind the tail).
    tail = t["body"]["tail"]
    shapes.box((0.08, 0.08, 0.45), (0.0, 0.62, tail - 0.12), "Frame", chassis)
    shapes.box((0.1, 0.2, 0.08), (0.0, 0.68, tail - 0.32), "Frame", chassis)
    scene.node("Hitch", (0.0, 0.75 / s, tail - 0.3 / s), chassis)
    scene.scale_up(s, keep=(inside,))
    cockpit(inside, t, lift)
    machine.end(name, t, lift, out_dir)


def wheel_set(t):
    half = t["track"] / 2.0
    w = t["tyre"]
    for axle, z in (("F", t["base"] / 2.0), ("R", -t["base"] / 2.0)):
        for side, letter in ((-1, "L"), (1, "R")):
            wheels.wheel("Wheel" + axle + letter, (side * half, w["radius"], z), w["radius"], w["width"], w["rim"],
                         side=side, pattern="road", segments=24, dish=0.7)


def side_profile(t):
    """The body's side, sill to belt line, with an arch over each wheel."""
    b = t["body"]
    r = t["tyre"]["radius"] + 0.06
    zf, zr = t["base"] / 2.0, -t["base"] / 2.0
    y = t["tyre"]["radius"]
    profile = [(b["tail"], b["sill"])]
    for zc in (zr, zf):
        profile += shapes.arc_points((zc, y), r, 165.0, 15.0, 8)
    profile += [(b["nose"], b["sill"]), (b["nose"] + 0.05, b["sill"] + 0.2), (b["nose"], b["belt"]), (b["tail"], b["belt"])]
    return profile


def body(n, t):
    b = t["body"]
    c = t["cab"]
    shapes.prism(side_profile(t), 2 * b["half"], (0.0, 0.0, 0.0), "Paint", n, axis="x")
    # The hood, sloping up to the windscreen's foot; the cab's waist behind it.
    shapes.prism([(c["screen"], b["belt"] - 0.01), (b["nose"], b["belt"] - 0.01), (b["nose"] - 0.05, b["belt"] + 0.06),
                   (b["nose"] - 0.35, b["waist"] - 0.04), (c["screen"], b["waist"])], 2 * b["half"] - 0.04, (0.0, 0.0, 0.0),
                 "Paint", n, axis="x", bevel=0.03, segments=2)
    shapes.box((2 * b["half"] - 0.02, b["waist"] - b["belt"] + 0.01, c["screen"] - b["bed_front"]),
               (0.0, (b["waist"] + b["belt"]) / 2.0, (c["screen"] + b["bed_front"]) / 2.0), "Paint", n)
    # Underside: frame, axles, the dark grille and the bumpers.
    zf, zr = t["base"] / 2.0, -t["base"] / 2.0
    half = t["track"] / 2.0
    r = t["tyre"]["radius"]
    for z in (zf, zr):
        shapes.beam((-half + 0.15, r, z), (half - 0.15, r, z), 0.1, "Frame", n)
    parts.grille(n, (0.0, 0.8, b["nose"] + 0.03), 0.9, 0.22, bars=3)
    shapes.box((2 * b["half"] + 0.02, 0.18, 0.14), (0.0, 0.52, b["nose"] + 0.04), "PaintTrim", n, bevel=0.03, segments=1)
    shapes.box((2 * b["half"] + 0.02, 0.16, 0.14), (0.0, 0.55, b["tail"] - 0.03), "PaintTrim", n, bevel=0.03, segments=1)
    for side in (-1.0, 1.0):
        # Door seams and handles.
        for z in (c["screen"] - 0.05, c["pillar"], b["bed_front"] + 0.05):
            shapes.box((0.006, b["belt"] - b["sill"] - 0.1, 0.01), (side * (b["half"] + 0.002), (b["belt"] + b["sill"]) / 2.0, z),
                       "Black", n)
        for z in (c["pillar"] + 0.12, b["bed_front"] + 0.17):
            shapes.box((0.02, 0.03, 0.12), (side * (b["half"] + 0.01), b["belt"] - 0.08, z), "Chrome", n)
        if t["arches"]:
            for zc in (zf, zr):
                shapes.arch((zc, r), r + 0.06, r + 0.12, 10.0, 170.0, 0.1, (side * (b["half"] + 0.02), 0.0, 0.0),
                            "PaintTrim", n, steps=10)
    if t["bars"]:
        for side in (-1.0, 1.0):
            shapes.beam((side * 0.45, 0.45, b["nose"] + 0.1), (side * 0.45, 1.0, b["nose"] + 0.12), 0.06, "Chrome", n)
        shapes.beam((-0.45, 0.98, b["nose"] + 0.12), (0.45, 0.98, b["nose"] + 0.12), 0.06, "Chrome", n)
        shapes.beam((-0.6, 0.62, b["nose"] + 0.14), (0.6, 0.62, b["nose"] + 0.14), 0.06, "Chrome", n)


def cabin(n, outside, t):
    """Pillars, roof, the door and its window, the glass; the mirrors on the doors."""
    b, c = t["body"], t["cab"]
    x, rx, top, w = c["x"], c["roof_x"], c["roof"], b["waist"]
    zs, zf, zr, zp = c["screen"], c["roof_front"], c["roof_rear"], c["pillar"]
    for side in (-1.0, 1.0):
        shapes.beam((side * x, w, zs), (side * rx, top, zf), 0.07, "Paint", n)
        shapes.beam((side * x, w, zp), (side * rx, top, zp), 0.08, "Paint", n)
        shapes.beam((side * x, w, b["bed_front"] + 0.05), (side * rx, top, zr), 0.12, "Paint", n)
    shapes.box((2 * rx + 0.06, 0.07, zf - zr + 0.05), (0.0, top + 0.03, (zf + zr) / 2.0), "Paint", n, bevel=0.03, segments=2)
    shapes.box((2 * x, top - w, 0.05), (0.0, (top + w) / 2.0, b["bed_front"] + 0.025), "Paint", n)
    windows(outside, t, "Glass")
    door = scene.node("DoorL", (-x, w, zs), n)
    door_pane(door, t, "Glass")
    for side, name in ((-1.0, "MirrorL"), (1.0, "MirrorR")):
        cab.mirror(name, n, side, (side * x, w + 0.08, zs - 0.12), (side * (x + 0.22), w + 0.16, zs - 0.16))
    lamp = scene.node("CabinLamp", (0.0, top - 0.01, (zf + zr) / 2.0), n)
    shapes.box((0.2, 0.02, 0.1), (0.0, 0.0, 0.0), "CabinLamp", lamp, bevel=0.005, segments=1)


def windows(parent, t, material):
    """Windscreen, rear window and the side windows but the driver's door window."""
    b, c = t["body"], t["cab"]
    x, rx, top, w = c["x"], c["roof_x"], c["roof"], b["waist"]
    zs, zf, zr, zp = c["screen"], c["roof_front"], c["roof_rear"], c["pillar"]

    def pane(corners):
        cab.glass_pane(corners, parent, material)
    pane([(-x, w, zs), (x, w, zs), (rx, top, zf), (-rx, top, zf)])
    pane([(-x, w, b["bed_front"] + 0.1), (x, w, b["bed_front"] + 0.1), (rx, top, zr + 0.04), (-rx, top, zr + 0.04)])
    pane([(x, w, zs), (x, w, zp), (rx, top, zp), (rx, top, zf)])
    for side in (-1.0, 1.0):
        pane([(side * x, w, zp), (side * x, w, b["bed_front"] + 0.1), (side * rx, top, zr + 0.04), (side * rx, top, zp)])


def door_pane(door, t, material):
    """The driver's door window, in the door's frame (its hinge at the windscreen's foot)."""
    b, c = t["body"], t["cab"]
    x, rx, top, w = c["x"], c["roof_x"], c["roof"], b["waist"]
    zs, zf, zp = c["screen"], c["roof_front"], c["pillar"]
    cab.glass_pane([(0.0, 0.0, 0.0), (0.0, 0.0, zp - zs), (x - rx, top - w, zp - zs), (x - rx, top - w, zf - zs)], door,
                   material)


def bed(n, t):
    """The open bed: its floor, the inner walls of its sides and the tailgate."""
    b = t["body"]
    length = b["bed_front"] - b["tail"]
    mid = (b["bed_front"] + b["tail"]) / 2.0
    shapes.box((2 * b["half"] - 0.14, 0.02, length - 0.12), (0.0, b["belt"] + 0.005, mid), "Black", n)
    for side in (-1.0, 1.0):
        shapes.box((0.06, b["waist"] - b["belt"], length), (side * (b["half"] - 0.03), (b["waist"] + b["belt"]) / 2.0, mid),
                   "Paint", n)
        shapes.box((0.1, 0.03, length), (side * (b["half"] - 0.05), b["waist"] + 0.015, mid), "PaintTrim", n)
    shapes.box((2 * b["half"], b["waist"] - b["belt"], 0.06), (0.0, (b["waist"] + b["belt"]) / 2.0, b["tail"] + 0.03), "Paint", n)
    if t["bars"]:
        # A roll bar over the front of the bed.
        for side in (-1.0, 1.0):
            shapes.beam((side * (b["half"] - 0.05), b["waist"], b["bed_front"] - 0.25),
                        (side * (b["half"] - 0.15), b["waist"] + 0.5, b["bed_front"] - 0.25), 0.06, "Chrome", n)
        shapes.beam((-(b["half"] - 0.15), b["waist"] + 0.5, b["bed_front"] - 0.25),
                    ((b["half"] - 0.15), b["waist"] + 0.5, b["bed_front"] - 0.25), 0.06, "Chrome", n)


def lighting(n, t):
    b = t["body"]
    front, rear = b["nose"] + 0.006, b["tail"] - 0.006
    for side, s in ((-1.0, "L"), (1.0, "R")):
        lamps.lamp("LowBeam" + s, (side * 0.66, 0.86, front - 0.02), (0.26, 0.1), "LampWhite", n)
        lamps.lamp("HighBeam" + s, (side * 0.5, 0.65, front + 0.1), (0.12, 0.05), "LampWhite", n)
        lamps.lamp("PositionF" + s, (side * 0.86, 0.88, front - 0.02), (0.06, 0.06), "LampWhite", n)
        lamps.lamp("BlinkerF" + s, (side * 0.86, 0.78, front - 0.02), (0.08, 0.05), "LampAmber", n)
        lamps.lamp("Tail" + s, (side * 0.88, 1.03, rear), (0.08, 0.08), "LampRed", n, facing="back", depth=0.04)
        lamps.lamp("Brake" + s, (side * 0.88, 0.93, rear), (0.08, 0.08), "LampRed", n, facing="back", depth=0.04)
        lamps.lamp("BlinkerR" + s, (side * 0.88, 0.84, rear), (0.08, 0.06), "LampAmber", n, facing="back", depth=0.04)
        lamps.lamp("Reverse" + s, (side * 0.88, 0.76, rear), (0.08, 0.06), "LampWhite", n, facing="back", depth=0.04)


def seen_through_glass(outside, t, lift):
    """The exhaust under the tail, and plain seats and a steering wheel where the cockpit
    has them."""
    b = t["body"]
    shapes.cylinder(0.035, 0.25, (0.55, 0.35, b["tail"] + 0.05), "Exhaust", outside, axis="z", segments=10)
    scene.node("ExhaustTip", (0.55, 0.35, b["tail"] - 0.08), outside)
    s = t["scale"]
    ex, ey, ez = t["eye"]

    def at(px, py, pz):
        return ((px + lift[0]) / s, (py + lift[1]) / s, (pz + lift[2]) / s)
    for x in (ex, -ex):
        shapes.box((0.46 / s, 0.5 / s, 0.1 / s), at(x, ey - 0.35, ez - 0.3), "Seat", outside, bevel=0.03, segments=1,
                   pitch=-15.0)
    shapes.cylinder(0.18 / s, 0.03 / s, at(ex, ey - 0.42, ez + 0.45), "Black", outside, axis="z", segments=16, pitch=25.0)


def cockpit(n, t, lift):
    """The cab from the driver's seat, person-sized, with the scaled cab's glass seen from
    inside, a car's dashboard across the cab and the passenger seat."""
    s = t["scale"]
    b, c = t["body"], t["cab"]
    ex, ey, ez = t["eye"]
    lx, ly, lz = lift

    def scaled(px, py, pz):
        return (px * s - lx, py * s - ly, pz * s - lz)

    # The glass, scaled with the cab and moved into the lifted frame.
    for p in windows_scaled(t, s):
        cab.glass_pane([(px - lx, py - ly, pz - lz) for px, py, pz in p], n, "GlassInside")
    floor = t["floor"]
    shapes.box((2 * c["x"] * s - 0.1, 0.02, (c["screen"] - b["bed_front"]) * s),
               (-lx, floor + 0.01, (c["screen"] + b["bed_front"]) / 2.0 * s - lz), "Floor", n)
    interior.driver_station(n, (ex, ey, ez), floor, wheel_pitch=25.0, wheel_radius=0.18, reach=0.42, seat_drop=0.55,
                            dash_width=0.34)
    # The dashboard board under the windscreen, the centre console and the passenger seat.
    dash_x, dash_y, dash_z = scaled(0.0, b["waist"], c["screen"])
    shapes.box((2 * c["x"] * s - 0.06, 0.3, 0.55), (dash_x, dash_y - 0.06, dash_z - 0.4), "Dash", n, bevel=0.05,
               segments=2)
    shapes.box((0.25, 0.25, 0.7), (dash_x, floor + 0.12, dash_z - 0.9), "Dash", n, bevel=0.04, segments=1)
    interior.lever(n, (dash_x, floor + 0.25, dash_z - 0.8), (dash_x - 0.02, floor + 0.42, dash_z - 0.78), knob="Black")
    interior.seat(n, (-ex - 2 * lx, ey - 0.55, ez - 0.05))
    # Inner door panels below the windows.
    for side in (-1.0, 1.0):
        px, py, pz = scaled(side * (b["half"] - 0.06), (b["waist"] + floor) / 2.0, (c["screen"] + b["bed_front"]) / 2.0)
        shapes.box((0.03, (b["waist"] - floor) * s, (c["screen"] - b["bed_front"]) * s - 0.1), (px, py, pz), "Dash", n)


def windows_scaled(t, s):
    """The panes of windows() and the door's window, scaled, in model space."""
    b, c = t["body"], t["cab"]
    x, rx, top, w = c["x"], c["roof_x"], c["roof"], b["waist"]
    zs, zf, zr, zp = c["screen"], c["roof_front"], c["roof_rear"], c["pillar"]
    panes = [[(-x, w, zs), (x, w, zs), (rx, top, zf), (-rx, top, zf)],
             [(-x, w, b["bed_front"] + 0.1), (x, w, b["bed_front"] + 0.1), (rx, top, zr + 0.04), (-rx, top, zr + 0.04)]]
    for side in (-1.0, 1.0):
        panes.append([(side * x, w, zs), (side * x, w, zp), (side * rx, top, zp), (side * rx, top, zf)])
        panes.append([(side * x, w, zp), (side * x, w, b["bed_front"] + 0.1), (side * rx, top, zr + 0.04), (side * rx, top, zp)])
    return [[(px * s, py * s, pz * s) for px, py, pz in p] for p in panes]


def main():
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    out_dir = argv[0] if argv else os.path.join(os.path.dirname(__file__), "..", "..", "content", "Models")
    names = argv[1:] or sorted(PICKUPS)
    for name in names:
        build(name, PICKUPS[name], out_dir)


main()
