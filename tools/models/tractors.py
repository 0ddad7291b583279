"""The tractors, built from the helper library and written as content/Models/<name>.glb.

  blender -b --python tools/models/tractors.py -- content/Models

One table row per tractor: its paint, the wheel layout the game's physics uses (the prefab
generator reads the wheels back from the model), and the cab. Every tractor has the same
shape of node tree (see README.md): Chassis, Exterior, Interior, the four wheels and Eye.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from lib import cab, interior, lamps, machine, materials, parts, scene, shapes, wheels  # noqa: E402

# Lengths in metres, for a tractor of scale 1 (tractor0): a dearer tractor is the same
# layout scaled up (its wheels are the game's physics wheels, scaled the same way), with its
# own paint, hood, lamps, cab and running gear. base/track: wheelbase and track (wheel
# centre to wheel centre); front/rear: tyre radius, width and rim radius. The cab's glass
# house runs from sill to roof between cab_front and cab_rear, its door on the left back to
# cab_door. The cockpit (seat, wheel, dashboard) keeps a person's size: it stands on the
# scaled cab floor, its eye point over it.
BASE = dict(
    base=2.5, track=1.8,
    front=dict(radius=0.5, width=0.35, rim=0.305, lugs=14),
    rear=dict(radius=0.78, width=0.5, rim=0.432, lugs=18),
    hood=dict(width=0.86, bottom=1.02, top_rear=1.68, top_front=1.56, nose=2.04, chamfer=(0.14, 0.14)),
    cab=dict(x=0.64, floor=1.28, sill=1.32, roof=2.62, front=-0.32, rear=-1.92, door=-1.05),
    exhaust=(0.3, 2.65, 1.35),
    eye=(0.0, 2.3, -1.22), eye_pitch=10.0,
    # headlamps: "box" in the nose beside the grille, "round" the same as round lamps, "slim"
    # a narrow strip each side of the grille's top; roof: its overhang and thickness,
    # roof_lamps extra work lamps along its front edge (not switched); front: "weights" or
    # "linkage" (a front hitch); beacons on the roof.
    headlamps="box", roof=(0.1, 0.11), roof_lamps=0, front_gear="weights", weights=5, beacons=1,
    rim_dish=0.35, stripe=True,
    # The cab a player tells the rows apart by: "compact" (the small ones: four posts, a
    # rounded white roof, round mudguards, the exhaust on the hood), "square" (the middle:
    # four square posts, a flat roof with a sun visor, flat-topped mudguards, a full-width
    # grille) or "panoramic" (the dearest: six posts, the windscreen running up into the
    # roof, wide mudguards with flaps, the exhaust up the right front post).
    cab_style="compact",
)


def tractor(scale=1.0, **changes):
    row = dict(BASE, scale=scale)
    for key, value in changes.items():
        row[key] = dict(BASE[key], **value) if isinstance(value, dict) and isinstance(BASE.get(key), dict) else value
    return row


TRACTORS = {
    "tractor0": tractor(paint=(0.75, 0.12, 0.10), wheel_paint=(0.86, 0.84, 0.76), trim=(0.92, 0.92, 0.90),
                        roof=(0.07, 0.16)),
    # A small green all-rounder: round lamps, a tall square nose, yellow wheels.
    "tractor1": tractor(1.05, paint=(0.15, 0.45, 0.15), wheel_paint=(0.95, 0.78, 0.10), trim=(0.95, 0.78, 0.10),
                        headlamps="round", hood=dict(top_front=1.66, top_rear=1.7, chamfer=(0.06, 0.06)),
                        front=dict(lugs=12), rear=dict(lugs=16), roof=(0.06, 0.16), weights=3, stripe=False),
    # Blue, a square cab over a square nose with a full-width grille, grey wheels.
    "tractor2": tractor(1.10, paint=(0.12, 0.28, 0.65), wheel_paint=(0.62, 0.64, 0.66), trim=(0.85, 0.86, 0.88),
                        headlamps="box", hood=dict(top_front=1.6, chamfer=(0.1, 0.08)), roof=(0.14, 0.1), roof_lamps=2,
                        exhaust=(-0.3, 2.65, 1.35), cab_style="square"),
    # Yellow, square like tractor2, with black wheels and a front hitch.
    "tractor3": tractor(1.15, paint=(0.90, 0.75, 0.10), wheel_paint=(0.12, 0.12, 0.12), trim=(0.1, 0.1, 0.1),
                        headlamps="box", hood=dict(top_front=1.58, top_rear=1.64, chamfer=(0.12, 0.08)),
                        front_gear="linkage", roof=(0.12, 0.1), roof_lamps=2, rim_dish=0.2, front=dict(lugs=16),
                        rear=dict(lugs=20), exhaust=(-0.3, 2.65, 1.35), cab_style="square"),
    # Orange, a panoramic cab, a steeply raked nose, slim lamps, white wheels, two beacons.
    "tractor4": tractor(1.22, paint=(0.92, 0.45, 0.08), wheel_paint=(0.92, 0.92, 0.9), trim=(0.12, 0.12, 0.12),
                        headlamps="slim", hood=dict(top_front=1.5, chamfer=(0.45, 0.1)), roof=(0.16, 0.13), roof_lamps=4,
                        weights=7, beacons=2, rear=dict(lugs=20), cab_style="panoramic"),
    # The flagship: dark green, a panoramic cab, a raked nose, a front hitch, four roof
    # lamps, red wheels.
    "tractor5": tractor(1.32, paint=(0.05, 0.30, 0.22), wheel_paint=(0.70, 0.10, 0.08), trim=(0.85, 0.80, 0.2),
                        headlamps="slim", hood=dict(top_front=1.52, top_rear=1.66, chamfer=(0.38, 0.12)),
                        front_gear="linkage", roof=(0.18, 0.14), roof_lamps=4, beacons=2, rim_dish=0.25,
                        front=dict(lugs=16), rear=dict(lugs=22), cab_style="panoramic"),
}

def build(name, t, out_dir):
    chassis, exterior = machine.begin(t)
    s = t["scale"]
    lift = cockpit_lift(t)
    inside = scene.node("Interior", lift)
    running_gear(chassis, t)
    hood(chassis, t)
    cab_body(chassis, t, exterior)
    lighting(chassis, t)
    rear(chassis, t)
    outside_only(exterior, t, lift)
    wheel_set(t)
    scene.scale_up(s, keep=(inside,))
    cockpit(inside, t, lift)
    machine.end(name, t, lift, out_dir)


def cockpit_lift(t):
    """Where a person-sized cockpit goes in a scaled cab: onto the scaled floor, as far
    back in it as in tractor0's."""
    s = t["scale"]
    return (0.0, t["cab"]["floor"] * (s - 1.0), t["eye"][2] * (s - 1.0))


def wheel_set(t):
    half = t["track"] / 2.0
    for axle, z, tyre in (("F", t["base"] / 2.0, t["front"]), ("R", -t["base"] / 2.0, t["rear"])):
        for side, letter in ((-1, "L"), (1, "R")):
            wheels.wheel("Wheel" + axle + letter, (side * half, tyre["radius"], z), tyre["radius"], tyre["width"],
                             tyre["rim"], side=side, lugs=tyre["lugs"], segments=28 if axle == "R" else 20,
                             dish=t["rim_dish"])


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
    if t["front_gear"] == "linkage":
        front_linkage(n, h["nose"], 0.72)
    else:
        parts.front_weights(n, h["nose"] + 0.05, 0.72, count=t["weights"], width=0.74)
    # Fuel tank on the right, between the axles.
    shapes.box((0.3, 0.4, 0.7), (0.48, 0.86, -0.05), "Paint", n, bevel=0.05, segments=2)
    shapes.cylinder(0.05, 0.05, (0.48, 1.08, 0.15), "Black", n, segments=10)


def front_linkage(n, nose, y):
    """A front hitch instead of weights: a cradle, two folding arms and a top link."""
    shapes.box((0.7, 0.3, 0.22), (0.0, y, nose + 0.1), "Frame", n, bevel=0.02, segments=1)
    for side in (-1.0, 1.0):
        shapes.beam((side * 0.25, y - 0.1, nose + 0.2), (side * 0.33, y - 0.25, nose + 0.55), 0.06, "Frame", n, depth=0.04)
        shapes.cylinder(0.03, 0.08, (side * 0.33, y - 0.25, nose + 0.55), "Steel", n, axis="x", segments=8)
    shapes.beam((0.0, y + 0.15, nose + 0.2), (0.0, y + 0.2, nose + 0.5), 0.05, "Steel", n)


def nose_top(t):
    """Height of the nose's front face (below the chamfer to the hood top)."""
    h = t["hood"]
    return h["top_front"] - h["chamfer"][1]


def hood(n, t):
    """The bonnet over the engine: a side profile extruded across, with a grille, louvres
    and a trim stripe. The chamfer (along, down) shapes the nose: small for a square nose,
    long for a raked one."""
    h = t["hood"]
    back = t["cab"]["front"] + 0.04
    cz, cy = h["chamfer"]
    profile = [(back, h["bottom"]), (h["nose"], h["bottom"]), (h["nose"], h["top_front"] - cy),
               (h["nose"] - cz * 0.2, h["top_front"] - cy * 0.35), (h["nose"] - cz, h["top_front"]), (back, h["top_rear"])]
    style = t["cab_style"]
    # A compact tractor's bonnet is rounded off, a square one's crisp.
    bevel = {"compact": (0.09, 3), "square": (0.02, 1)}.get(style, (0.04, 2))
    shapes.prism(profile, h["width"], (0.0, 0.0, 0.0), "Paint", n, axis="x", bevel=bevel[0], segments=bevel[1])
    face = nose_top(t) - h["bottom"]
    if style == "square":
        # The grille fills the nose's face between the lamps, framed in trim.
        grille_h = face - 0.1
        parts.grille(n, (0.0, h["bottom"] + 0.05 + grille_h / 2.0, h["nose"] + 0.005), 0.46, grille_h, bars=8)
        for side in (-1.0, 1.0):
            shapes.box((0.04, grille_h + 0.06, 0.03), (side * 0.25, h["bottom"] + 0.05 + grille_h / 2.0, h["nose"] + 0.01),
                       "PaintTrim", n)
    else:
        grille_h = min(0.36, face - 0.04)
        parts.grille(n, (0.0, h["bottom"] + 0.02 + grille_h / 2.0, h["nose"] + 0.005), 0.46, grille_h, bars=6)
    if style == "panoramic":
        # A second, upper grille in the raked nose, over the lamps.
        top = nose_top(t)
        cz, cy = h["chamfer"]
        shapes.box((0.4, 0.05, cz * 0.6), (0.0, top + cy * 0.35, h["nose"] - cz * 0.45), "Grille", n,
                   pitch=-math.degrees(math.atan2(cy, cz)))
    for side in (-1.0, 1.0):
        for i in range(4):
            shapes.box((0.01, 0.2, 0.08), (side * (h["width"] / 2.0 + 0.002), 1.3, 1.15 + i * 0.13), "Grille", n)
    if t["stripe"]:
        length = h["nose"] - back
        shapes.box((h["width"] + 0.012, 0.035, length - cz * 0.7), (0.0, min(h["top_front"], h["top_rear"]) - 0.1,
                   back + (length - cz * 0.7) / 2.0), "PaintTrim", n)
    else:
        # A trim panel round the grille instead of the stripe.
        shapes.box((0.56, grille_h + 0.1, 0.02), (0.0, h["bottom"] + 0.02 + grille_h / 2.0, h["nose"] + 0.002),
                   "PaintTrim", n)


def cab_body(n, t, outside):
    c = t["cab"]
    x = c["x"]
    # The cab's lower body: floor pan and the panel below the glass.
    shapes.box((2 * x + 0.04, c["floor"] - 0.98, c["front"] - c["rear"] + 0.04), (0.0, (c["floor"] + 0.98) / 2.0,
               (c["front"] + c["rear"]) / 2.0), "Paint", n, bevel=0.03, segments=1)
    style = t["cab_style"]
    if style == "panoramic":
        cab.frame(n, x, c["sill"], c["roof"], c["front"], c["rear"], c["door"])
    else:
        four_posts(n, x, c, post=0.075 if style == "square" else cab.POST)
    # The glass seen from outside catches the sky; from inside the cockpit has its own. The
    # door keeps its pane, which opens with it.
    cab.glass(outside, x, c["sill"], c["roof"], c["front"], c["rear"], c["door"])
    cab.door("DoorL", n, x, c["sill"], c["roof"], c["front"], c["door"])
    cab_roof(n, outside, t)
    overhang, thickness = t["roof"]
    for i in range(t["roof_lamps"]):
        # Work lamps along the roof's front edge (always off: the switched pair is HighBeam).
        lx = (i - (t["roof_lamps"] - 1) / 2.0) * 0.22
        shapes.box((0.14, 0.07, 0.06), (lx, c["roof"] + 0.02, roof_front(t) + 0.02), "Black", n, bevel=0.01,
                   segments=1)
        shapes.box((0.12, 0.05, 0.01), (lx, c["roof"] + 0.02, roof_front(t) + 0.055), "Chrome", n)
    for side, name in ((-1.0, "MirrorL"), (1.0, "MirrorR")):
        cab.mirror(name, n, side, (side * x, 2.35, c["front"] - 0.01), (side * (x + 0.38), 2.2, c["front"] - 0.06))
    parts.steps(n, -x - 0.02, c["front"] + 0.12, 1.0, count=3, width=0.3)
    # Rear mudguards over the big wheels, joined to the cab.
    r = t["rear"]
    zr = -t["base"] / 2.0
    half = t["track"] / 2.0
    for side in (-1.0, 1.0):
        mudguard(n, t, side * (half + 0.01))
        shapes.box((0.05, 0.34, 1.5), (side * (x + 0.03), c["floor"] + 0.05, zr), "Paint", n, bevel=0.01, segments=1)
    cab_lamp = scene.node("CabinLamp", (0.0, c["roof"] - 0.01, (c["front"] + c["rear"]) / 2.0), n)
    shapes.box((0.18, 0.02, 0.08), (0.0, 0.0, 0.0), "CabinLamp", cab_lamp, bevel=0.005, segments=1)


def four_posts(n, x, c, post):
    """A cab's glass house held by its four corner posts alone (the door's rear edge is its
    own), with the rails along the sill."""
    for side in (-1.0, 1.0):
        for z in (c["front"], c["rear"]):
            shapes.beam((side * x, c["sill"], z), (side * x, c["roof"], z), post, "Black", n)
        shapes.beam((side * x, c["sill"], c["front"]), (side * x, c["sill"], c["rear"]), post * 0.8, "Black", n)
    for z in (c["front"], c["rear"]):
        shapes.beam((-x, c["sill"], z), (x, c["sill"], z), post * 0.8, "Black", n)


def roof_front(t):
    """Where the roof's solid front edge is: the panoramic windscreen runs up into the roof."""
    c = t["cab"]
    overhang = t["roof"][0]
    return c["front"] - PANORAMIC_ROOF_GLASS if t["cab_style"] == "panoramic" else c["front"] + overhang


PANORAMIC_ROOF_GLASS = 0.5  # metres of the roof's front that are glass on a panoramic cab


def cab_roof(n, outside, t):
    """compact: a thick roof rounded all round, in the trim colour; square: a flat slab with
    crisp edges and a sun visor over the windscreen; panoramic: the roof set back, the
    windscreen's glass curving up to it."""
    c = t["cab"]
    x = c["x"]
    overhang, thickness = t["roof"]
    style = t["cab_style"]
    mid = (c["front"] + c["rear"]) / 2.0
    length = c["front"] - c["rear"] + 2 * overhang
    if style == "compact":
        shapes.box((2 * (x + overhang), thickness, length), (0.0, c["roof"] + thickness / 2.0, mid), "PaintTrim", n,
                   bevel=thickness * 0.45, segments=3)
    elif style == "square":
        shapes.box((2 * (x + overhang), thickness, length), (0.0, c["roof"] + thickness / 2.0, mid), "Paint", n,
                   bevel=0.015, segments=1)
        shapes.box((2 * x + 0.1, 0.03, 0.32), (0.0, c["roof"] - 0.03, c["front"] + overhang + 0.12), "Black", n,
                   pitch=10.0)
    else:
        back = c["front"] - PANORAMIC_ROOF_GLASS
        cab.roof(n, x, c["roof"] + 0.04, back, c["rear"], thickness=thickness, overhang=overhang)
        # The glass over the driver: from the windscreen's top up to the roof's edge.
        cab.glass_pane([(-x, c["roof"], c["front"]), (x, c["roof"], c["front"]),
                        (x, c["roof"] + 0.04 + thickness * 0.5, back - overhang + 0.02),
                        (-x, c["roof"] + 0.04 + thickness * 0.5, back - overhang + 0.02)], outside)
        for side in (-1.0, 1.0):
            shapes.beam((side * x, c["roof"], c["front"]), (side * x, c["roof"] + 0.04 + thickness * 0.5, back - overhang),
                        cab.POST, "Black", n)


def mudguard(n, t, x):
    """The rear mudguard over a big wheel: compact, round; square, flat-topped with sloped
    ends; panoramic, round and wide with a flap behind."""
    r = t["rear"]
    zr = -t["base"] / 2.0
    radius, width = r["radius"], r["width"] + 0.02
    style = t["cab_style"]
    if style == "square":
        top = radius + radius + 0.1
        run = radius * 0.5
        shapes.box((width, 0.03, 2 * run), (x, top, zr), "Paint", n, bevel=0.01, segments=1)
        slope = math.hypot(radius * 0.75, radius * 0.55)
        angle = math.degrees(math.atan2(radius * 0.55, radius * 0.75))
        for end in (-1.0, 1.0):
            shapes.box((width, 0.03, slope), (x, top - radius * 0.275, zr + end * (run + radius * 0.375)), "Paint", n,
                       bevel=0.01, segments=1, pitch=end * angle)
        return
    wide = 0.1 if style == "panoramic" else 0.0
    shapes.arch((zr, radius), radius + 0.08, radius + 0.11, 8.0, 172.0, width + wide, (x, 0.0, 0.0), "Paint", n,
                steps=12, bevel=0.01)
    if style == "panoramic":
        shapes.box((width + wide, 0.4, 0.02), (x, radius - 0.15, zr - radius - 0.12), "Black", n)


def lighting(n, t):
    """The lamps content switches: headlights and position lamps in the nose, work lamps
    (high beam, reversing) and indicators on the roof, rear clusters on the mudguards."""
    h, c = t["hood"], t["cab"]
    nose = h["nose"] + 0.006
    overhang, thickness = t["roof"]
    front_edge, roof_rear = roof_front(t) + 0.005, c["rear"] - overhang - 0.005
    roof_y = c["roof"] + thickness / 2.0
    for side, s in ((-1.0, "L"), (1.0, "R")):
        style = t["headlamps"]
        if style == "slim":
            top = nose_top(t) - 0.05
            lamps.lamp("LowBeam" + s, (side * 0.33, top, nose), (0.15, 0.05), "LampWhite", n)
            lamps.lamp("PositionF" + s, (side * 0.33, top - 0.09, nose), (0.1, 0.03), "LampWhite", n)
        else:
            lamps.lamp("LowBeam" + s, (side * 0.33, 1.33, nose), (0.13, 0.09 if style == "box" else 0.12), "LampWhite",
                       n, round_glass=style == "round")
            lamps.lamp("PositionF" + s, (side * 0.33, 1.2, nose), (0.08, 0.04), "LampWhite", n)
        lamps.lamp("HighBeam" + s, (side * 0.42, roof_y, front_edge), (0.16, 0.07), "LampWhite", n)
        lamps.lamp("BlinkerF" + s, (side * (c["x"] + 0.02), roof_y, front_edge), (0.1, 0.06), "LampAmber", n)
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


def outside_only(n, t, lift):
    """What the cockpit view would have in its way (the exhaust stack, the beacons), the
    cab's glass as seen from outside, and a plain seat and steering wheel seen through it
    (where the cockpit has them: lifted, and unscaled once the model is scaled)."""
    h, c = t["hood"], t["cab"]
    x, top, z = t["exhaust"]
    slope = (h["top_rear"] - h["top_front"]) / (h["nose"] - h["chamfer"][0] - c["front"])
    base_y = h["top_front"] + (h["nose"] - h["chamfer"][0] - z) * slope - 0.02
    if t["cab_style"] == "panoramic":
        # Up the right front post, clear of the driver's view down the bonnet.
        post_x, post_z = c["x"] + 0.1, c["front"] - 0.16
        parts.exhaust(n, (post_x, h["top_rear"] - 0.05, post_z), top)
        shapes.beam((c["x"], 1.9, c["front"]), (post_x, 1.9, post_z), 0.03, "Black", n)
        shapes.beam((c["x"], 2.4, c["front"]), (post_x, 2.4, post_z), 0.03, "Black", n)
    else:
        parts.exhaust(n, (x, base_y, z), top)
    shapes.cylinder(0.08, 0.3, (-x, base_y + 0.15, z + 0.1), "Black", n, segments=12)
    shapes.cylinder(0.1, 0.08, (-x, base_y + 0.34, z + 0.1), "Black", n, segments=12)
    overhang, thickness = t["roof"]
    for i in range(t["beacons"]):
        bx = 0.45 if t["beacons"] == 1 else (i * 2 - 1) * 0.5
        lamps.beacon((bx, c["roof"] + thickness + 0.06, (c["front"] + c["rear"]) / 2.0 - 0.3), n)
    s = t["scale"]
    ex, ey, ez = t["eye"]

    def at(px, py, pz):
        return (px / s, (py + lift[1]) / s, (pz + lift[2]) / s)
    shapes.box((0.46 / s, 0.5 / s, 0.1 / s), at(ex, ey - 0.45, ez - 0.2), "Seat", n, bevel=0.03, segments=1, pitch=-12.0)
    shapes.box((0.48 / s, 0.1 / s, 0.44 / s), at(ex, ey - 0.72, ez + 0.05), "Seat", n, bevel=0.03, segments=1)
    shapes.cylinder(0.19 / s, 0.03 / s, at(0.0, 1.92, -0.72), "Black", n, axis="z", segments=16, pitch=55.0)
    shapes.box((0.4 / s, 0.15 / s, 0.1 / s), at(0.0, 2.04, -0.4), "Dash", n, bevel=0.02, segments=1, pitch=22.0)


def cockpit(n, t, lift):
    """The cab from the driver's seat (drawn in the cockpit view only), built for tractor0's
    cab and lifted into a scaled one; its glass and floor are the scaled cab's own."""
    c = t["cab"]
    s = t["scale"]
    ex, ey, ez = t["eye"]
    _, ly, lz = lift
    cab.glass(n, c["x"] * s, c["sill"] * s - ly, c["roof"] * s - ly, c["front"] * s - lz, c["rear"] * s - lz,
              c["door"] * s - lz, material="GlassInside")
    if t["cab_style"] == "panoramic":
        x, roof, front = c["x"] * s, c["roof"] * s - ly, c["front"] * s - lz
        rise, back = (0.04 + t["roof"][1] * 0.5) * s, (PANORAMIC_ROOF_GLASS + t["roof"][0] - 0.02) * s
        cab.glass_pane([(-x, roof, front), (x, roof, front), (x, roof + rise, front - back), (-x, roof + rise, front - back)],
                       n, "GlassInside")
    shapes.box((2 * c["x"] * s - 0.08, 0.02, (c["front"] - c["rear"]) * s - 0.08),
               (0.0, c["floor"] + 0.01, (c["front"] + c["rear"]) * s / 2.0 - lz), "Floor", n)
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
