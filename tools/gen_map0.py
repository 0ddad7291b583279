#!/usr/bin/env python3
"""Writes the world of map 0: the ground, roads, farmyard, fields and its record
(Scenes/Maps/Map0.json), the fields' template mask (Textures/Fields/field_mask.png) and the
scenery that stronger devices add (Scenes/Map0_B.json).

The farmyard sits at the origin on flat ground, with fields 0 and 1 beside it to the west
and the others along the roads; the land beyond them rolls gently upward. Everything is
deterministic, so running it again gives the same files.
Run from the repository root: python3 tools/gen_map0.py
"""
import json
import math
import os
import random
import struct
import zlib

ROOT = os.path.join(os.path.dirname(__file__), "..", "content", "Scenes")
TEXTURES = os.path.join(os.path.dirname(__file__), "..", "content", "Textures")

# Scene layers (the graphics tiers cull each kind at its own distance).
L_BUILDINGS, L_STREET, L_VEGETATION, L_ROADS, L_FENCES, L_HEDGES = 4, 10, 16, 11, 15, 9
L_VEGETATION_CROPS = 9  # field crops, culled at the tier's vegetation distance

TERRAIN_SIZE = 1200.0
TERRAIN_RES = 61
FLAT_RADIUS = 400.0   # the farm, its fields and the roads stay on level ground
BLEND = 150.0


FLAT = 0.1  # metres: boxes this thin are ground coverings


def r3(v):
    return [round(float(x), 3) for x in v]


def mesh_obj(name, shape, size, pos, colour, layer, euler=None, static=True, segments=None, collider=False,
             children=None):
    mesh = {"shape": shape, "size": r3(size)}
    if segments:
        mesh["segments"] = segments
    renderer = {"type": "MeshRenderer", "mesh": mesh, "material": {"color": r3(colour), "static": static}}
    if shape == "box" and size[1] <= FLAT:
        # Roads, pads and lines lie on the ground: nothing to cast, and a long road would
        # fill the whole shadow map.
        renderer["castShadows"] = False
    obj = {"name": name, "layer": layer, "transform": {"position": r3(pos)}, "components": [renderer]}
    if euler:
        obj["transform"]["euler"] = r3(euler)
    if collider:
        obj["components"].append({"type": "BoxCollider", "size": r3(size)})
    if children:
        obj["children"] = children
    return obj


def marker(name, pos, yaw=0.0, components=None):
    obj = {"name": name, "transform": {"position": r3(pos), "euler": r3([0, yaw, 0])}}
    if components:
        obj["components"] = components
    return obj


def group(name, children, active=True, pos=(0, 0, 0)):
    obj = {"name": name, "transform": {"position": r3(pos)}, "children": children}
    if not active:
        obj["active"] = False
    return obj


# ---------------------------------------------------------------- ground

def height_at(x, z):
    d = math.hypot(x, z)
    if d <= FLAT_RADIUS:
        return 0.0
    t = min((d - FLAT_RADIUS) / BLEND, 1.0)
    blend = t * t * (3 - 2 * t)
    rolling = 6.0 + 3.5 * math.sin(x * 0.011) + 2.5 * math.cos(z * 0.009 + 0.7) + 1.5 * math.sin((x + z) * 0.021)
    return round(blend * rolling, 3)


def terrain():
    step = TERRAIN_SIZE / (TERRAIN_RES - 1)
    x0 = z0 = -TERRAIN_SIZE / 2
    heights = [height_at(x0 + i * step, z0 + j * step) for j in range(TERRAIN_RES) for i in range(TERRAIN_RES)]
    return {"name": "Terrain", "layer": 0, "transform": {"position": [x0, 0, z0]},
            "components": [
                {"type": "TerrainCollider", "resolutionX": TERRAIN_RES, "resolutionZ": TERRAIN_RES,
                 "size": [TERRAIN_SIZE, TERRAIN_SIZE], "heights": heights, "friction": 0.9},
                {"type": "MeshRenderer", "material": {"static": True}, "castShadows": False},
                {"type": "TerrainMesh", "lowColor": [0.34, 0.5, 0.2], "highColor": [0.48, 0.56, 0.28]},
            ]}


# ---------------------------------------------------------------- roads

ROADS = [
    # name, centre x, centre z, length along its axis, along z?
    ("MainRoad", 90.0, 0.0, 640.0, True),
    ("CrossRoad", 0.0, 120.0, 640.0, False),
    ("WestRoad", -160.0, 0.0, 480.0, True),
    ("SouthRoad", -35.0, -150.0, 250.0, False),
    ("FarmLane", 65.0, 0.0, 50.0, False),
]
ASPHALT, LINE = [0.22, 0.22, 0.24], [0.9, 0.9, 0.85]


def road(name, x, z, length, along_z):
    width = 8.0 if name != "FarmLane" else 6.0
    size = [width, 0.1, length] if along_z else [length, 0.1, width]
    line = [0.2, 0.02, length] if along_z else [length, 0.02, 0.2]
    return mesh_obj(name, "box", size, [x, -0.03, z], ASPHALT, L_ROADS, collider=True,
                    children=[mesh_obj("CentreLine", "box", line, [0, 0.06, 0], LINE, L_ROADS)]
                    if name != "FarmLane" else None)


# ---------------------------------------------------------------- buildings

def building(name, pos, size, wall, roof, yaw=0.0):
    w, h, d = size
    roof_part = mesh_obj("Roof", "box", [w + 0.6, 0.4, d + 0.6], [0, h / 2 + 0.2, 0], roof, L_BUILDINGS)
    door = mesh_obj("Door", "box", [min(w * 0.4, 4.0), min(h * 0.7, 4.0), 0.1],
                    [0, -h / 2 + min(h * 0.7, 4.0) / 2, d / 2 + 0.05], [0.3, 0.2, 0.12], L_BUILDINGS)
    return mesh_obj(name, "box", size, [pos[0], h / 2, pos[1]], wall, L_BUILDINGS, euler=[0, yaw, 0],
                    collider=True, children=[roof_part, door])


def silo(name, pos, diameter, height):
    cap = mesh_obj("Cap", "sphere", [diameter, diameter, diameter], [0, height / 2, 0], [0.7, 0.72, 0.75], L_BUILDINGS)
    obj = mesh_obj(name, "cylinder", [diameter, height, diameter], [pos[0], height / 2, pos[1]],
                   [0.78, 0.8, 0.82], L_BUILDINGS, segments=20, children=[cap])
    obj["components"].append({"type": "BoxCollider", "size": [diameter * 0.8, height, diameter * 0.8]})
    return obj


def farmyard():
    pad = mesh_obj("YardPad", "box", [110, 0.1, 110], [0, -0.04, -5], [0.45, 0.43, 0.4], L_ROADS, collider=True)
    buildings = [
        building("FarmHouse", (22, -68), (12, 7, 9), [0.9, 0.86, 0.78], [0.55, 0.18, 0.12]),
        building("Barn", (-20, -70), (18, 9, 12), [0.6, 0.15, 0.1], [0.3, 0.3, 0.32]),
        building("Workshop", (-45, 30), (10, 6, 16), [0.7, 0.7, 0.68], [0.35, 0.35, 0.38]),
    ]
    return [pad] + buildings + [fuel_point()]


def farm_levels():
    # The farmyard grows with the farm: level 0 is the starting yard, 1 adds a grain silo and
    # a hay store, 2 a large machine shed.
    level0 = group("FarmLevel0", [
        mesh_obj("HayBales", "box", [4, 2, 2], [-45, 1, -55], [0.85, 0.75, 0.35], L_STREET),
        mesh_obj("Fuel Tank", "cylinder", [2, 3, 2], [45, 1.5, -55], [0.8, 0.2, 0.1], L_STREET, segments=14),
    ])
    level1 = group("FarmLevel1", [
        silo("GrainSilo", (-60, 35), 7, 14),
        building("HayStore", (-60, 55), (12, 6, 10), [0.55, 0.4, 0.25], [0.3, 0.3, 0.32], yaw=90),
    ], active=False)
    level2 = group("FarmLevel2", [
        building("MachineShed", (-62, -40), (20, 8, 14), [0.5, 0.55, 0.6], [0.25, 0.28, 0.3], yaw=90),
    ], active=False)
    return [level0, level1, level2]


# ---------------------------------------------------------------- points

def start_points():
    # Two parking rows across the yard, 6 m apart, everything facing the farm lane (+x is
    # the way out to the main road, but machines park nose to +z, towards the fields).
    points = []
    for i in range(26):
        row, col = divmod(i, 13)
        x = -36.0 + col * 6.0
        z = -10.0 if row == 0 else 12.0
        points.append(marker("Start%02d" % i, [x, 0.05, z]))
    return points


def purchase_points():
    points = []
    for i in range(6):
        x = -30.0 + i * 12.0
        trigger = [{"type": "BuyPosition"},
                   {"type": "BoxCollider", "isTrigger": True, "size": [5, 3, 9], "center": [0, 1.5, 0]}]
        points.append(marker("Buy%02d" % i, [x, 0.05, 36.0], components=trigger))
    return points


def rescue_points():
    points = []
    for i in range(26):
        row, col = divmod(i, 13)
        points.append(marker("Rescue%02d" % i, [-36.0 + col * 6.0, 0.05, -32.0 - row * 14.0]))
    return points


def sell_points():
    points = []
    for i, (x, z) in enumerate([(110.0, 60.0), (-140.0, -150.0)]):
        volume = {"name": "Volume", "tag": "point_sell", "transform": {"position": [0, 2, 0]},
                  "components": [{"type": "BoxCollider", "isTrigger": True, "size": [12, 4, 12]}]}
        pad = mesh_obj("Pad", "box", [14, 0.1, 14], [0, -0.03, 0], [0.5, 0.48, 0.42], L_ROADS, collider=True)
        store = silo("Silo", (10, 0), 6, 12)
        obj = marker("SellPoint%d" % i, [x, 0, z])
        obj["children"] = [volume, pad, store]
        points.append(with_marker(obj, "SellPoints/SellPoint%d" % i, MARKER_GRAIN))
    return points


def fuel_point():
    # Beside the farm's fuel tank: a vehicle that drives onto the pad is offered a refill.
    volume = {"name": "Volume", "tag": "point_gas", "transform": {"position": [0, 2, 0]},
              "components": [{"type": "BoxCollider", "isTrigger": True, "size": [7, 4, 9]}]}
    pad = mesh_obj("Pad", "box", [7, 0.05, 9], [0, 0.0, 0], [0.75, 0.6, 0.15], L_ROADS)
    pump = mesh_obj("Pump", "box", [0.8, 1.8, 0.6], [4.2, 0.9, 0], [0.8, 0.2, 0.1], L_STREET, collider=True)
    obj = marker("FuelPoint", [38, 0, -52])
    obj["children"] = [volume, pad, pump]
    return with_marker(obj, "Farmyard/FuelPoint", MARKER_FUEL)


def animal_points():
    # The pen lies east of the yard, south of the farm lane.
    pen = mesh_obj("AnimalPen", "box", [26, 0.05, 30], [68, 0.0, -50], [0.5, 0.42, 0.3], L_STREET)
    fences = []
    for i, (px, pz, sx, sz) in enumerate([(55, -50, 0.2, 30), (81, -50, 0.2, 30), (68, -35, 26, 0.2), (68, -65, 26, 0.2)]):
        fences.append(mesh_obj("PenFence%d" % i, "box", [sx, 1.2, sz], [px, 0.6, pz], [0.55, 0.38, 0.2], L_FENCES,
                               collider=True))
    spawns = [marker("Spawn_" + kind, [68, 0.05, z]) for kind, z in
              [("chicken", -61), ("cow", -55), ("pig", -50), ("sheep", -45), ("turkey", -39)]]
    return group("Animals", [pen] + fences + spawns)


# ---------------------------------------------------------------- places machines drive to

MARKER_GRAIN, MARKER_FUEL, MARKER_WOOD = [1.0, 0.78, 0.1], [0.95, 0.25, 0.1], [0.55, 0.85, 0.25]
MARKER_HAY, MARKER_ANIMALS, MARKER_SAWMILL = [0.95, 0.9, 0.35], [0.95, 0.55, 0.75], [0.3, 0.7, 0.95]
MARKER_HEIGHT = 6.5
LOG_BARK, LOG_END, HAY = [0.36, 0.25, 0.15], [0.7, 0.55, 0.35], [0.88, 0.78, 0.42]


def glowing(name, shape, size, pos, colour, euler=None):
    """A part of a marker: lit by itself, so it reads at dusk and from afar; never static (it spins)."""
    obj = mesh_obj(name, shape, size, pos, colour, L_STREET, euler=euler, static=False)
    obj["components"][0]["material"]["emission"] = r3([c * 0.7 for c in colour])
    obj["components"][0]["castShadows"] = False
    return obj


def point_marker(colour):
    """The sign over a place: a diamond on an arrow pointing down at the zone, spinning."""
    spinner = {"name": "Spinner", "children": [
        glowing("Diamond", "box", [1.5, 1.5, 0.14], [0, 0.9, 0], colour, euler=[0, 0, 45]),
        glowing("Arrow", "box", [0.35, 1.1, 0.14], [0, -0.55, 0], colour),
        glowing("Tip", "box", [0.7, 0.7, 0.14], [0, -1.15, 0], colour, euler=[0, 0, 45]),
    ]}
    return {"name": "Marker", "transform": {"position": [0, MARKER_HEIGHT, 0]}, "children": [spinner]}


def with_marker(obj, path, colour):
    """Puts the marker over a place: the Point on the place's object hides it while a machine
    uses the place."""
    ref = "@Map0/" + path + "/Marker"
    obj.setdefault("components", []).append({"type": "Point", "to_hide": ref, "rotable": ref + "/Spinner"})
    obj.setdefault("children", []).append(point_marker(colour))
    return obj


def zone(tag, size, centre_y=2.0):
    return {"name": "Volume", "tag": tag, "transform": {"position": [0, centre_y, 0]},
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": r3(size)}]}


def gravel(size):
    return mesh_obj("Pad", "box", [size[0], 0.06, size[1]], [0, -0.01, 0], [0.52, 0.5, 0.45], L_ROADS)


def log_stack(name, pos, length, rows, yaw=0.0):
    """Logs piled along x (before the yaw), `rows` layers high, a solid block to drive round."""
    d = 0.5
    logs = []
    for layer in range(rows):
        for i in range(rows - layer + 2):
            z = (i - (rows - layer + 1) / 2) * d + layer * d * 0.0
            log = mesh_obj("Log%d_%d" % (layer, i), "cylinder", [d, length, d], [0, d / 2 + layer * d * 0.86, z], LOG_BARK,
                           L_STREET, euler=[0, 0, 90], segments=10)
            log["children"] = [mesh_obj("Cut", "cylinder", [d * 0.85, length + 0.04, d * 0.85], [0, 0, 0], LOG_END,
                                        L_STREET, segments=10)]
            logs.append(log)
    width = (rows + 2) * d
    stack = {"name": name, "layer": L_STREET, "transform": {"position": r3(pos), "euler": r3([0, yaw, 0])},
             "components": [{"type": "BoxCollider", "size": r3([length, rows * d * 0.9, width]),
                             "center": r3([0, rows * d * 0.45, 0])}], "children": logs}
    return stack


def wood_point():
    """Where the woodland meets the main road's north end: a clearing with logs ready to load."""
    x, z = 106.0, 288.0
    obj = marker("WoodPoint", [x, 0, z])
    obj["children"] = [zone("point_wood", [12, 4, 12]), gravel([14, 14]),
                       log_stack("LogStackA", [11, 0, -3], 7, 3), log_stack("LogStackB", [11, 0, 4], 6, 2)]
    rng = random.Random(1907)
    trees = []
    # The edge of the wood, east and north of the clearing.
    while len(trees) < 18:
        tx, tz = x + rng.uniform(18, 55), z + rng.uniform(-22, 30)
        if in_field(tx, tz, 4):
            continue
        trees.append(tree("WoodTree%02d" % len(trees), tx, tz, rng))
    for i in range(6):
        tx, tz = x + rng.uniform(-10, 14), z + rng.uniform(14, 28)
        trees.append(tree("WoodTree%02d" % len(trees), tx, tz, rng))
    # Trees stand in the world's frame: they go into a group of their own beside the point.
    return [with_marker(obj, "Points/WoodPoint", MARKER_WOOD), group("Woodland", trees)]


def hay_point():
    """An open hay barn north of the yard, its bales ready to load in front of it."""
    obj = marker("HayPoint", [60, 0, 100])
    posts = [mesh_obj("Post%d" % i, "box", [0.3, 6, 0.3], [px, 3, pz], [0.4, 0.28, 0.18], L_BUILDINGS, collider=True)
             for i, (px, pz) in enumerate([(-7, -17), (7, -17), (-7, -7), (7, -7), (0, -17), (0, -7)])]
    roof = mesh_obj("BarnRoof", "box", [15.5, 0.4, 11.5], [0, 6.2, -12], [0.45, 0.2, 0.15], L_BUILDINGS)
    back = mesh_obj("BarnBack", "box", [14, 6, 0.3], [0, 3, -17.2], [0.55, 0.38, 0.24], L_BUILDINGS, collider=True)
    bales = []
    for i in range(12):
        row, col = divmod(i, 4)
        bales.append(mesh_obj("Bale%02d" % i, "box", [1.2, 0.8, 2.4], [-4.5 + col * 3.0, 0.4 + row * 0.8, -14], HAY,
                              L_STREET))
    stack = {"name": "HayStack", "layer": L_STREET, "components": [
        {"type": "BoxCollider", "size": [12, 2.4, 2.6], "center": [0, 1.2, -14]}], "children": bales}
    obj["children"] = [zone("point_hay", [12, 4, 10]), gravel([14, 12]), roof, back, stack] + posts
    return with_marker(obj, "Points/HayPoint", MARKER_HAY)


def sawmill():
    """The sawmill on the west road, where wood and hay are sold: its yard by the road, its
    hall behind, logs around, and its sign swinging in the wind."""
    obj = marker("Sawmill", [-178, 0, 185])
    hall = building("SawHall", (-18, 0), (12, 8, 22), [0.55, 0.42, 0.3], [0.3, 0.3, 0.32], yaw=90)
    beam = mesh_obj("SignBeam", "box", [0.2, 0.2, 2.4], [7.5, 4.2, -8], [0.3, 0.22, 0.15], L_STREET)
    sign_post = mesh_obj("SignPost", "box", [0.25, 4.3, 0.25], [7.5, 2.15, -9.1], [0.3, 0.22, 0.15], L_STREET,
                         collider=True)
    # The board hangs from the beam's end on its own pivot, which swings.
    board = mesh_obj("Board", "box", [0.1, 1.0, 1.8], [0, -0.75, 0], [0.75, 0.6, 0.35], L_STREET, static=False)
    swing = {"name": "SignSwing", "layer": L_STREET, "transform": {"position": [7.5, 4.1, -7.4], "euler": [0, 90, 0]},
             "components": [{"type": "Hanging", "hang": True, "hang_angle": 24}], "children": [board]}
    obj["children"] = [zone("point_sell_wood", [12, 4, 12]), gravel([14, 14]), hall, beam, sign_post, swing,
                       log_stack("LogStackA", [-6, 0, 11], 8, 3), log_stack("LogStackB", [-6, 0, -11], 8, 3)]
    return with_marker(obj, "Points/Sawmill", MARKER_SAWMILL)


def animal_zone():
    """Where a machine in the yard meets the animal farm: by the pen's corner."""
    obj = marker("AnimalPoint", [44, 0, -36])
    obj["children"] = [zone("point_animals", [8, 4, 8]), gravel([8, 8])]
    return with_marker(obj, "Points/AnimalPoint", MARKER_ANIMALS)


def pond():
    """A shallow pond between the yard and the west road: machines splash through it."""
    surface = mesh_obj("Surface", "plane", [24, 0, 16], [0, 0.25, 0], [0.18, 0.34, 0.45], L_STREET)
    surface["components"][0]["material"].update({"color": [0.18, 0.34, 0.45, 0.8], "transparent": True, "glossiness": 0.9})
    surface["components"][0]["castShadows"] = False
    bed = mesh_obj("Bed", "box", [25, 0.04, 17], [0, 0.0, 0], [0.3, 0.26, 0.18], L_ROADS)
    water = {"name": "Water", "tag": "Water", "transform": {"position": [0, 1.5, 0]},
             "components": [{"type": "BoxCollider", "isTrigger": True, "size": [24, 3, 16]}]}
    obj = marker("Pond", [-100, 0, 88])
    obj["children"] = [bed, surface, water]
    return obj


def places():
    return group("Points", wood_point() + [hay_point(), sawmill(), animal_zone(), pond()])


# ---------------------------------------------------------------- fields

# id, corner x, corner z (the field runs along +x and +z from its corner), big.
# 0 and 1 lie beside the farmyard, west of its fence; the rest along the roads.
FIELDS = [
    (0, -152.0, -40.0, False),
    (1, -152.0, -132.0, False),
    (2, 102.0, 132.0, True),
    (3, 240.0, 132.0, False),
    (4, 102.0, -120.0, True),
    (5, 135.0, 20.0, False),
    (6, 240.0, -70.0, False),
    (7, -295.0, -60.0, True),
    (8, -254.0, -160.0, False),
    (9, -42.0, 132.0, True),
    (10, -140.0, 132.0, False),
    (11, -42.0, -290.0, True),
]
NORMAL_SIDE, BIG_SIDE = 82.0, 123.0
NORMAL_ROWS, BIG_ROWS = 38, 47
NORMAL_SPACING, BIG_SPACING = 2.0, 2.5
GROUND_Y = 0.05        # the field's ground lies just above the terrain
MATURE_RISE = 1.7      # a mature crop's holder height: plants start 1 m below the grid origin
GRID_MARGIN = 4.0      # the first plant's distance from the field's edges
MASK_FILE = "Textures/Fields/field_mask.png"
# Fallow, ploughed, sown and stubble ground, as the mask blends them.
FIELD_LAYERS = [[0.46, 0.47, 0.24], [0.38, 0.25, 0.14], [0.27, 0.2, 0.12], [0.78, 0.68, 0.38]]
LANE_WIDTH = 3.0       # auto drive's back-and-forth passes, about a tool's width apart
HEADLAND = 3.0


def field_side(big):
    return BIG_SIDE if big else NORMAL_SIDE


def field_price(x0, z0, big):
    # 50,000 for a normal field beside the farm; big ones and far ones cost more.
    side = field_side(big)
    d = math.hypot(x0 + side / 2, z0 + side / 2)
    base = 80000 if big else 50000
    return base + 5000 * int(round(max(0.0, d - 150.0) / 50.0))


def in_field(x, z, margin):
    for _, x0, z0, big in FIELDS:
        side = field_side(big)
        if x0 - margin < x < x0 + side + margin and z0 - margin < z < z0 + side + margin:
            return True
    return False


def lanes(side):
    count = int(round((side - 2 * HEADLAND) / LANE_WIDTH))
    count += count % 2  # an even count ends where the loop began, so it closes along one edge
    width = (side - 2 * HEADLAND) / count
    return [HEADLAND + width * (k + 0.5) for k in range(count)], width


def auto_drive_loop(side):
    """Waypoints of one closed loop over the field, in the field's own frame: passes along z,
    turning over the headland, then back along the near edge to the first pass."""
    xs, width = lanes(side)
    near, far = HEADLAND + 1.0, side - HEADLAND - 1.0
    points = []
    for k, x in enumerate(xs):
        a, b = (near, far) if k % 2 == 0 else (far, near)
        points.append([x, 0.5, a])
        points.append([x, 0.5, b])
        if k + 1 < len(xs):
            turn = b + (1.5 if k % 2 == 0 else -1.5)
            points.append([x + width / 2, 0.5, turn])
    # Back along the near headland to the first pass.
    back_z = near - 1.5
    steps = max(1, int((xs[-1] - xs[0]) // 20.0))
    for i in range(steps + 1):
        points.append([xs[-1] - (xs[-1] - xs[0]) * i / steps, 0.5, back_z])
    return [marker("Waypoint%03d" % i, p) for i, p in enumerate(points)]


def minimap_marker(side):
    """The field's marker on the minimap, high over its middle: the minimap's own prefab (its
    status icons, the lock and the MinimapFarm that switches them)."""
    return {"prefab": "Minimap/field_marker", "name": "MinimapMarker",
            "transform": {"position": r3([side / 2, 1000.0, side / 2])}}


def field(fid, x0, z0, big):
    name = "Field%02d" % fid
    side = field_side(big)
    rows = BIG_ROWS if big else NORMAL_ROWS
    path = lambda child: "@Map0/Fields/%s/%s" % (name, child)
    holders = [{"name": holder, "layer": L_VEGETATION_CROPS,
                "components": [{"type": "ChunkedBatch", "columns": rows, "chunkSize": 8,
                                "material": {"doubleSided": True, "static": True}}]}
               for holder in ("WheatHolder", "CornHolder", "SunflowerHolder", "OatHolder")]
    ground = {"name": "Ground", "layer": 0, "transform": {"position": r3([side / 2, GROUND_Y, side / 2])},
              "components": [{"type": "MeshRenderer", "castShadows": False,
                              "mesh": {"shape": "plane", "size": r3([side, 0, side]), "segments": 1},
                              "material": {"shader": "ground", "static": True, "groundLayers": FIELD_LAYERS}}]}
    origin = {"name": "GridOrigin", "transform": {"position": r3([GRID_MARGIN, GROUND_Y - MATURE_RISE + 1.0, GRID_MARGIN])}}
    marker_obj = minimap_marker(side)
    record = {"type": "Farm", "farm_id": fid, "field": path("Ground"), "farm_price": field_price(x0, z0, big),
              "targetTexture": MASK_FILE, "minimap_farm": path("MinimapMarker"), "big_farm": big,
              "auto_drive_waypoints": path("AutoDrive"), "wheat_parent_pos": path("WheatHolder"),
              "corn_parent_pos": path("CornHolder"), "sunflower_parent_pos": path("SunflowerHolder"),
              "oat_parent_pos": path("OatHolder"), "start_point": path("GridOrigin")}
    # The volume that tells machines which field they are on.
    volume = {"type": "BoxCollider", "isTrigger": True, "size": r3([side, 12.0, side]), "center": r3([side / 2, 5.0, side / 2])}
    return {"name": name, "tag": "farm", "transform": {"position": r3([x0, 0.0, z0])},
            "components": [record, volume],
            "children": [ground] + holders + [origin, {"name": "AutoDrive", "children": auto_drive_loop(side)}, marker_obj]}


def fields():
    return group("Fields", [field(*f) for f in FIELDS])


def write_mask_png(path):
    # Every pixel untouched ground: red 1, the other channels 0.
    size = 256
    row = b"\x00" + bytes([255, 0, 0, 0]) * size
    raw = row * size
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


def map0():
    ref = lambda path: "@Map0/" + path
    record = {
        "type": "Map",
        "spawnpoints_start": [ref("SpawnPoints/Start%02d" % i) for i in range(26)],
        "spawnpoints_new_purchased": [ref("PurchasePoints/Buy%02d" % i) for i in range(6)],
        "rescue_points": [ref("RescuePoints/Rescue%02d" % i) for i in range(26)],
        "farms": [ref("Fields/Field%02d" % f[0]) for f in FIELDS],
        "sellpoints": [ref("SellPoints/SellPoint%d" % i) for i in range(2)],
        "farm_levels": [ref("Farmyard/FarmLevel%d" % i) for i in range(3)],
        "animalspawn_chicken": ref("Animals/Spawn_chicken"),
        "animalspawn_cow": ref("Animals/Spawn_cow"),
        "animalspawn_pig": ref("Animals/Spawn_pig"),
        "animalspawn_sheep": ref("Animals/Spawn_sheep"),
        "animalspawn_turkey": ref("Animals/Spawn_turkey"),
    }
    # No sun lamp of its own: the weather moves the sun and dims it at night.
    root = {
        "name": "Map0",
        "components": [record, {"type": "BasicPainting"}],
        "children": [
            terrain(),
            group("Roads", [road(*r) for r in ROADS]),
            group("Farmyard", farmyard() + farm_levels()),
            group("SpawnPoints", start_points()),
            group("PurchasePoints", purchase_points()),
            group("RescuePoints", rescue_points()),
            group("SellPoints", sell_points()),
            animal_points(),
            places(),
            fields(),
        ],
    }
    return {"objects": [root]}


# ---------------------------------------------------------------- scenery for stronger devices

def on_road(x, z, margin):
    for _, rx, rz, length, along_z in ROADS:
        if along_z and abs(x - rx) < 4 + margin and abs(z - rz) < length / 2 + margin:
            return True
        if not along_z and abs(z - rz) < 4 + margin and abs(x - rx) < length / 2 + margin:
            return True
    return False


def tree(name, x, z, rng):
    h = rng.uniform(5.0, 9.0)
    crown = rng.uniform(3.5, 5.5)
    green = [rng.uniform(0.15, 0.25), rng.uniform(0.38, 0.5), rng.uniform(0.12, 0.2)]
    y = height_at(x, z)
    leaves = mesh_obj("Crown", "sphere", [crown, crown, crown], [0, h / 2 + crown * 0.3, 0], green, L_VEGETATION,
                      segments=10)
    trunk = mesh_obj(name, "cylinder", [0.45, h, 0.45], [x, y + h / 2, z], [0.35, 0.24, 0.14], L_VEGETATION,
                     segments=8, children=[leaves])
    trunk["components"].append({"type": "BoxCollider", "size": [0.5, h, 0.5]})
    return trunk


def map0_b():
    rng = random.Random(20240)
    trees = []
    # Rows of trees along the roads, a few metres off the verge.
    for name, rx, rz, length, along_z in ROADS[:4]:
        n = int(length // 24)
        for i in range(n):
            t = -length / 2 + (i + 0.5) * length / n
            for side in (-1, 1):
                if rng.random() < 0.35:
                    continue
                off = side * (9.0 + rng.uniform(0, 3))
                x, z = (rx + off, rz + t) if along_z else (rx + t, rz + off)
                if on_road(x, z, 3) or (abs(x) < 85 and abs(z) < 90) or in_field(x, z, 4):
                    continue
                trees.append(tree("Tree%03d" % len(trees), x, z, rng))
    # Woods on the rolling land beyond the farm.
    while len(trees) < 220:
        a = rng.uniform(0, 2 * math.pi)
        d = rng.uniform(FLAT_RADIUS + 20, TERRAIN_SIZE / 2 - 20)
        x, z = d * math.cos(a), d * math.sin(a)
        if abs(x) > TERRAIN_SIZE / 2 - 10 or abs(z) > TERRAIN_SIZE / 2 - 10 or on_road(x, z, 4) or in_field(x, z, 4):
            continue
        trees.append(tree("Tree%03d" % len(trees), x, z, rng))

    fences = []
    # The yard fence, with a gap where the farm lane leaves, one to the north and two gates
    # on the west to fields 0 and 1.
    brown = [0.5, 0.35, 0.2]
    for name, pos, size in [("FenceNorth", [-10, 0.6, 52], [90, 1.2, 0.15]),
                            ("FenceSouth", [0, 0.6, -82], [110, 1.2, 0.15]),
                            ("FenceWestA", [-55, 0.6, 24], [0.15, 1.2, 56]),
                            ("FenceWestB", [-55, 0.6, -40], [0.15, 1.2, 36]),
                            ("FenceWestC", [-55, 0.6, -80], [0.15, 1.2, 4]),
                            ("FenceEastA", [55, 0.6, 30], [0.15, 1.2, 44]),
                            ("FenceEastB", [55, 0.6, -52], [0.15, 1.2, 60])]:
        fences.append(mesh_obj(name, "box", size, pos, brown, L_FENCES, collider=True))
    hedges = []
    hedge_green = [0.18, 0.36, 0.14]
    # Between fields and along their far sides, never across one.
    for i, (x, z, sx, sz) in enumerate([(-109, 60, 82, 2), (-110, -139, 80, 2), (200, 109, 180, 2),
                                        (200, -128, 180, 2), (-100, 230, 100, 2), (30, 262, 100, 2)]):
        hedges.append(mesh_obj("Hedge%d" % i, "box", [sx, 1.8, sz], [x, 0.9, z], hedge_green, L_HEDGES,
                               collider=True))
    root = {"name": "Map0_B", "children": [group("Trees", trees), group("Fences", fences),
                                           group("Hedges", hedges)]}
    return {"objects": [root]}


def write(path, doc):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, separators=(",", ":"))
        f.write("\n")


def main():
    write_mask_png(os.path.join(TEXTURES, "Fields", "field_mask.png"))
    write(os.path.join(ROOT, "Maps", "Map0.json"), map0())
    write(os.path.join(ROOT, "Map0_B.json"), map0_b())


if __name__ == "__main__":
    main()
