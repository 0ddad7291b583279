#!/usr/bin/env python3
"""Writes the self-propelled machines: six tractors, two combines, two trucks, two pickups,
the wheel model they share and the minimap icon. A machine with a glTF model (tools/models/)
takes its body, wheels, lamps, mirrors, eye point, exhaust and hitch from the model's nodes.

Every machine has the same structure (body, drivetrain, wheels, lamps, sounds, cameras,
hitch), built here from a short description per model. The root sits on the ground line;
the wheel mounts are placed so the body settles onto its springs when it lands.
Run from the repository root: python3 tools/gen_vehicles.py
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "models"))
from lib import glb  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..", "content")
LAYER = 8          # exterior models of vehicles
WHEEL_LAYER = 12   # the visual wheels (set by the wheel component)
MINIMAP_LAYER = 30  # the map icons high above the world: only the minimap camera draws them
KMH = 1 / 3.6

# ---------------------------------------------------------------- the machines

TRACTOR_GEARS = [-5.2, 0.0, 6.2, 4.4, 3.1, 2.2, 1.6, 1.2]
COMBINE_GEARS = [-5.0, 0.0, 5.5, 3.4, 2.2]
TRUCK_GEARS = [-6.0, 0.0, 6.5, 4.6, 3.3, 2.4, 1.8, 1.35, 1.0, 0.8]
PICKUP_GEARS = [-3.6, 0.0, 3.8, 2.3, 1.55, 1.15, 0.9, 0.72]

# kind, id, colour, scale, mass (kg), top speed (km/h), kW, N·m, gears, final drive, max rpm
MACHINES = [
    dict(name="tractor0", kind="tractor", id=0, colour=[0.75, 0.12, 0.10], scale=1.00, mass=3600, top=40, kw=75, nm=420,
         gears=TRACTOR_GEARS, final=6.0, rpm=2300, model="Models/tractor0"),
    dict(name="tractor1", kind="tractor", id=1, colour=[0.15, 0.45, 0.15], scale=1.05, mass=4200, top=42, kw=95, nm=520,
         gears=TRACTOR_GEARS, final=6.0, rpm=2300, model="Models/tractor1"),
    dict(name="tractor2", kind="tractor", id=2, colour=[0.12, 0.28, 0.65], scale=1.10, mass=4800, top=45, kw=115, nm=640,
         gears=TRACTOR_GEARS, final=5.8, rpm=2300, model="Models/tractor2"),
    dict(name="tractor3", kind="tractor", id=3, colour=[0.90, 0.75, 0.10], scale=1.15, mass=5600, top=47, kw=140, nm=780,
         gears=TRACTOR_GEARS, final=5.8, rpm=2300, model="Models/tractor3"),
    dict(name="tractor4", kind="tractor", id=4, colour=[0.92, 0.45, 0.08], scale=1.22, mass=6800, top=50, kw=175, nm=950,
         gears=TRACTOR_GEARS, final=5.6, rpm=2200, model="Models/tractor4"),
    dict(name="tractor5", kind="tractor", id=28, colour=[0.05, 0.30, 0.22], scale=1.32, mass=8500, top=50, kw=230, nm=1250,
         gears=TRACTOR_GEARS, final=5.6, rpm=2200, model="Models/tractor5"),
    dict(name="combina0", kind="combine", id=5, colour=[0.20, 0.55, 0.20], scale=1.00, mass=12000, top=25, kw=200, nm=1300,
         gears=COMBINE_GEARS, final=9.0, rpm=2200, model="Models/combina0"),
    dict(name="combina1", kind="combine", id=6, colour=[0.85, 0.80, 0.70], scale=1.12, mass=14500, top=27, kw=260, nm=1650,
         gears=COMBINE_GEARS, final=9.0, rpm=2200, model="Models/combina1"),
    dict(name="truck0", kind="truck", id=22, colour=[0.80, 0.80, 0.82], scale=1.00, mass=9000, top=90, kw=260, nm=1700,
         gears=TRUCK_GEARS, final=4.2, rpm=2500, model="Models/truck0"),
    dict(name="truck1", kind="truck", id=23, colour=[0.55, 0.08, 0.12], scale=1.10, mass=11000, top=95, kw=330, nm=2100,
         gears=TRUCK_GEARS, final=4.0, rpm=2500, model="Models/truck1"),
    dict(name="pickup0", kind="pickup", id=26, colour=[0.10, 0.10, 0.12], scale=1.00, mass=2000, top=130, kw=150, nm=420,
         gears=PICKUP_GEARS, final=3.9, rpm=5500, model="Models/pickup0"),
    dict(name="pickup1", kind="pickup", id=27, colour=[0.85, 0.85, 0.88], scale=1.06, mass=2300, top=140, kw=190, nm=500,
         gears=PICKUP_GEARS, final=3.9, rpm=5500, model="Models/pickup1"),
]

# Machines with a "model" are drawn by their glTF model (tools/models/); their wheels,
# lamps, mirrors, eye point and hitch are the model's nodes (a machine without one would
# be drawn in boxes). Geometry per kind, in metres before the model's scale: wheelbase,
# track, front and rear wheel radius and width (the models are built to these), body
# length/width (the body's collider), which axle steers and which drives.
LAYOUT = {
    "tractor": dict(base=2.5, track=1.8, rf=0.50, rr=0.78, wf=0.35, wr=0.50, length=4.2, width=2.0, travel=0.25,
                    steer="front", drive="both", lock=38, brake=9000),
    "combine": dict(base=3.6, track=2.6, rf=0.85, rr=0.55, wf=0.60, wr=0.40, length=7.5, width=3.0, travel=0.25,
                    steer="rear", drive="front", lock=24, brake=30000),
    "truck": dict(base=4.2, track=2.0, rf=0.52, rr=0.52, wf=0.35, wr=0.45, length=7.6, width=2.5, travel=0.25,
                  steer="front", drive="rear", lock=32, brake=36000),
    "pickup": dict(base=3.1, track=1.65, rf=0.40, rr=0.40, wf=0.28, wr=0.28, length=5.3, width=1.95, travel=0.22,
                   steer="front", drive="both", lock=34, brake=9000),
}

DARK = [0.10, 0.10, 0.10]
GLASS = [0.25, 0.35, 0.45]
GLASS_NAME = "Glass"  # as the modelled machines name their outside glass
METAL = [0.45, 0.45, 0.48]
# How much of the sky each surface catches: glass most, bare metal some, paint a little;
# dark rubber, plastics and unlisted trim none.
GLOSS = {tuple(GLASS): 0.9, tuple(METAL): 0.5, tuple(DARK): 0.0}
PAINT_GLOSS = 0.35


def v(*xs, s=1.0):
    return [round(x * s, 3) for x in xs]


def mesh(shape, size, colour, euler=None, segments=None, profile=None, emission=None, gloss=None):
    m = {"shape": shape, "size": size}
    if segments:
        m["segments"] = segments
    if profile:
        m["profile"] = profile
    mat = {"color": colour}
    if colour == GLASS:
        mat["name"] = GLASS_NAME  # the game gives the outside glass its look by the graphics tier
    if emission:
        mat["emission"] = emission
    if gloss:
        mat["glossiness"] = gloss
    return {"type": "MeshRenderer", "mesh": m, "material": mat}


def obj(name, pos=None, components=None, children=None, euler=None, active=True, tag=None, layer=LAYER):
    o = {"name": name, "layer": layer}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    t = {}
    if pos is not None:
        t["position"] = pos
    if euler is not None:
        t["euler"] = euler
    if t:
        o["transform"] = t
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def part(name, shape, size, pos, colour, euler=None, segments=None, profile=None, gloss=None):
    if gloss is None:
        gloss = GLOSS.get(tuple(colour), 0.0)
    return obj(name, pos, [mesh(shape, size, colour, segments=segments, profile=profile, gloss=gloss)], euler=euler)


def paint(name, shape, size, pos, colour, euler=None, segments=None, profile=None):
    """A painted body panel: a little glossy."""
    return part(name, shape, size, pos, colour, euler=euler, segments=segments, profile=profile, gloss=PAINT_GLOSS)


# ---------------------------------------------------------------- lamps

def lamp(name, pos, size, off, on, light=None, extra=None):
    """A lamp: its glass (material swap) and, when lit, a glow object holding a Light."""
    glow = None
    children = []
    if light:
        glow = obj("Glow", [0, 0, 0], [dict(type="Light", **light)], active=False)
        children.append(glow)
    comp = {"type": "VehicleLight",
            "matOff": {"color": off},
            "matOn": {"color": on, "emission": on}}
    if glow:
        comp["has_flares"] = True
        comp["flares"] = ["@" + "Glow"]
    if extra:
        comp.update(extra)
    return obj(name, pos, [mesh("box", size, off), comp], children=children)


def lamps(L, s, m):
    """Front and rear lamps; returns (children, field references)."""
    hw = L["width"] * 0.5 * s - 0.12
    front = L["length"] * 0.5 * s + 0.01
    rear = -L["length"] * 0.5 * s - 0.01
    hy = (1.05 if m["kind"] != "pickup" else 0.85) * s
    ry = (0.9 if m["kind"] != "pickup" else 0.95) * s
    white_off, white_on = [0.55, 0.55, 0.5], [1.0, 0.97, 0.85]
    red_off, red_on = [0.35, 0.04, 0.04], [1.0, 0.08, 0.05]
    amber_off, amber_on = [0.45, 0.28, 0.05], [1.0, 0.6, 0.05]
    head_light = HEAD_LIGHT
    red_light = dict(lightType="point", color=[1.0, 0.1, 0.05], intensity=0.8, range=3)
    amber_light = dict(lightType="point", color=[1.0, 0.6, 0.1], intensity=0.8, range=3)
    white_light = dict(lightType="point", color=[1.0, 1.0, 1.0], intensity=0.8, range=4)
    sz = v(0.22, 0.14, 0.04, s=s)
    items = [
        ("LowBeamL", [-hw, hy, front], sz, white_off, white_on, head_light, "low_beam"),
        ("LowBeamR", [hw, hy, front], sz, white_off, white_on, head_light, "low_beam"),
        ("HighBeamL", [-hw + 0.25 * s, hy, front], v(0.14, 0.14, 0.04, s=s), white_off, white_on, head_light, "high_beam"),
        ("HighBeamR", [hw - 0.25 * s, hy, front], v(0.14, 0.14, 0.04, s=s), white_off, white_on, head_light, "high_beam"),
        ("BlinkerFL", [-hw, hy + 0.18 * s, front], v(0.12, 0.08, 0.04, s=s), amber_off, amber_on, amber_light, "blinkers_left"),
        ("BlinkerFR", [hw, hy + 0.18 * s, front], v(0.12, 0.08, 0.04, s=s), amber_off, amber_on, amber_light, "blinkers_right"),
        ("BlinkerRL", [-hw, ry + 0.18 * s, rear], v(0.12, 0.08, 0.04, s=s), amber_off, amber_on, amber_light, "blinkers_left"),
        ("BlinkerRR", [hw, ry + 0.18 * s, rear], v(0.12, 0.08, 0.04, s=s), amber_off, amber_on, amber_light, "blinkers_right"),
        ("BrakeL", [-hw, ry, rear], v(0.2, 0.12, 0.04, s=s), red_off, red_on, red_light, "stops"),
        ("BrakeR", [hw, ry, rear], v(0.2, 0.12, 0.04, s=s), red_off, red_on, red_light, "stops"),
        ("ReverseL", [-hw + 0.25 * s, ry, rear], v(0.1, 0.1, 0.04, s=s), white_off, white_on, white_light, "rear_lights"),
        ("ReverseR", [hw - 0.25 * s, ry, rear], v(0.1, 0.1, 0.04, s=s), white_off, white_on, white_light, "rear_lights"),
    ]
    children, refs = [], {}
    for name, pos, size, off, on, light, field in items:
        pos = [round(p, 3) for p in pos]
        children.append(lamp(name, pos, size, off, on, light))
        refs.setdefault(field, []).append("@Lamps/" + name)
    # Cabin lamp: tinted, no swap.
    children.append(obj("CabinLamp", v(0, 2.3 if m["kind"] != "pickup" else 1.55, 0, s=s),
                        [mesh("box", v(0.2, 0.04, 0.1, s=s), [0.1, 0.1, 0.1]),
                         {"type": "VehicleLight", "interior_light": True,
                          "interior_color_normal": [0.1, 0.1, 0.1], "interior_color_on": [0.9, 0.85, 0.6]}]))
    # The flare paths are relative to the lamp itself; prefab references start at the root.
    for c in children:
        for comp in c.get("components", []):
            if comp.get("type") == "VehicleLight" and comp.get("flares"):
                comp["flares"] = ["@Lamps/" + c["name"] + "/Glow"]
    return children, refs


# ---------------------------------------------------------------- bodies

def tractor_body(m, L, s):
    c = m["colour"]
    length = L["length"] * s
    return [
        part("Chassis", "box", v(1.0, 0.45, L["length"] - 0.4, s=s), v(0, 0.75, 0.1, s=s), DARK),
        paint("Hood", "box", v(1.0, 0.8, 1.9, s=s), v(0, 1.25, 1.05, s=s), c),
        part("Grille", "box", v(0.9, 0.6, 0.04, s=s), [0, round(1.2 * s, 3), round(length * 0.5 - 0.05, 3)], METAL),
        paint("CabFloor", "box", v(1.6, 0.2, 1.5, s=s), v(0, 1.2, -0.9, s=s), c),
        part("CabGlass", "box", v(1.5, 1.2, 1.4, s=s), v(0, 1.95, -0.9, s=s), GLASS),
        paint("CabRoof", "box", v(1.7, 0.12, 1.6, s=s), v(0, 2.6, -0.9, s=s), c),
        part("Exhaust", "cylinder", v(0.1, 1.0, 0.1, s=s), v(0.4, 2.0, 1.5, s=s), DARK, segments=10),
        paint("FenderL", "extrusion", v(1, 1, 0.55, s=s), v(-0.95, 1.0, -1.2, s=s), c, euler=[0, 90, 0],
             profile=[[-0.8 * s, 0], [0.8 * s, 0], [0.8 * s, 0.5 * s], [0.5 * s, 0.75 * s], [-0.5 * s, 0.75 * s], [-0.8 * s, 0.5 * s]]),
        paint("FenderR", "extrusion", v(1, 1, 0.55, s=s), v(0.95, 1.0, -1.2, s=s), c, euler=[0, 90, 0],
             profile=[[-0.8 * s, 0], [0.8 * s, 0], [0.8 * s, 0.5 * s], [0.5 * s, 0.75 * s], [-0.5 * s, 0.75 * s], [-0.8 * s, 0.5 * s]]),
    ], dict(size=v(1.7, 1.9, L["length"], s=s), center=v(0, 1.5, 0, s=s))


def combine_body(m, L, s):
    c = m["colour"]
    return [
        paint("Hull", "box", v(2.6, 2.2, 6.0, s=s), v(0, 2.1, -0.4, s=s), c),
        paint("Tank", "box", v(2.4, 1.0, 2.6, s=s), v(0, 3.7, -0.6, s=s), c),
        part("TankLid", "box", v(2.2, 0.1, 2.4, s=s), v(0, 4.25, -0.6, s=s), DARK),
        part("CabGlass", "box", v(1.7, 1.4, 1.6, s=s), v(0, 3.6, 2.2, s=s), GLASS),
        paint("CabRoof", "box", v(1.9, 0.15, 1.8, s=s), v(0, 4.35, 2.2, s=s), c),
        part("FeederHouse", "box", v(1.4, 0.8, 1.4, s=s), v(0, 1.2, 3.3, s=s), METAL),
        part("Exhaust", "cylinder", v(0.14, 1.0, 0.14, s=s), v(-0.9, 4.4, -2.6, s=s), DARK, segments=10),
        part("Straw", "box", v(1.8, 1.0, 0.6, s=s), v(0, 1.6, -3.6, s=s), METAL),
    ], dict(size=v(2.6, 3.2, 7.0, s=s), center=v(0, 2.3, -0.3, s=s))


def truck_body(m, L, s):
    c = m["colour"]
    return [
        part("Frame", "box", v(1.1, 0.35, 7.2, s=s), v(0, 0.85, 0, s=s), DARK),
        paint("Cab", "box", v(2.4, 2.0, 2.0, s=s), v(0, 2.0, 2.7, s=s), c),
        part("Windscreen", "box", v(2.2, 0.9, 0.05, s=s), v(0, 2.4, 3.71, s=s), GLASS),
        part("Bed", "box", v(2.45, 0.9, 4.8, s=s), v(0, 1.55, -1.2, s=s), METAL),
        part("Bumper", "box", v(2.4, 0.3, 0.2, s=s), v(0, 0.8, 3.75, s=s), DARK),
        part("Exhaust", "cylinder", v(0.14, 1.6, 0.14, s=s), v(1.15, 3.0, 1.6, s=s), METAL, segments=10),
    ], dict(size=v(2.4, 2.6, 7.6, s=s), center=v(0, 1.8, 0, s=s))


def pickup_body(m, L, s):
    c = m["colour"]
    return [
        paint("Lower", "box", v(1.9, 0.65, 5.2, s=s), v(0, 0.85, 0, s=s), c),
        paint("Cab", "extrusion", v(1, 1, 1.75, s=s), v(0, 1.17, 0.45, s=s), c, euler=[0, 0, 0],
             profile=[[-0.9 * s, 0], [0.9 * s, 0], [0.8 * s, 0.62 * s], [-0.8 * s, 0.62 * s]]),
        part("Windscreen", "box", v(1.6, 0.5, 0.05, s=s), v(0, 1.5, 1.34, s=s), GLASS),
        part("BedFloor", "box", v(1.7, 0.1, 1.8, s=s), v(0, 1.05, -1.6, s=s), DARK),
        part("Bumper", "box", v(1.95, 0.2, 0.15, s=s), v(0, 0.65, 2.65, s=s), METAL),
    ], dict(size=v(1.9, 1.3, 5.2, s=s), center=v(0, 1.1, 0, s=s))


BODIES = dict(tractor=tractor_body, combine=combine_body, truck=truck_body, pickup=pickup_body)


# ---------------------------------------------------------------- assembly

def wheel(name, x, y, z, radius, width, left, mass):
    # Springs take half the travel with the machine standing; dampers a little over
    # critical, so a machine that stops hard settles at once instead of rocking.
    share = mass / 4.0
    travel = WHEELS_TRAVEL[0]
    spring = share * 9.81 / (0.5 * travel)
    damper = DAMPING * (spring * share) ** 0.5
    # The model is 1 m across; the wheel component scales it to the tyre.
    return obj(name, [round(x, 3), round(y, 3), round(z, 3)], [
        {"type": "WheelCollider", "radius": round(radius, 3), "suspensionTravel": travel,
         "spring": round(spring), "damper": round(damper),
         "grip": 1.1, "wheelMass": round(30 + 80 * radius, 1)},
        {"type": "VehicleWheel", "wheel_scale": round(2 * radius, 3), "reverse_Y_wheel": left},
    ])


WHEELS_TRAVEL = [0.25]
DAMPING = 2.0


def sound(name, clip, loop=False, volume=1.0):
    return obj(name, [0, 1, 0], [{"type": "AudioSource", "clip": clip, "loop": loop, "volume": volume}])


def smoke(name, pos, colour, rate, play=False, size=0.4, speed=1.5, gravity=-0.05, life=1.5):
    return obj(name, pos, [{"type": "ParticleSystem", "startLifetime": life, "startSpeed": speed,
                            "startSize": size, "endSize": size * 3, "emissionRate": rate, "maxParticles": 60,
                            "gravity": gravity, "color": colour, "spreadAngle": 12, "playOnAwake": play}],
               euler=[-90, 0, 0])


# ---------------------------------------------------------------- machines drawn by a model

# A headlight's own glow shines forwards and down only: nothing of it falls behind the machine.
HEAD_LIGHT = dict(lightType="spot", color=[1.0, 0.95, 0.8], intensity=1.2, range=6, spotAngle=150, pitch=20)
RED_LIGHT = dict(lightType="point", color=[1.0, 0.1, 0.05], intensity=0.8, range=3)
AMBER_LIGHT = dict(lightType="point", color=[1.0, 0.6, 0.1], intensity=0.8, range=3)
WHITE_LIGHT = dict(lightType="point", color=[1.0, 1.0, 1.0], intensity=0.8, range=4)

# The lamp glasses every model has under its Chassis node: which of the vehicle's lamp
# lists each belongs to, and the light it casts when lit (None: the glow alone). Position
# lamps (front and tail) light with the low beam.
MODEL_LAMPS = [
    ("LowBeamL", "low_beam", HEAD_LIGHT), ("LowBeamR", "low_beam", HEAD_LIGHT),
    ("PositionFL", "low_beam", None), ("PositionFR", "low_beam", None),
    ("TailL", "low_beam", None), ("TailR", "low_beam", None),
    ("HighBeamL", "high_beam", HEAD_LIGHT), ("HighBeamR", "high_beam", HEAD_LIGHT),
    ("BlinkerFL", "blinkers_left", AMBER_LIGHT), ("BlinkerRL", "blinkers_left", AMBER_LIGHT),
    ("BlinkerFR", "blinkers_right", AMBER_LIGHT), ("BlinkerRR", "blinkers_right", AMBER_LIGHT),
    ("BrakeL", "stops", RED_LIGHT), ("BrakeR", "stops", RED_LIGHT),
    ("ReverseL", "rear_lights", WHITE_LIGHT), ("ReverseR", "rear_lights", WHITE_LIGHT),
]

# Needles of the dashboard: node, reading, full scale, sweep in degrees (as modelled).
MODEL_NEEDLES = [("SpeedNeedle", "speed", 50, 270), ("RpmNeedle", "rpm", 2500, 270), ("FuelNeedle", "fuel", 1, 120)]
STEERING_RATIO = 12


def top_view_pitch(up, back, length):
    """The top view's downward pitch in degrees: the camera `up` metres above the ground and
    `back` behind the middle looks down far enough that the machine's tail, where it meets
    the ground, lies 12 degrees below the middle of the picture: clear of the dashboard panel
    across the bottom of the screen, with room for a machine hitched behind."""
    return round(math.degrees(math.atan2(up, back - length / 2)) - 12.0, 1)


def model_wheel(name, centre, radius, mass, travel):
    """A physics wheel for a model's wheel node: at the node's x and z, its mount half the
    travel above the node's centre, so the machine stands on its springs as modelled."""
    share = mass / 4.0
    spring = share * 9.81 / (0.5 * travel)
    damper = DAMPING * (spring * share) ** 0.5
    x, y, z = centre
    return obj(name, [round(x, 3), round(y + travel * 0.5, 3), round(z, 3)], [
        {"type": "WheelCollider", "radius": round(radius, 3), "suspensionTravel": travel,
         "spring": round(spring), "damper": round(damper),
         "grip": 1.1, "wheelMass": round(30 + 80 * radius, 1)},
        {"type": "ModelWheel", "model": "@Body/" + name},
    ])


def model_lamp(name, light):
    lamp_component = {"type": "VehicleLight"}
    extension = {"node": name, "components": [lamp_component, {"type": "LampGlass"}]}
    if light:
        lamp_component.update(has_flares=True, flares=["@Body/Chassis/%s/Glow" % name])
        extension["children"] = [obj("Glow", [0, 0, 0], [dict(type="Light", **light)], active=False)]
    return extension


def mirror_camera(name, yaw):
    # The mirror's anchor faces backwards; the camera looks a little outwards from it.
    return obj(name, [0, 0, 0], [{"type": "Camera", "enabled": False, "fieldOfView": 35, "farClipPlane": 50},
                                 {"type": "RearCameraDelayer"}], euler=[5, yaw, 0])


def model_parts(m, travel):
    """What a model replaces of a box machine: body, wheels, lamps, mirrors, eye and hitch."""
    info = glb.nodes(os.path.join(ROOT, m["model"] + ".glb"))

    def node(path):
        if path not in info:
            raise SystemExit("%s.glb has no node '%s'" % (m["model"], path))
        return info[path]

    def radius(path):
        lo, hi = node(path)["bounds"]
        return (hi[1] - lo[1]) / 2.0

    wheels = [model_wheel(n, node(n)["position"], radius(n), m["mass"], travel)
              for n in ("WheelFL", "WheelFR", "WheelRL", "WheelRR")]
    rear = node("WheelRR")["position"]
    lamps_by_list = {}
    for name, field, _light in MODEL_LAMPS:
        node("Chassis/" + name)
        lamps_by_list.setdefault(field, []).append("@Body/Chassis/" + name)
    interior = {"node": "Interior", "active": False, "children": [
        {"node": "SteeringWheel", "components": [
            {"type": "CockpitSteeringWheel", "wheel": "@Wheels/WheelFL", "ratio": STEERING_RATIO}]},
        {"node": "Dashboard", "children": [
            {"node": n, "components": [{"type": "CockpitNeedle", "reading": r, "fullScale": f, "sweep": w}]}
            for n, r, f, w in MODEL_NEEDLES]},
    ]}
    chassis = {"node": "Chassis", "children": [model_lamp(n, light) for n, _f, light in MODEL_LAMPS] + [
        {"node": "CabinLamp", "components": [
            {"type": "VehicleLight", "interior_light": True,
             "interior_color_normal": [0.1, 0.1, 0.1], "interior_color_on": [0.9, 0.85, 0.6]}]},
        {"node": "Hitch", "tag": HITCH_TAG, "components": [HITCH_TRIGGER]},
        {"node": "MirrorL", "children": [mirror_camera("MirrorCamL", 10)]},
        {"node": "MirrorR", "children": [mirror_camera("MirrorCamR", -10)]},
    ]}
    exterior = {"node": "Exterior", "children": [
        {"node": "ExhaustTip", "children": [smoke("Exhaust", [0, 0, 0], [0.2, 0.2, 0.2, 0.6], 25)]}]}
    for path in ("Chassis", "Exterior", "Interior", "Eye", "Chassis/Hitch", "Chassis/MirrorL", "Chassis/MirrorR",
                 "Chassis/CabinLamp", "Chassis/DoorL", "Exterior/ExhaustTip", "Interior/SteeringWheel",
                 "Interior/Dashboard"):
        node(path)
    for n, _r, _f, _w in MODEL_NEEDLES:
        node("Interior/Dashboard/" + n)
    head = node("Chassis/LowBeamL")["position"]

    def body(collider):
        return {"name": "Body", "layer": LAYER, "model": m["model"], "components": [collider],
                "children": [chassis, exterior, interior]}

    return dict(
        body=body, chassis=chassis, node=node, wheels=wheels, track=rear[0] * 2, zr=rear[2], rr=radius("WheelRR"),
        lamps=lamps_by_list,
        headlights=[0, round(head[1], 3), round(head[2] + 0.05, 3)],
        record={"vehicle_attach": "@Body/Chassis/Hitch", "smoke_system": "@Body/Exterior/ExhaustTip/Exhaust",
                "RearCamL": "@Body/Chassis/MirrorL/MirrorCamL", "RearCamR": "@Body/Chassis/MirrorR/MirrorCamR"},
        cameras={"interiorCamera": "@Body/Eye", "exteriorMesh": "@Body/Exterior", "interiorMesh": "@Body/Interior",
                 "needs_interior_change": True},
    )


def unload_animator(swing):
    """Swings the unloading pipe out about its pivot (yaw `swing` degrees) and back."""
    return {"type": "Animator", "defaultState": "idle", "states": [
        {"name": "idle", "clip": {"name": "idle", "euler": [{"t": 0, "v": [0, 0, 0]}]}},
        {"name": "unload", "clip": {"name": "unload", "euler": [{"t": 0, "v": [0, 0, 0]}, {"t": 1.5, "v": [0, swing, 0]}]}},
        {"name": "return", "clip": {"name": "return", "euler": [{"t": 0, "v": [0, swing, 0]}, {"t": 1.5, "v": [0, 0, 0]}]}},
    ]}


GRAIN_STREAM = {"type": "ParticleSystem", "startLifetime": 1.0, "startSpeed": 1.0, "startSize": 0.25, "emissionRate": 60,
                "maxParticles": 120, "gravity": 1.0, "color": [0.85, 0.72, 0.35, 1.0], "spreadAngle": 8,
                "playOnAwake": False}


def unload_point(centre, s):
    """Beside the combine, under the pipe once it is swung out: trailers fill here."""
    return obj("UnloadPoint", [round(c, 3) for c in centre],
               [{"type": "BoxCollider", "isTrigger": True, "size": v(4, 3, 6, s=s)}], tag="point_unload_combine",
               active=False)


def modelled_unload_pipe(drawn):
    """A model's pipe (Chassis/UnloadPipe, folded back along the left of the tank) swings out
    to the left, a quarter turn about its pivot; the trailers fill under its spout."""
    pivot = drawn["node"]("Chassis/UnloadPipe")["position"]
    spout = drawn["node"]("Chassis/UnloadPipe/Spout")["position"]
    reach = pivot[2] - spout[2]   # folded back along -z: swung out it reaches as far to the left
    drawn["chassis"]["children"].append({"node": "UnloadPipe", "components": [unload_animator(90)], "children": [
        {"node": "Spout", "children": [obj("GrainStream", [0, 0, 0], [GRAIN_STREAM], euler=[90, 0, 0])]}]})
    scale = drawn["scale"]
    return dict(pipe_ref="@Body/Chassis/UnloadPipe",
                point=unload_point((pivot[0] - reach, 1.5 * scale, pivot[2]), scale))


def boxed_unload_pipe(m, s, hw):
    pipe = obj("UnloadPipe", v(-1.3, 3.9, -0.6, s=s), [unload_animator(90)], children=[
        part("Tube", "cylinder", v(0.3, 4.5, 0.3, s=s), v(0, 0, -2.2, s=s), m["colour"], euler=[90, 0, 0], segments=12),
        obj("Spout", v(0, -0.2, -4.4, s=s), children=[obj("GrainStream", [0, 0, 0], [GRAIN_STREAM], euler=[90, 0, 0])]),
    ])
    return dict(pipe=pipe, pipe_ref="@UnloadPipe", point=unload_point((-hw - 3.0 * s, 1.5, -0.6 * s), s))


# The hitch point's trigger: its touch on a machine's hitch eye hitches the machine.
HITCH_TRIGGER = {"type": "SphereCollider", "isTrigger": True, "radius": 0.2}
HITCH_TAG = "Vehicle_Attach"


def hitch_point(kind, s, length):
    """Where machines hitch: behind, and on a combine in front of the feeder house, where its
    header goes."""
    if kind == "combine":
        pos = [0, round(1.0 * s, 3), round(4.0 * s + 0.05, 3)]
    else:
        pos = [0, round(0.75 * s, 3), round(-length / 2 - 0.3, 3)]
    return obj("vehicle_attach", pos, [HITCH_TRIGGER], tag=HITCH_TAG)


def machine(m):
    L = LAYOUT[m["kind"]]
    s = m["scale"]
    travel = L["travel"]
    WHEELS_TRAVEL[0] = travel
    base, track = L["base"] * s, L["track"] * s
    rf, rr = L["rf"] * s, L["rr"] * s
    # Mount height: the tyre just touches the ground with the spring a third compressed.
    mount_f = rf + travel * 0.7
    mount_r = rr + travel * 0.7
    zf, zr = base * 0.5, -base * 0.5
    body_parts, collider = BODIES[m["kind"]](m, L, s)
    drawn = model_parts(m, travel) if m.get("model") else None
    if drawn:
        drawn["scale"] = s
    if drawn:
        wheels, track, zr, rr = drawn["wheels"], drawn["track"], drawn["zr"], drawn["rr"]
    else:
        wheels = [
            wheel("WheelFL", -track / 2, mount_f, zf, rf, L["wf"] * s, True, m["mass"]),
            wheel("WheelFR", track / 2, mount_f, zf, rf, L["wf"] * s, False, m["mass"]),
            wheel("WheelRL", -track / 2, mount_r, zr, rr, L["wr"] * s, True, m["mass"]),
            wheel("WheelRR", track / 2, mount_r, zr, rr, L["wr"] * s, False, m["mass"]),
        ]
    steer_front = L["steer"] == "front"
    axles = [
        {"leftWheel": "@Wheels/WheelFL", "rightWheel": "@Wheels/WheelFR", "steered": steer_front,
         "powered": L["drive"] in ("front", "both"), "brakeShare": 0.6, "steerFactor": 1.0},
        {"leftWheel": "@Wheels/WheelRL", "rightWheel": "@Wheels/WheelRR", "steered": not steer_front,
         "powered": L["drive"] in ("rear", "both"), "brakeShare": 0.4, "handbrake": True,
         "steerFactor": 1.0 if steer_front else -1.0},
    ]
    lamp_children, lamp_refs = lamps(L, s, m)
    length = L["length"] * s
    height = collider["center"][1] + collider["size"][1] / 2
    cab_z = {"tractor": -0.9, "combine": 2.2, "truck": 2.7, "pickup": 0.3}[m["kind"]] * s
    eye_y = {"tractor": 2.05, "combine": 3.75, "truck": 2.45, "pickup": 1.5}[m["kind"]] * s
    hw = collider["size"][0] / 2

    body_collider = {"type": "BoxCollider", "size": collider["size"], "center": collider["center"]}
    children = [
        drawn["body"](body_collider) if drawn else obj("Body", components=[body_collider], children=body_parts),
        obj("Wheels", children=wheels),
    ] + ([] if drawn else [obj("Lamps", children=lamp_children)]) + [
        obj("HeadlightProjector", drawn["headlights"] if drawn else [0, round(1.2 * s, 3), round(length / 2, 3)],
            [{"type": "Light", "lightType": "spot", "color": [1.0, 0.95, 0.82], "intensity": 2.5, "range": 50,
              "spotAngle": 60, "farDistance": 48}], euler=[8, 0, 0], active=False),
        obj("Sounds", children=[
            sound("Horn", "horn", loop=True),
            sound("Blink", "indicator_tick", loop=True, volume=0.6),
            sound("EngineStart", "engine_start"),
            sound("EngineStop", "engine_stop"),
            sound("StartFail", "start_fail"),
            sound("HandbrakeOn", "handbrake"),
            sound("HandbrakeOff", "handbrake", volume=0.7),
            sound("Hum", "engine_hum", loop=True, volume=0.8),
        ]),
    ] + ([] if drawn else [
        smoke("Exhaust", v(0.4, 2.6, 1.5, s=s) if m["kind"] == "tractor" else [0, round(height, 3), 0],
              [0.2, 0.2, 0.2, 0.6], 25),
    ]) + [
        smoke("SprayL", [round(-track / 2, 3), 0.3, round(zr - rr, 3)], [0.45, 0.35, 0.25, 0.5], 30, size=0.3,
              speed=2.0, gravity=0.5, life=0.8),
        smoke("SprayR", [round(track / 2, 3), 0.3, round(zr - rr, 3)], [0.45, 0.35, 0.25, 0.5], 30, size=0.3,
              speed=2.0, gravity=0.5, life=0.8),
        obj("Cameras", children=([] if drawn else [obj("Interior", [0, round(eye_y, 3), round(cab_z + 0.1 * s, 3)])]) + [
            obj("Top", [0, round(height + 9 * s, 3), round(-9 * s, 3)], euler=[top_view_pitch(height + 9 * s, 9 * s, length), 0, 0]),
            obj("LookAt", [0, round(height * 0.6, 3), 0]),
        ]),
    ] + ([] if drawn else [
        obj("MirrorCamL", [round(-hw - 0.15, 3), round(eye_y, 3), round(cab_z + 0.6 * s, 3)],
            [{"type": "Camera", "enabled": False, "fieldOfView": 35, "farClipPlane": 50},
             {"type": "RearCameraDelayer"}], euler=[5, 190, 0]),
        obj("MirrorCamR", [round(hw + 0.15, 3), round(eye_y, 3), round(cab_z + 0.6 * s, 3)],
            [{"type": "Camera", "enabled": False, "fieldOfView": 35, "farClipPlane": 50},
             {"type": "RearCameraDelayer"}], euler=[5, 170, 0]),
        hitch_point(m["kind"], s, length),
    ])

    record = {
        "type": "Vehicle", "veh_id": m["id"],
        "isTractor": m["kind"] == "tractor",
        "isOther": m["kind"] in ("truck", "pickup"),
        "isPickup": m["kind"] == "pickup",
        "vehicleController": "@", "vehicle_attach": "@vehicle_attach",
        "projection_light": "@HeadlightProjector",
        "sound_blink": "@Sounds/Blink", "sound_horn": "@Sounds/Horn",
        "start_engine": "@Sounds/EngineStart", "stop_engine": "@Sounds/EngineStop",
        "sound_start_fail": "@Sounds/StartFail",
        "sound_handbrake_on": "@Sounds/HandbrakeOn", "sound_handbrake_off": "@Sounds/HandbrakeOff",
        "smoke_system": "@Exhaust", "wheels_smoke": ["@SprayL", "@SprayR"],
        "smokey_vehicle": m["kind"] in ("tractor", "truck"),
        "RearCamL": "@MirrorCamL", "RearCamR": "@MirrorCamR",
        "icon_minimap": "Vehicles/minimap_icon",
        "water_particles": "Effects/water_splash", "water_particles2": "Effects/water_ring",
        "init_maxSpeed": round(m["top"] * KMH, 3),
        # Field machines throw up the soil they work.
        "isOffroad": m["kind"] in ("tractor", "combine"),
        "fuel_tank_capacity": 1400, "current_fuel_left": 1400,
    }
    for field, refs in (drawn["lamps"] if drawn else lamp_refs).items():
        record[field] = refs
    if drawn:
        record.update(drawn["record"])

    if m["kind"] == "combine":
        if drawn:
            unload_parts = modelled_unload_pipe(drawn)
        else:
            unload_parts = boxed_unload_pipe(m, s, hw)
            children.append(unload_parts["pipe"])
        children.append(unload_parts["point"])
        record.update({"animator_unload_combine": unload_parts["pipe_ref"],
                       "unload_particles": unload_parts["pipe_ref"] + "/Spout/GrainStream",
                       "combine_unload_point": "@UnloadPoint", "combine_capacity": 200})

    drivetrain = {"type": "Drivetrain", "gearRatios": m["gears"], "finalDriveRatio": m["final"],
                  "maxPower": m["kw"], "maxTorque": m["nm"], "maxRPM": m["rpm"],
                  "idleRPM": 800 if m["rpm"] < 3000 else 850, "shiftTime": 0.35 if m["kind"] != "pickup" else 0.2}
    controller = {"type": "VehicleController", "throttleTime": 0.3 if m["kind"] in ("combine", "truck") else 0.15,
                  "throttleReleaseTime": 0.15, "brakesTime": 0.2, "brakesReleaseTime": 0.1}
    physics = {"type": "VehiclePhysics", "axles": axles, "maxSteerAngle": L["lock"],
               "maxBrakeTorque": round(L["brake"] * s * s), "handbrakeTorque": round(L["brake"] * 0.6 * s * s),
               "dragArea": {"tractor": 2.5, "combine": 5.0, "truck": 5.5, "pickup": 1.0}[m["kind"]],
               "rollDamping": 4.0}
    com = [0, round(0.55 * s if m["kind"] != "combine" else 1.2 * s, 3), 0]
    return obj(m["name"], components=[
        {"type": "Rigidbody", "mass": m["mass"], "angularDrag": 0.3, "drag": 0.02,
         "automaticCenterOfMass": False, "centerOfMass": com},
        drivetrain, controller, physics,
        {"type": "EngineSound"},
        record,
        {"type": "AutoDrive", "max_speed": 5},
        dict({"type": "VehicleCameras", "interiorCamera": "@Cameras/Interior", "topCamera": "@Cameras/Top",
              "CameraLookAtPoint": "@Cameras/LookAt", "exteriorMesh": "@Body",
              "viewDistance": round(8 + length * 0.5, 1), "viewMinDistance": round(length * 0.6, 1)},
             **(drawn["cameras"] if drawn else {})),
    ], children=children, tag="Player")


def wheel_model():
    tyre = part("Tyre", "cylinder", [1.0, 1.0, 1.0], [0, 0, 0], [0.07, 0.07, 0.07], euler=[0, 0, 90], segments=20)
    tyre["layer"] = WHEEL_LAYER
    # Scaled by the wheel's diameter: the tyre width is set here as a share of it.
    tyre["components"][0]["mesh"]["size"] = [1.0, 0.45, 1.0]
    rim = part("Rim", "cylinder", [0.62, 0.47, 0.62], [0, 0, 0], [0.75, 0.7, 0.2], euler=[0, 0, 90], segments=12)
    rim["layer"] = WHEEL_LAYER
    hub = part("Hub", "box", [0.49, 0.12, 0.12], [0, 0, 0], [0.3, 0.3, 0.3])
    hub["layer"] = WHEEL_LAYER
    return {"name": "wheel_1", "layer": WHEEL_LAYER, "children": [tyre, rim, hub]}


def minimap_icon():
    arrow = part("Arrow", "extrusion", [1, 1, 0.3], [0, 0, 0], [1.0, 0.85, 0.1], euler=[90, 0, 0],
                 profile=[[0, 4], [-3, -3], [3, -3]])
    arrow["layer"] = MINIMAP_LAYER
    return {"name": "minimap_icon", "layer": MINIMAP_LAYER, "children": [arrow]}


def test_loop():
    """A closed loop of waypoints round a 40 x 24 m rectangle, for trying auto drive."""
    points = []
    for x in range(-20, 21, 8):
        points.append((x, -12))
    for z in (-4, 4):
        points.append((20, z))
    for x in range(20, -21, -8):
        points.append((x, 12))
    for z in (4, -4):
        points.append((-20, z))
    children = [obj("Waypoint%02d" % i, [x, 0, z], layer=0) for i, (x, z) in enumerate(points)]
    return {"name": "test_loop", "children": children}


def write(path, data):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    for m in MACHINES:
        write("Vehicles/%s.json" % m["name"], machine(m))
    write("Wheels/wheel_1.json", wheel_model())
    write("Vehicles/minimap_icon.json", minimap_icon())
    write("Waypoints/test_loop.json", test_loop())


if __name__ == "__main__":
    main()
