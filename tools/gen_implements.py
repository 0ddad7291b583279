#!/usr/bin/env python3
"""Writes every towed machine of the catalogue as its own prefab (content/Vehicles/<name>.json):
ploughs, seeders, sprayers, tractor and truck trailers and the combines' headers, plus the
map icon they share (Vehicles/minimap_icon_machine.json).

Each is built from simple shapes that read as the machine (shares on a plough frame, a hopper
on a seeder, a boom on a sprayer, a bed on a trailer, a reel on a wheat header, snouts on a
corn header) and carries what the game needs of it:

- the machine's record (Plow, Seeder, Sprayer or Trailer) with its catalogue id, its hitch
  joint's limits and, for the tools, the brush half-width in mask pixels;
- a body (Rigidbody) whose solid colliders stay clear of the ground, so a hitched tool hangs on
  its hitch and does not drag; the cargo trailers roll on wheels of their own (VehiclePhysics
  without a driver);
- the nodes, by name: `Hitch` the hitch eye (a trigger with the TrailerAttach), `Work` the
  point under the tool where it works the ground, `Reach` a trigger along the tool's working
  parts that meets the field and its plants, `Foot` the parking stand, `Sign` the plate shown
  while parked, `Lamps/BrakeL` ... the rear lamps, `Wheels/WheelL` ... the turning wheels,
  `Dust`, and `Boom` (sprayers, the work animation) with its jets.

A machine's root stands on the ground line. The hitch eye of a mounted tool sits well below a
tractor's hitch point, so hitching lifts the tool off the ground (and keeps it clear when the
tractor squats under its weight); working lowers it by its twist limits (the joint's twist
axis is the machine's x: a positive twist drops its rear).
Run from the repository root: python3 tools/gen_implements.py (the same files every time).
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "models"))
from lib import glb  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..", "content")
LAYER = 8  # exterior models of vehicles
ICON = "Vehicles/minimap_icon_machine"

DARK = [0.12, 0.12, 0.12]
STEEL = [0.62, 0.62, 0.64]
RUBBER = [0.07, 0.07, 0.07]
SIGN = [0.95, 0.8, 0.15]

# ---------------------------------------------------------------- building blocks


def r(values):
    return [round(float(x), 3) for x in values]


def obj(name, pos=None, components=None, children=None, euler=None, tag=None, active=True, scale=None):
    o = {"name": name, "layer": LAYER}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    t = {}
    if pos is not None:
        t["position"] = r(pos)
    if euler is not None:
        t["euler"] = r(euler)
    if scale is not None:
        t["scale"] = r(scale)
    if t:
        o["transform"] = t
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def mesh(shape, size, colour, segments=None, gloss=None):
    m = {"shape": shape, "size": r(size)}
    if segments:
        m["segments"] = segments
    mat = {"color": colour}
    if gloss:
        mat["glossiness"] = gloss
    return {"type": "MeshRenderer", "mesh": m, "material": mat}


def part(name, shape, size, pos, colour, euler=None, segments=None, gloss=None):
    return obj(name, pos, [mesh(shape, size, colour, segments, gloss)], euler=euler)


def paint(name, shape, size, pos, colour, euler=None, segments=None):
    return part(name, shape, size, pos, colour, euler, segments, gloss=0.35)


def box_collider(size, centre, trigger=False):
    c = {"type": "BoxCollider", "size": r(size), "center": r(centre)}
    if trigger:
        c["isTrigger"] = True
    return c


def wheel(name, x, y, z, radius, width, left, colour):
    """A turning wheel: a tyre and a hub. The left ones are turned round, so the same turn
    about their own x rolls both sides forward."""
    return obj(name, [x, y, z], euler=[0, 180, 0] if left else None, children=[
        part("Tyre", "cylinder", [2 * radius, width, 2 * radius], [0, 0, 0], RUBBER, euler=[0, 0, 90], segments=18),
        part("Hub", "cylinder", [radius, width + 0.02, radius], [0, 0, 0], colour, euler=[0, 0, 90], segments=10),
        part("Spoke", "box", [width + 0.04, 0.08, radius * 1.6], [0, 0, 0], DARK),
    ])


def lamp(name, pos, off, on):
    return obj(name, pos, [mesh("box", [0.16, 0.1, 0.04], off),
                           {"type": "VehicleLight", "matOff": {"color": off}, "matOn": {"color": on, "emission": on}}])


def lamp_board(half_width, y, z):
    """The rear lamps of a towed machine, switched with the towing vehicle's."""
    red, red_on = [0.35, 0.04, 0.04], [1.0, 0.08, 0.05]
    tail, tail_on = [0.3, 0.05, 0.05], [0.8, 0.1, 0.06]
    amber, amber_on = [0.45, 0.28, 0.05], [1.0, 0.6, 0.05]
    white, white_on = [0.55, 0.55, 0.5], [1.0, 0.97, 0.85]
    x = half_width - 0.15
    items = [
        ("BrakeL", [-x, y, z], red, red_on, "stops"), ("BrakeR", [x, y, z], red, red_on, "stops"),
        ("TailL", [-x, y + 0.12, z], tail, tail_on, "pozitii_spate"), ("TailR", [x, y + 0.12, z], tail, tail_on, "pozitii_spate"),
        ("BlinkerL", [-x - 0.05, y - 0.12, z], amber, amber_on, "blinkers_left"),
        ("BlinkerR", [x + 0.05, y - 0.12, z], amber, amber_on, "blinkers_right"),
        ("ReverseL", [-x + 0.2, y, z], white, white_on, "rear_lights"),
        ("ReverseR", [x - 0.2, y, z], white, white_on, "rear_lights"),
    ]
    children, refs = [], {}
    for name, pos, off, on, field in items:
        children.append(lamp(name, pos, off, on))
        refs.setdefault(field, []).append("@Lamps/" + name)
    children.append(part("Board", "box", [2 * half_width, 0.08, 0.06], [0, y - 0.2, z + 0.05], DARK))
    return obj("Lamps", children=children), refs


def hitch_eye(pos, only_combines=False, pickups=False):
    attach = {"type": "TrailerAttach"}
    if only_combines:
        attach["only_combines"] = True
    if pickups:
        attach["pickup_compatibility"] = True
    # Tall, so a hitch point a little above or below the eye still meets it.
    return obj("Hitch", pos, [box_collider([0.6, 0.9, 0.6], [0, 0, 0], trigger=True), attach],
               children=[part("Eye", "cylinder", [0.16, 0.06, 0.16], [0, 0, 0], STEEL, segments=10)])


def sign(pos):
    """The plate above a parked machine."""
    return obj("Sign", pos, children=[
        part("Post", "box", [0.06, 0.9, 0.06], [0, 0.45, 0], DARK),
        part("Plate", "box", [0.7, 0.4, 0.04], [0, 1.05, 0], SIGN),
    ])


def dust(pos, width):
    return obj("Dust", pos, [{"type": "ParticleSystem", "startLifetime": 1.6, "startSpeed": 0.8,
                              "startSize": 0.6, "endSize": 2.2, "emissionRate": round(8 + 4 * width), "maxParticles": 80,
                              "gravity": -0.02, "color": [0.5, 0.4, 0.28, 0.45], "spreadAngle": 40,
                              "playOnAwake": False}], euler=[-110, 0, 0])


def body(mass, com, angular_drag=0.8):
    return {"type": "Rigidbody", "mass": mass, "angularDrag": angular_drag, "drag": 0.05,
            "automaticCenterOfMass": False, "centerOfMass": r(com)}


def record(kind, m, extra):
    rec = {"type": kind, "trailer_id": m["id"]}
    if kind != "Sprayer":  # a sprayer has no minimap icon of its own
        rec["icon_minimap"] = ICON
    rec.update(extra)
    return rec


def machine(m, components, children):
    return {"name": m["name"], "layer": LAYER, "components": components, "children": children}


# ---------------------------------------------------------------- mounted tools

# Mounted tools hang on the hitch: the eye 0.35 m below a tractor's hitch point (0.7 m up at
# rest), so hitching lifts them clear of the ground; in transport they are held level (gravity
# keeps them on the upper twist limit), working lowers the rear by the working twist.
TOOL_EYE = [0, 0.35, 0.3]
TOOL_JOINT = dict(swing_axis=[1, 0, 0], swing_limit1=3, swing_limit2=3, high_twist=0, low_twist=-2)


def tool_common(m, length, half_width, work_drop, board=None):
    """Hitch, work point, reach, stand, plate, lamps and dust of a mounted tool that works
    `length` metres behind its eye. `board`: where its lamp board sits (x, z, half width),
    across its rear by default."""
    bx, bz, bhalf = board or (0.0, -length - 0.05, half_width)
    board, refs = lamp_board(bhalf, 0.85, bz)
    board["transform"] = {"position": r([bx, 0, 0])}
    children = [
        hitch_eye(TOOL_EYE),
        obj("Work", [0, 0, -length * 0.55]),
        obj("Reach", components=[box_collider([2 * half_width, 0.5, length], [0, 0.25, -length * 0.5], trigger=True)]),
        obj("Foot", [0, 0, 0.05], children=[
            part("Leg", "box", [0.08, 0.45, 0.08], [0, 0.225, 0], DARK),
            part("Pad", "box", [0.3, 0.04, 0.3], [0, 0.02, 0], DARK)]),
        sign([half_width * 0.6, 0.75, -length * 0.4]),
        board,
        dust([0, 0.15, -length - 0.3], 2 * half_width),
    ]
    fields = dict(TOOL_JOINT, center_of_trailer="@Work", trailer_collider="@Headstock", foot="@Foot",
                  info_plate="@Sign", dust=["@Dust"], work_high_twist=work_drop, work_low_twist=0)
    fields.update(refs)
    return children, fields


def headstock(colour):
    """The A-frame that meets the tractor; its own collider, off while the tractor drives itself."""
    return obj("Headstock", [0, 0, 0], [box_collider([0.9, 0.5, 0.3], [0, 0.6, 0.05])], children=[
        paint("Mast", "box", [0.9, 0.5, 0.2], [0, 0.6, 0.05], colour),
        part("Pin", "box", [1.0, 0.06, 0.06], [0, 0.55, 0.25], STEEL)])


def plough(m):
    """Bodies staggered along a diagonal beam: each turns its furrow beside the last one's."""
    red = m["colour"]
    n, spacing = m["bodies"], m["spacing"]
    length = 0.9 + n * spacing
    half = m["width"] / 2
    legs = []
    for i in range(n):
        legs.append((-half + 0.3 + (2 * half - 0.6) * (i + 0.5) / n, -0.9 - i * spacing))
    (x0, z0), (x1, z1) = legs[0], legs[-1]
    beam = math.hypot(x1 - x0, z1 - z0) + 0.8
    yaw = math.degrees(math.atan2(x1 - x0, z1 - z0))
    parts = [paint("Beam", "box", [0.2, 0.2, beam], [(x0 + x1) / 2, 0.7, (z0 + z1) / 2], red, euler=[0, yaw, 0]),
             paint("Drawbar", "box", [0.16, 0.16, abs(z0) + 0.3], [x0 / 2, 0.65, z0 / 2], red,
                   euler=[0, math.degrees(math.atan2(x0, z0)) + 180, 0])]
    for i, (x, z) in enumerate(legs):
        parts.append(paint("Leg%d" % i, "box", [0.1, 0.5, 0.14], [x, 0.45, z], red))
        parts.append(part("Mouldboard%d" % i, "box", [0.05, 0.45, 0.8], [x + 0.18, 0.27, z - 0.15], STEEL, euler=[0, 40, -15],
                          gloss=0.5))
        parts.append(part("Share%d" % i, "box", [0.3, 0.04, 0.4], [x + 0.05, 0.05, z + 0.15], STEEL, euler=[0, 40, 0], gloss=0.5))
    # The lamp board on a bracket at the beam's rear end.
    children, fields = tool_common(m, length, half, m["drop"], board=(x1 - 0.5, z1 - 0.5, 0.7))
    frame = box_collider([2 * half - 0.2, 0.2, length - 0.6], [0, 0.7, -length * 0.5 - 0.2])
    children[0:0] = [headstock(red), obj("Body", components=[frame], children=parts)]
    fields["plow_width"] = m["brush"]
    return machine(m, [record("Plow", m, fields), body(m["mass"], [0, 0.5, -0.7])], children)


def seeder(m):
    colour = m["colour"]
    half = m["width"] / 2
    length = 1.8
    parts = [
        paint("Hopper", "box", [2 * half - 0.2, 0.8, 0.9], [0, 1.15, -0.75], colour),
        paint("HopperLid", "box", [2 * half - 0.1, 0.08, 1.0], [0, 1.59, -0.75], colour),
        part("Frame", "box", [2 * half, 0.16, 1.2], [0, 0.65, -0.9], DARK),
        part("RollerAxle", "box", [2 * half, 0.06, 0.06], [0, 0.3, -1.55], STEEL),
    ]
    coulters = int(m["width"] / 0.25)
    for i in range(coulters):
        x = -half + 0.15 + (2 * half - 0.3) * i / max(1, coulters - 1)
        parts.append(part("Coulter%d" % i, "box", [0.04, 0.5, 0.28], [x, 0.3, -0.95], STEEL))
    children, fields = tool_common(m, length, half, m["drop"])
    wheels = [wheel("WheelL", -half * 0.5, 0.3, -1.55, 0.28, half - 0.2, True, colour),
              wheel("WheelR", half * 0.5, 0.3, -1.55, 0.28, half - 0.2, False, colour)]
    children[0:0] = [headstock(colour), obj("Body", components=[box_collider([2 * half, 1.0, 1.2], [0, 1.1, -0.8])], children=parts),
                     obj("Wheels", children=wheels)]
    fields.update(seed_width=m["brush"], rotable_wheels_L=["@Wheels/WheelL"], rotable_wheels_R=["@Wheels/WheelR"])
    return machine(m, [record("Seeder", m, fields), body(m["mass"], [0, 0.8, -0.7])], children)


def sprayer(m):
    colour = m["colour"]
    boom = m["boom"]
    length = 1.6
    folded = 0.28  # the boom telescoped in for transport, as a share of its working width
    parts = [
        paint("Tank", "cylinder", [1.3, 1.4, 1.3], [0, 1.25, -0.75], colour, euler=[0, 0, 90], segments=16),
        part("Frame", "box", [1.6, 0.16, 1.3], [0, 0.5, -0.8], DARK),
        part("Pump", "box", [0.4, 0.3, 0.3], [0, 0.45, -0.1], DARK),
    ]
    jets = []
    count = m["jets"]
    for i in range(count):
        x = -0.5 + (i + 0.5) / count  # along the boom, which is 1 m long before its scale
        jets.append(obj("Jet%d" % i, [x, -0.05, 0], [{"type": "ParticleSystem", "startLifetime": 0.45, "startSpeed": 2.5,
                                                      "startSize": 0.18, "endSize": 0.7, "emissionRate": 40, "maxParticles": 30,
                                                      "gravity": 0.4, "color": [0.85, 0.92, 1.0, 0.4], "spreadAngle": 20,
                                                      "playOnAwake": False}], euler=[90, 0, 0]))
    boom_obj = obj("Boom", [0, 0.9, -1.55], [
        {"type": "Animator", "defaultState": "folded", "states": [
            {"name": "folded", "clip": {"name": "folded", "scale": [{"t": 0, "v": [boom * folded, 1, 1]}]}},
            {"name": "open", "clip": {"name": "open", "scale": [{"t": 0, "v": [boom * folded, 1, 1]}, {"t": 1.2, "v": [boom, 1, 1]}]}},
            {"name": "close", "clip": {"name": "close", "scale": [{"t": 0, "v": [boom, 1, 1]}, {"t": 1.2, "v": [boom * folded, 1, 1]}]}},
        ]}], scale=[boom * folded, 1, 1], children=[
        part("Bar", "box", [1.0, 0.1, 0.1], [0, 0, 0], STEEL),
        part("Truss", "box", [1.0, 0.04, 0.04], [0, 0.18, 0], STEEL)] + jets)
    children, fields = tool_common(m, length, 0.85, m["drop"])
    # The spray covers the boom's width: the reach goes with it.
    children[2] = obj("Reach", components=[box_collider([boom, 0.5, length], [0, 0.25, -length * 0.5], trigger=True)])
    children[0:0] = [headstock(colour), obj("Body", components=[box_collider([1.6, 1.3, 1.3], [0, 1.2, -0.8])], children=parts),
                     boom_obj]
    fields.update(spray_particles=["@Boom/Jet%d" % i for i in range(count)], animator="@Boom",
                  open_animation="open", close_animation="close")
    return machine(m, [record("Sprayer", m, fields), body(m["mass"], [0, 0.9, -0.7])], children)


# ---------------------------------------------------------------- wheeled trailers

GRAIN = [0.86, 0.7, 0.32]
WOOD, BARK = [0.62, 0.45, 0.26], [0.36, 0.25, 0.15]
HAY = [0.88, 0.78, 0.42]
TIP_ANGLE = -38  # degrees the bed tips up at the front to unload


def tipper_animator():
    """The bed tips about its rear edge to unload and comes back down."""
    tip = [0, 0, 0], [TIP_ANGLE, 0, 0]
    return {"type": "Animator", "defaultState": "idle", "states": [
        {"name": "idle", "clip": {"name": "idle", "euler": [{"t": 0, "v": tip[0]}]}},
        {"name": "unload", "clip": {"name": "unload", "euler": [{"t": 0, "v": tip[0]}, {"t": 2.0, "v": tip[1]}]}},
        {"name": "return", "clip": {"name": "return", "euler": [{"t": 0, "v": tip[1]}, {"t": 2.0, "v": tip[0]}]}},
    ]}


def grain_load(half, length, sides):
    """The grain in the bed. Its frame is turned so that its local -z is up: the load rises
    along -z from the bed's floor (empty, hidden) to just under the rim (full)."""
    w, l, h = 2 * half - 0.2, length - 0.2, sides - 0.05
    load = obj("Load", [0, 0, 0], active=False, children=[
        part("Grain", "box", [w, l, h], [0, 0, h / 2], GRAIN),
        part("Heap", "sphere", [w * 0.92, l * 0.92, 0.35], [0, 0, 0], GRAIN, segments=14),
    ])
    return obj("LoadFrame", [0, 0.06, 0], euler=[90, 0, 0], children=[load]), h


def logs(half, length, rows):
    """Logs lying along the bed in `rows` layers."""
    children = []
    d, n = 0.42, max(2, int((2 * half - 0.3) / 0.45))
    for layer in range(rows):
        for i in range(n - layer):
            x = -half + 0.3 + (i + 0.5 * layer) * (2 * half - 0.6) / max(1, n - 1)
            log = part("Log%d_%d" % (layer, i), "cylinder", [d, length - 0.3, d], [x, 0.06 + d / 2 + layer * d * 0.85, 0],
                       BARK, euler=[90, 0, 0], segments=10)
            log["children"] = [part("Cut", "cylinder", [d * 0.85, length - 0.26, d * 0.85], [0, 0, 0], WOOD, segments=10)]
            children.append(log)
    return obj("Logs", [0, 0, 0], active=False, children=children)


def hays(half, length):
    """Square bales stacked two high along the bed."""
    children = []
    count = max(1, int((length - 0.3) // 1.25))
    for layer in range(2):
        for row in range(count):
            for side in (-1, 1):
                z = -length / 2 + 0.2 + (row + 0.5) * (length - 0.4) / count
                children.append(part("Bale%d_%d_%d" % (layer, row, side + 1), "box", [half - 0.1, 0.55, 1.15],
                                     [side * (half / 2), 0.06 + 0.28 + layer * 0.57, z], HAY))
    return obj("Hays", [0, 0, 0], active=False, children=children)


def tipping_particles(pos, width):
    return obj("TipStream", pos, [{"type": "ParticleSystem", "startLifetime": 1.2, "startSpeed": 0.6,
                                   "startSize": 0.3, "endSize": 0.5, "emissionRate": round(30 + 20 * width),
                                   "maxParticles": 150, "gravity": 1.0, "color": GRAIN + [1.0], "spreadAngle": 30,
                                   "playOnAwake": False}], euler=[180, 0, 0])


def trailer(m):
    """A cargo trailer on its own wheels, its drawbar held up by the hitch. The cargo trailers
    tip their bed about its rear edge and carry grain, logs or hay in it."""
    colour = m["colour"]
    half, bed = m["width"] / 2, m["length"]
    radius, axles = m["radius"], m["axles"]
    front, rear = bed * 0.55, -bed * 0.45  # a little ahead of the axles: the drawbar carries a share
    deck = radius * 2 + 0.15
    sides = m["sides"]
    eye_z = front + m["drawbar"]
    cargo = m.get("cargo")
    mid = (front + rear) / 2
    # The bed and what it carries hang from the tipper's pivot at the bed's rear edge.
    pivot = [0, deck, rear]
    def on_bed(pos):
        return [pos[0] - pivot[0], pos[1] - pivot[1], pos[2] - pivot[2]]
    bed_parts = [paint("Bed", "box", [2 * half, 0.12, bed], on_bed([0, deck, mid]), colour)]
    frame = [
        part("Chassis", "box", [0.9, 0.2, bed], [0, deck - 0.15, mid], DARK),
        part("Pole", "box", [0.14, 0.14, m["drawbar"]], [0, 0.75, front + m["drawbar"] / 2], DARK),
        part("Yoke", "box", [0.5, deck - 0.9, 0.14], [0, (deck + 0.6) / 2, front - 0.1], DARK),
    ]
    if sides > 0:
        y = deck + sides / 2
        bed_parts += [
            paint("SideL", "box", [0.08, sides, bed], on_bed([-half, y, mid]), colour),
            paint("SideR", "box", [0.08, sides, bed], on_bed([half, y, mid]), colour),
            paint("Front", "box", [2 * half, sides + 0.3, 0.08], on_bed([0, y + 0.15, front]), colour),
            paint("Back", "box", [2 * half, sides, 0.08], on_bed([0, y, rear]), colour),
        ]
    else:
        for i in range(4):
            z = rear + 0.3 + i * (bed - 0.6) / 3
            bed_parts += [part("StakeL%d" % i, "box", [0.08, 1.2, 0.08], on_bed([-half, deck + 0.6, z]), DARK),
                          part("StakeR%d" % i, "box", [0.08, 1.2, 0.08], on_bed([half, deck + 0.6, z]), DARK)]
    cargo_fields = {}
    if cargo:
        # What the bed carries, each on the floor of the bed at its middle.
        floor = obj("Cargo", on_bed([0, deck, mid]))
        floor["children"] = [logs(half, bed, 3 if sides == 0 else 2)]
        cargo_fields["Logs"] = "@Body/Tipper/Cargo/Logs"
        if "hay" in cargo:
            floor["children"].append(hays(half, bed))
            cargo_fields["Hays"] = "@Body/Tipper/Cargo/Hays"
        if "grain" in cargo:
            frame_obj, rise = grain_load(half, bed, sides)
            floor["children"].append(frame_obj)
            cargo_fields.update({"pamant_bena": "@Body/Tipper/Cargo/LoadFrame/Load", "init_pos_pamant": [0, 0, 0],
                                 "height_multiplier": round(rise, 3), "trailer_load_capacity": m.get("capacity", 100),
                                 "remorca_particles": "@Body/Tipper/TipStream", "animator": "@Body/Tipper"})
        bed_parts.append(floor)
        if "grain" in cargo:
            bed_parts.append(tipping_particles([0, 0.2, -0.2], 2 * half))
    tipper = obj("Tipper", pivot, [tipper_animator()] if cargo and "grain" in cargo else None, children=bed_parts)
    parts = frame + [tipper]
    travel = 0.15
    share = m["mass"] * 0.85 / (2 * len(axles))
    spring = share * 9.81 / (0.5 * travel)
    physics_wheels, visual_wheels, axle_defs = [], [], []
    for k, z in enumerate(axles):
        suffix = "" if k == 0 else str(k + 1)
        for side, x in (("L", -half + 0.25), ("R", half - 0.25)):
            physics_wheels.append(obj("Mount" + side + suffix, [x, radius + travel * 0.7, z], [
                {"type": "WheelCollider", "radius": radius, "suspensionTravel": travel, "spring": round(spring),
                 "damper": round(2.0 * (spring * share) ** 0.5), "grip": 1.0, "wheelMass": round(20 + 60 * radius)}]))
            visual_wheels.append(wheel("Wheel" + side + suffix, x, radius, z, radius, 0.35, side == "L", STEEL))
        axle_defs.append({"leftWheel": "@Mounts/MountL" + suffix, "rightWheel": "@Mounts/MountR" + suffix,
                          "brakeShare": 0.5})
    board, refs = lamp_board(half, deck - 0.2, rear - 0.06)
    height = deck + max(sides, 0.4)
    children = [
        obj("Body", components=[box_collider([2 * half, height - deck + 0.2, bed], [0, (deck + height) / 2, mid])],
            children=parts),
        obj("Drawbar", components=[box_collider([0.3, 0.3, m["drawbar"] - 0.3], [0, 0.8, front + m["drawbar"] / 2 - 0.15])]),
        hitch_eye([0, 0.75, eye_z], pickups=m.get("pickups", False)),
        obj("Mounts", children=physics_wheels),
        obj("Wheels", children=visual_wheels),
        obj("Foot", [0, 0, eye_z - 0.5], children=[
            part("Jack", "cylinder", [0.1, 0.7, 0.1], [0, 0.4, 0], DARK, segments=8),
            part("Pad", "box", [0.25, 0.04, 0.25], [0, 0.02, 0], DARK)]),
        sign([half - 0.3, height, front - 0.4]),
        board,
    ]
    left = ["@Wheels/WheelL" + ("" if k == 0 else str(k + 1)) for k in range(len(axles))]
    right = ["@Wheels/WheelR" + ("" if k == 0 else str(k + 1)) for k in range(len(axles))]
    fields = dict(swing_axis=[1, 0, 0], swing_limit1=70, swing_limit2=15, high_twist=20, low_twist=-20,
                  trailer_collider="@Drawbar", foot="@Foot", info_plate="@Sign", rotable_wheels_L=left, rotable_wheels_R=right)
    fields.update(refs)
    fields.update(cargo_fields)
    components = [record("Trailer", m, fields), body(m["mass"], [0, deck * 0.8, 0.15], angular_drag=0.3),
                  {"type": "VehiclePhysics", "axles": axle_defs, "rollDamping": 3.0, "dragArea": 1.5}]
    return machine(m, components, children)


# ---------------------------------------------------------------- headers

def header(m):
    """A combine's header, held rigidly in front of the feeder house."""
    colour = m["colour"]
    half = m["width"] / 2
    parts = [
        paint("Trough", "box", [2 * half, 0.45, 1.5], [0, 0.45, 0.15], colour),
        paint("BackWall", "box", [2 * half, 0.9, 0.12], [0, 0.8, -0.6], colour),
        paint("EndL", "box", [0.1, 0.8, 1.6], [-half, 0.6, 0.1], colour),
        paint("EndR", "box", [0.1, 0.8, 1.6], [half, 0.6, 0.1], colour),
        part("Auger", "cylinder", [0.4, 2 * half - 0.3, 0.4], [0, 0.55, -0.25], STEEL, euler=[0, 0, 90], segments=12),
    ]
    if m["reel"]:
        parts += [
            part("Reel", "cylinder", [1.0, 2 * half - 0.3, 1.0], [0, 1.45, 0.55], [0.75, 0.12, 0.08], euler=[0, 0, 90], segments=8),
            part("ReelArmL", "box", [0.08, 0.1, 1.2], [-half + 0.1, 1.3, 0.0], DARK, euler=[-20, 0, 0]),
            part("ReelArmR", "box", [0.08, 0.1, 1.2], [half - 0.1, 1.3, 0.0], DARK, euler=[-20, 0, 0]),
            part("Cutterbar", "box", [2 * half, 0.05, 0.15], [0, 0.2, 0.9], STEEL),
        ]
    else:
        rows = m["rows"]
        for i in range(rows):
            x = -half + (2 * half) * (i + 0.5) / rows
            parts.append(paint("Snout%d" % i, "box", [0.3, 0.35, 1.2], [x, 0.4, 1.3], colour, euler=[15, 0, 0]))
            parts.append(part("Tip%d" % i, "box", [0.2, 0.2, 0.3], [x, 0.28, 1.95], colour, euler=[30, 0, 0]))
    children = [
        obj("Body", components=[box_collider([2 * half, 0.9, 1.6], [0, 0.8, 0.1])], children=parts),
        hitch_eye([0, 0.8, -0.75], only_combines=True),
        obj("Reach", components=[box_collider([2 * half, 1.0, 1.8], [0, 0.5, 0.5], trigger=True)]),
        obj("Foot", children=[part("SkidL", "box", [0.12, 0.2, 1.2], [-half * 0.6, 0.1, 0.1], DARK),
                              part("SkidR", "box", [0.12, 0.2, 1.2], [half * 0.6, 0.1, 0.1], DARK)]),
        sign([half - 0.4, 1.25, -0.5]),
    ]
    fields = dict(isHeader=True, swing_axis=[1, 0, 0], swing_limit1=0.5, swing_limit2=0.5, high_twist=0, low_twist=0,
                  foot="@Foot", info_plate="@Sign")
    if m["reel"]:
        fields["spiner"] = "@Body/Reel"
    kind = "WheatHeader" if m["reel"] else "CornHeader"
    return machine(m, [record(kind, m, fields), body(m["mass"], [0, 0.7, 0.1])], children)


# ---------------------------------------------------------------- the catalogue's towed machines

# brush: half-width in mask pixels. A normal field's auto-drive passes are under 3 m apart and
# its mask has 3.1 pixels a metre: the narrowest brush (11 pixels, 3.5 m) still covers each
# pass, the wider ones overlap and finish a field driven by hand sooner.
MACHINES = [
    dict(name="plug0", model="Models/plug0", id=7, make=plough, colour=[0.72, 0.1, 0.06], bodies=4, spacing=0.7, width=3.5, brush=5, mass=500, drop=10),
    dict(name="plug1", model="Models/plug1", id=8, make=plough, colour=[0.15, 0.35, 0.65], bodies=5, spacing=0.7, width=4.8, brush=7, mass=650, drop=10),
    dict(name="plug2", model="Models/plug2", id=9, make=plough, colour=[0.12, 0.45, 0.18], bodies=6, spacing=0.7, width=6.1, brush=9, mass=800, drop=9),
    dict(name="semanatoare0", model="Models/semanatoare0", id=10, make=seeder, colour=[0.2, 0.5, 0.15], width=3.5, brush=5, mass=550, drop=5),
    dict(name="semanatoare1", model="Models/semanatoare1", id=11, make=seeder, colour=[0.85, 0.45, 0.08], width=4.8, brush=7, mass=700, drop=5),
    dict(name="semanatoare2", model="Models/semanatoare2", id=12, make=seeder, colour=[0.15, 0.3, 0.6], width=6.1, brush=9, mass=850, drop=5),
    dict(name="remorca0", model="Models/remorca0", id=13, make=trailer, colour=[0.15, 0.3, 0.65], width=2.3, length=4.6, radius=0.5, axles=[0.0],
         drawbar=1.6, sides=0.9, mass=2000, cargo=("grain", "hay")),
    dict(name="remorca1", model="Models/remorca1", id=14, make=trailer, colour=[0.7, 0.12, 0.08], width=2.5, length=6.0, radius=0.55,
         axles=[0.55, -0.55], drawbar=1.8, sides=1.1, mass=3000, cargo=("grain", "hay")),
    dict(name="remorca2", model="Models/remorca2", id=15, make=trailer, colour=[0.45, 0.47, 0.5], width=1.8, length=3.0, radius=0.4, axles=[0.0],
         drawbar=1.4, sides=0.5, mass=700, pickups=True),
    dict(name="sprayer0", model="Models/sprayer0", id=16, make=sprayer, colour=[0.9, 0.9, 0.88], boom=10.0, jets=8, mass=600, drop=3),
    dict(name="sprayer1", model="Models/sprayer1", id=17, make=sprayer, colour=[0.92, 0.7, 0.1], boom=12.0, jets=10, mass=750, drop=3),
    dict(name="corn_small", model="Models/corn_small", id=18, make=header, colour=[0.9, 0.75, 0.1], width=4.5, reel=False, rows=6, mass=1200),
    dict(name="corn_big", model="Models/corn_big", id=19, make=header, colour=[0.9, 0.75, 0.1], width=6.0, reel=False, rows=8, mass=1600),
    dict(name="wheat_small", model="Models/wheat_small", id=20, make=header, colour=[0.9, 0.75, 0.1], width=5.0, reel=True, mass=1100),
    dict(name="wheat_big", model="Models/wheat_big", id=21, make=header, colour=[0.9, 0.75, 0.1], width=7.0, reel=True, mass=1500),
    dict(name="trailer0", model="Models/trailer0", id=24, make=trailer, colour=[0.3, 0.3, 0.32], width=2.5, length=7.0, radius=0.55,
         axles=[0.7, -0.7], drawbar=2.2, sides=0, mass=4000, cargo=("logs",)),
    dict(name="trailer1", model="Models/trailer1", id=25, make=trailer, colour=[0.8, 0.8, 0.82], width=2.5, length=7.0, radius=0.55,
         axles=[0.7, -0.7], drawbar=2.2, sides=1.4, mass=5000, cargo=("grain", "hay")),
]


def icon():
    """The minimap's mark of a towed machine: a small square, on the map icons' layer."""
    with open(os.path.join(ROOT, "Vehicles", "minimap_icon.json")) as f:
        layer = json.load(f)["layer"]
    square = part("Square", "box", [3.0, 0.3, 3.0], [0, 0, 0], [0.85, 0.85, 0.9])
    square["layer"] = layer
    return {"name": "minimap_icon_machine", "layer": layer, "children": [square]}


def write(path, data):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


# ---------------------------------------------------------------- machines drawn by a model

# Objects a machine's model must have a node for, where the machine has them: what the game
# shows, hides, lights, turns or works at.
MODEL_NODES = ["Body", "Headstock", "Hitch", "Work", "Foot", "Sign", "Lamps", "Wheels", "Boom"]
# Where the game's behaviour hangs on a node's place, the model must put it where the
# machine's design has it: the hitch eye (where the joint holds the machine) and the point
# the tool paints the field under.
PLACED_NODES = ("Hitch", "Work")


def drawn_by_model(prefab, m):
    """The machine with its looks taken from its glTF model (tools/models/): every object of
    the simple-shape machine that the model has a node for becomes that node (its colliders,
    lamps and other components kept, its boxes dropped); objects that only draw boxes must
    have a node, so nothing the machine showed goes missing; the rest (colliders, triggers,
    particles, physics wheels) stay as they are."""
    path = os.path.join(ROOT, m["model"] + ".glb")
    if not os.path.exists(path):
        raise SystemExit("%s: no model '%s.glb' (tools/models/build_all.sh writes it)" % (m["name"], m["model"]))
    info = glb.nodes(path)
    where = "%s.glb" % m["model"]
    for name in MODEL_NODES:
        if any(c.get("name") == name for c in prefab["children"]) and name not in info:
            raise SystemExit("%s has no node '%s'" % (where, name))
    out = {k: v for k, v in prefab.items() if k != "children"}
    out["model"] = m["model"]
    out["children"] = _onto_model(prefab["children"], "", info, where)
    there = set(info) | _paths(out["children"], "")
    for ref in _references(prefab["components"]):
        if ref not in there:
            raise SystemExit("%s has no node '%s' (tools/models/build_all.sh rebuilds the models from the machine)" % (where, ref))
    return out


def _references(value):
    """Every "@path" a machine's components name."""
    if isinstance(value, str):
        return [value[1:]] if value.startswith("@") and len(value) > 1 else []
    if isinstance(value, dict):
        return [r for v in value.values() for r in _references(v)]
    if isinstance(value, list):
        return [r for v in value for r in _references(v)]
    return []


def _paths(children, prefix):
    out = set()
    for c in children:
        path = prefix + (c.get("name") or c["node"])
        out.add(path)
        out |= _paths(c.get("children", []), path + "/")
    return out


def _draws(o):
    return any(c["type"] == "MeshRenderer" for c in o.get("components", [])) or any(_draws(c) for c in o.get("children", []))


def _only_draws(o):
    """A piece of the simple-shape look: boxes all the way down, nothing else."""
    return all(c["type"] == "MeshRenderer" for c in o.get("components", [])) and all(_only_draws(c) for c in o.get("children", []))


def _onto_model(children, prefix, info, where):
    out = []
    for child in children:
        path = prefix + child["name"]
        if path in info:
            out.append(_node_of(child, path, info, where))
        elif not _draws(child):
            out.append(child)  # colliders, triggers, particles, anchors the model does not place
        elif not _only_draws(child):
            raise SystemExit("%s has no node '%s'" % (where, path))
        # else: boxes of the simple-shape look, which the model draws now
    return out


def _node_of(o, path, info, where):
    if path in PLACED_NODES:
        want = o.get("transform", {}).get("position", [0, 0, 0])
        got = info[path]["position"]
        if max(abs(a - b) for a, b in zip(want, got)) > 0.005:
            raise SystemExit("%s: node '%s' is at %s, the machine has it at %s" % (where, path, r(got), want))
    n = {"node": path.split("/")[-1]}
    for key in ("tag", "active"):
        if key in o:
            n[key] = o[key]
    components = []
    for c in o.get("components", []):
        if c["type"] == "MeshRenderer":
            continue
        if c["type"] == "VehicleLight" and "matOff" in c:
            # A modelled lamp glass carries its lit glow; LampGlass makes the two looks of it.
            components += [{"type": "VehicleLight"}, {"type": "LampGlass"}]
            continue
        components.append(c)
    if components:
        n["components"] = components
    children = _onto_model(o.get("children", []), path + "/", info, where)
    if children:
        n["children"] = children
    return n


def main():
    for m in MACHINES:
        prefab = m["make"](m)
        if m.get("model"):
            prefab = drawn_by_model(prefab, m)
        write("Vehicles/%s.json" % m["name"], prefab)
    write(ICON + ".json", icon())


if __name__ == "__main__":
    main()
