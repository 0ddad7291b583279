"""The tractors, built from the helper library and written as content/Models/<name>.glb.

  blender -b --python tools/models/tractors.py -- content/Models

One table row per tractor: its paint, the wheel layout the game's physics uses (the prefab
generator reads the wheels back from the model), and the cab. Every tractor has the same
shape of node tree (see README.md): Chassis, Exterior, Interior, the four wheels and Eye.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from lib import cab, interior, lamps, materials, parts, scene, shapes, wheels  # noqa: E402

# Lengths in metres. base/track: wheelbase and track (wheel centre to wheel centre);
# front/rear: tyre radius, width and rim radius. The cab's glass house runs from sill to
# roof between cab_front and cab_rear, its door on the left back to cab_door.
TRACTORS = {
    "tractor0": dict(
        paint=(0.75, 0.12, 0.10), wheel_paint=(0.86, 0.84, 0.76), trim=(0.92, 0.92, 0.90),
        base=2.5, track=1.8,
        front=dict(radius=0.5, width=0.35, rim=0.305, lugs=14),
        rear=dict(radius=0.78, width=0.5, rim=0.432, lugs=18),
        hood=dict(width=0.86, bottom=1.02, top_rear=1.68, top_front=1.56, nose=2.04),
        cab=dict(x=0.64, floor=1.28, sill=1.32, roof=2.62, front=-0.32, rear=-1.92, door=-1.05),
        exhaust=(0.3, 2.65, 1.35),
        eye=(0.0, 2.3, -1.22), eye_pitch=10.0,
    ),
}

EXTERIOR_BUDGET = 20000
INTERIOR_BUDGET = 6000


def build(name, t, out_dir):
    scene.new_scene()
    materials.set_colour("Paint", t["paint"])
    materials.set_colour("WheelPaint", t["wheel_paint"])
    materials.set_colour("PaintTrim", t["trim"])
    chassis = scene.node("Chassis")
    exterior = scene.node("Exterior")
    inside = scene.node("Interior")
    running_gear(chassis, t)
    hood(chassis, t)
    cab_body(chassis, t, exterior)
    lighting(chassis, t)
    rear(chassis, t)
    outside_only(exterior, t)
    cockpit(inside, t)
    wheel_set(t)
    scene.node("Eye", t["eye"], pitch=t["eye_pitch"])
    scene.finish()
    print(name)
    scene.report({
        "exterior": (EXTERIOR_BUDGET, ["Chassis", "Exterior", "WheelFL", "WheelFR", "WheelRL", "WheelRR"]),
        "cockpit": (INTERIOR_BUDGET, ["Interior"]),
    })
    scene.export(os.path.join(out_dir, name + ".glb"))


def wheel_set(t):
    half = t["track"] / 2.0
    for axle, z, tyre in (("F", t["base"] / 2.0, t["front"]), ("R", -t["base"] / 2.0, t["rear"])):
        for side, letter in ((-1, "L"), (1, "R")):
            wheels.wheel("Wheel" + axle + letter, (side * half, tyre["radius"], z), tyre["radius"], tyre["width"], tyre["rim"],
                         side=side, lugs=tyre["lugs"], segments=28 if axle == "R" else 20)


def running_gear(n, t):
    """Frame, engine block, axles and the front weights under the hood."""
    h, f, r = t["hood"], t["front"], t["rear"]
    zf, zr = t["base"] / 2.0, -t["base"] / 2.0
    half = t["track"] / 2.0
    shapes.box((0.62, 0.42, h["nose"] + 0.3), (0.0, 0.82, (h["nose"] - 0.3) / 2.0), "Frame", n, bevel=0.03, segments=1)
    shapes.box((0.7, 0.34, 0.9), (0.0, 1.15, 1.0), "Frame", n, bevel=0.03, segments=1)
    # Front axle: a beam on a central pivot, with the steering knuckles at its ends.
    shapes.beam((-half + 0.16, f["radius"], zf), (half - 0.16, f["radius"], zf), 0.13, "Frame", n)
    shapes.box((0.24, 0.26, 0.34), (0.0, f["radius"] + 0.1, zf), "Frame", n, bevel=0.03, segments=1)
    for side in (-1.0, 1.0):
        shapes.cylinder(0.09, 0.12, (side * (half - 0.14), f["radius"], zf), "Frame", n, axis="x", segments=12)
        shapes.beam((side * (half - 0.2), f["radius"] + 0.05, zf - 0.15), (side * 0.12, f["radius"] + 0.1, zf - 0.45), 0.04,
                    "Steel", n)
    # Rear axle housings and the gearbox between them, under the cab.
    shapes.beam((-half + 0.22, r["radius"], zr), (half - 0.22, r["radius"], zr), 0.24, "Frame", n)
    shapes.box((0.62, 0.56, 1.3), (0.0, 0.84, zr + 0.35), "Frame", n, bevel=0.04, segments=1)
    for side in (-1.0, 1.0):
        shapes.cylinder(0.15, 0.16, (side * (half - 0.3), r["radius"], zr), "Frame", n, axis="x", segments=16)
    parts.front_weights(n, h["nose"] + 0.05, 0.72, count=5, width=0.74)
    # Fuel tank on the right, between the axles.
    shapes.box((0.3, 0.4, 0.7), (0.48, 0.86, -0.05), "Paint", n, bevel=0.05, segments=2)
    shapes.cylinder(0.05, 0.05, (0.48, 1.08, 0.15), "Black", n, segments=10)


def hood(n, t):
    """The bonnet over the engine: a side profile extruded across, with a grille, louvres
    and a trim stripe."""
    h = t["hood"]
    back = t["cab"]["front"] + 0.04
    profile = [(back, h["bottom"]), (h["nose"], h["bottom"]), (h["nose"], h["top_front"] - 0.14),
               (h["nose"] - 0.03, h["top_front"] - 0.05), (h["nose"] - 0.14, h["top_front"]), (back, h["top_rear"])]
    shapes.prism(profile, h["width"], (0.0, 0.0, 0.0), "Paint", n, axis="x", bevel=0.04, segments=2)
    parts.grille(n, (0.0, (h["bottom"] + h["top_front"]) / 2.0 - 0.05, h["nose"] + 0.005), 0.46, 0.36, bars=6)
    for side in (-1.0, 1.0):
        for i in range(4):
            shapes.box((0.01, 0.2, 0.08), (side * (h["width"] / 2.0 + 0.002), 1.3, 1.15 + i * 0.13), "Grille", n)
    length = h["nose"] - back
    shapes.box((h["width"] + 0.012, 0.035, length - 0.1), (0.0, h["top_front"] - 0.1, back + length / 2.0 - 0.02), "PaintTrim", n)


def cab_body(n, t, outside):
    c = t["cab"]
    x = c["x"]
    # The cab's lower body: floor pan and the panel below the glass.
    shapes.box((2 * x + 0.04, c["floor"] - 0.98, c["front"] - c["rear"] + 0.04), (0.0, (c["floor"] + 0.98) / 2.0,
               (c["front"] + c["rear"]) / 2.0), "Paint", n, bevel=0.03, segments=1)
    cab.frame(n, x, c["sill"], c["roof"], c["front"], c["rear"], c["door"])
    # The glass seen from outside catches the sky; from inside the cockpit has its own. The
    # door keeps its pane, which opens with it.
    cab.glass(outside, x, c["sill"], c["roof"], c["front"], c["rear"], c["door"])
    cab.door("DoorL", n, x, c["sill"], c["roof"], c["front"], c["door"])
    cab.roof(n, x, c["roof"], c["front"], c["rear"], thickness=0.11, overhang=0.1)
    for side, name in ((-1.0, "MirrorL"), (1.0, "MirrorR")):
        cab.mirror(name, n, side, (side * x, 2.35, c["front"] - 0.01), (side * (x + 0.38), 2.2, c["front"] - 0.06))
    parts.steps(n, -x - 0.02, c["front"] + 0.12, 1.0, count=3, width=0.3)
    # Rear mudguards over the big wheels, joined to the cab.
    r = t["rear"]
    zr = -t["base"] / 2.0
    half = t["track"] / 2.0
    for side in (-1.0, 1.0):
        shapes.arch((zr, r["radius"]), r["radius"] + 0.08, r["radius"] + 0.11, 8.0, 172.0, r["width"] + 0.02,
                    (side * (half + 0.01), 0.0, 0.0), "Paint", n, steps=12, bevel=0.01)
        shapes.box((0.05, 0.34, 1.5), (side * (x + 0.03), c["floor"] + 0.05, zr), "Paint", n, bevel=0.01, segments=1)
    cab_lamp = scene.node("CabinLamp", (0.0, c["roof"] - 0.01, (c["front"] + c["rear"]) / 2.0), n)
    shapes.box((0.18, 0.02, 0.08), (0.0, 0.0, 0.0), "CabinLamp", cab_lamp, bevel=0.005, segments=1)


def lighting(n, t):
    """The lamps content switches: headlights and position lamps in the nose, work lamps
    (high beam, reversing) and indicators on the roof, rear clusters on the mudguards."""
    h, c = t["hood"], t["cab"]
    nose = h["nose"] + 0.006
    roof_front, roof_rear = c["front"] + 0.1 + 0.005, c["rear"] - 0.1 - 0.005
    roof_y = c["roof"] + 0.055
    for side, s in ((-1.0, "L"), (1.0, "R")):
        lamps.lamp("LowBeam" + s, (side * 0.33, 1.33, nose), (0.13, 0.09), "LampWhite", n)
        lamps.lamp("PositionF" + s, (side * 0.33, 1.2, nose), (0.08, 0.04), "LampWhite", n)
        lamps.lamp("HighBeam" + s, (side * 0.42, roof_y, roof_front), (0.16, 0.07), "LampWhite", n)
        lamps.lamp("BlinkerF" + s, (side * (c["x"] + 0.02), roof_y, roof_front), (0.1, 0.06), "LampAmber", n)
        lamps.lamp("Reverse" + s, (side * 0.42, roof_y, roof_rear), (0.16, 0.07), "LampWhite", n, facing="back")
        # The rear cluster on a plate at the back of the mudguard.
        z = -t["base"] / 2.0 - t["rear"]["radius"] - 0.13
        cx = side * (t["track"] / 2.0 + 0.02)
        shapes.box((0.4, 0.12, 0.04), (cx, 1.28, z + 0.03), "Black", n, bevel=0.01, segments=1)
        lamps.lamp("Tail" + s, (cx - side * 0.12, 1.28, z), (0.09, 0.07), "LampRed", n, facing="back", depth=0.04)
        lamps.lamp("Brake" + s, (cx, 1.28, z), (0.09, 0.07), "LampRed", n, facing="back", depth=0.04)
        lamps.lamp("BlinkerR" + s, (cx + side * 0.12, 1.28, z), (0.09, 0.07), "LampAmber", n, facing="back", depth=0.04)
        shapes.beam((cx, 1.28, z + 0.05), (cx, 1.2, z + 0.3), 0.04, "Black", n)


def rear(n, t):
    zr = -t["base"] / 2.0
    parts.three_point_hitch(n, zr, t["rear"]["radius"], zr - 1.05, y_links=0.55)
    # The power take-off stub between the lower links.
    shapes.cylinder(0.035, 0.12, (0.0, 0.62, zr - 0.75), "Steel", n, axis="z", segments=10)


def outside_only(n, t):
    """What the cockpit view would have in its way (the exhaust stack, the beacon), the
    cab's glass as seen from outside, and a plain seat and steering wheel seen through it."""
    h, c = t["hood"], t["cab"]
    x, top, z = t["exhaust"]
    slope = (h["top_rear"] - h["top_front"]) / (h["nose"] - 0.14 - c["front"])
    base_y = h["top_front"] + (h["nose"] - 0.14 - z) * slope - 0.02
    parts.exhaust(n, (x, base_y, z), top)
    shapes.cylinder(0.08, 0.3, (-x, base_y + 0.15, z + 0.1), "Black", n, segments=12)
    shapes.cylinder(0.1, 0.08, (-x, base_y + 0.34, z + 0.1), "Black", n, segments=12)
    lamps.beacon((0.45, c["roof"] + 0.17, (c["front"] + c["rear"]) / 2.0 - 0.3), n)
    ex, ey, ez = t["eye"]
    shapes.box((0.46, 0.5, 0.1), (ex, ey - 0.45, ez - 0.2), "Seat", n, bevel=0.03, segments=1, pitch=-12.0)
    shapes.box((0.48, 0.1, 0.44), (ex, ey - 0.72, ez + 0.05), "Seat", n, bevel=0.03, segments=1)
    shapes.cylinder(0.19, 0.03, (0.0, 1.92, -0.72), "Black", n, axis="z", segments=16, pitch=55.0)
    shapes.box((0.4, 0.15, 0.1), (0.0, 2.04, -0.4), "Dash", n, bevel=0.02, segments=1, pitch=22.0)


def cockpit(n, t):
    """The cab from the driver's seat (drawn in the cockpit view only)."""
    c = t["cab"]
    ex, ey, ez = t["eye"]
    cab.glass(n, c["x"], c["sill"], c["roof"], c["front"], c["rear"], c["door"], material="GlassInside")
    shapes.box((2 * c["x"] - 0.08, 0.02, c["front"] - c["rear"] - 0.08), (0.0, c["floor"] + 0.01, (c["front"] + c["rear"]) / 2.0),
               "Floor", n)
    interior.seat(n, (ex, ey - 0.75, ez - 0.05))
    interior.steering_wheel("SteeringWheel", n, (0.0, 1.92, -0.72), pitch=55.0, column=0.62)
    interior.dashboard("Dashboard", n, (0.0, 2.04, -0.45), 22.0, 0.4, 0.15, [
        dict(needle="SpeedNeedle", at=(-0.1, 0.0), radius=0.056),
        dict(needle="RpmNeedle", at=(0.1, 0.0), radius=0.056),
        dict(needle="FuelNeedle", at=(0.0, -0.025), radius=0.03, zero=-60.0, sweep=120.0, marks=5),
    ])
    # Console with the hitch and gear levers on the right of the seat.
    shapes.box((0.16, 0.3, 0.7), (0.42, c["floor"] + 0.17, ez - 0.05), "Dash", n, bevel=0.03, segments=1)
    interior.lever(n, (0.42, c["floor"] + 0.32, ez + 0.15), (0.4, c["floor"] + 0.55, ez + 0.25))
    interior.lever(n, (0.45, c["floor"] + 0.32, ez - 0.1), (0.47, c["floor"] + 0.5, ez - 0.05), knob="Needle")
    interior.lever(n, (-0.2, c["floor"] + 0.02, -0.55), (-0.28, c["floor"] + 0.45, -0.65))
    for px in (-0.18, 0.14, 0.22):
        interior.pedal(n, (px, c["floor"] + 0.12, c["front"] - 0.12))


def main():
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    out_dir = argv[0] if argv else os.path.join(os.path.dirname(__file__), "..", "..", "content", "Models")
    names = argv[1:] or sorted(TRACTORS)
    for name in names:
        build(name, TRACTORS[name], out_dir)


main()
