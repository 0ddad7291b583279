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
        points.append(obj)
    return points


def fuel_point():
    # Beside the farm's fuel tank: a vehicle that drives onto the pad is offered a refill.
    volume = {"name": "Volume", "tag": "point_gas", "transform": {"position": [0, 2, 0]},
              "components": [{"type": "BoxCollider", "isTrigger": True, "size": [7, 4, 9]}]}
    pad = mesh_obj("Pad", "box", [7, 0.05, 9], [0, 0.0, 0], [0.75, 0.6, 0.15], L_ROADS)
    pump = mesh_obj("Pump", "box", [0.8, 1.8, 0.6], [4.2, 0.9, 0], [0.8, 0.2, 0.1], L_STREET, collider=True)
    obj = marker("FuelPoint", [38, 0, -52])
    obj["children"] = [volume, pad, pump]
    return obj


# The paddock east of the yard, between the farm house and the main road: cows and sheep
# in its north half, pigs, chickens and turkeys in its south half. Each kind's models stand
# within 20 m (+x, +z) of its spawn point. A vehicle that drives up to the gate in the west
# fence is in the zone that opens the animal farm's panel.
PADDOCK_X, PADDOCK_Z = (63.0, 85.0), (-70.0, -20.0)
PADDOCK_DIVIDE_Z = -45.0
ANIMAL_SPAWNS = [("chicken", -68.0), ("cow", -43.0), ("pig", -68.0), ("sheep", -43.0), ("turkey", -68.0)]
ANIMAL_PRICES = {"milk_price": 4, "cheese_price": 4, "egg_price": 1, "pigs_price": 15, "turkey_price": 12}
WOOD = [0.55, 0.38, 0.2]


def fence_side(name, a, b):
    """A rail fence along x or z from point a to point b (x, z): two rails on posts 4 m apart;
    one box collider the fence's height stops vehicles."""
    (ax, az), (bx, bz) = a, b
    along_x = abs(bx - ax) > abs(bz - az)
    length = abs(bx - ax) if along_x else abs(bz - az)
    cx, cz = (ax + bx) / 2.0, (az + bz) / 2.0
    rail = [length, 0.1, 0.08] if along_x else [0.08, 0.1, length]
    parts = [mesh_obj("Rail%d" % i, "box", rail, [0, y - 0.6, 0], WOOD, L_FENCES) for i, y in enumerate((0.5, 1.05))]
    posts = int(length // 4.0)
    for i in range(posts + 1):
        t = -length / 2.0 + i * length / posts
        at = [t, 0.0, 0.0] if along_x else [0.0, 0.0, t]
        parts.append(mesh_obj("Post%d" % i, "box", [0.14, 1.2, 0.14], at, WOOD, L_FENCES))
    size = [length, 1.2, 0.3] if along_x else [0.3, 1.2, length]
    return {"name": name, "layer": L_FENCES, "transform": {"position": r3([cx, 0.6, cz])},
            "components": [{"type": "BoxCollider", "size": r3(size)}], "children": parts}


def animals_zone():
    gate_z = PADDOCK_DIVIDE_Z
    volume = {"name": "Volume", "tag": "point_animals", "transform": {"position": [0, 2, 0]},
              "components": [{"type": "BoxCollider", "isTrigger": True, "size": [8, 4, 10]}]}
    pad = mesh_obj("Pad", "box", [8, 0.05, 10], [0, 0.0, 0], [0.55, 0.5, 0.32], L_ROADS)
    gate = mesh_obj("Gate", "box", [0.12, 1.1, 4.0], [4.1, 0.75, 0], [0.85, 0.82, 0.75], L_FENCES)
    obj = marker("AnimalsPoint", [PADDOCK_X[0] - 4.2, 0, gate_z])
    obj["children"] = [volume, pad, gate]
    return obj


def animal_points():
    (x0, x1), (z0, z1) = PADDOCK_X, PADDOCK_Z
    pasture = mesh_obj("Pasture", "box", [x1 - x0, 0.05, z1 - z0], [(x0 + x1) / 2, 0.0, (z0 + z1) / 2],
                       [0.36, 0.5, 0.22], L_STREET)
    fences = [fence_side("FenceWest", (x0, z0), (x0, z1)), fence_side("FenceEast", (x1, z0), (x1, z1)),
              fence_side("FenceNorth", (x0, z1), (x1, z1)), fence_side("FenceSouth", (x0, z0), (x1, z0)),
              fence_side("FenceMiddle", (x0, PADDOCK_DIVIDE_Z), (x1, PADDOCK_DIVIDE_Z))]
    trough = mesh_obj("Trough", "box", [0.8, 0.5, 6.0], [x1 - 1.2, 0.25, -32.0], [0.45, 0.47, 0.5], L_STREET)
    feeder = mesh_obj("Feeder", "box", [0.8, 0.5, 6.0], [x1 - 1.2, 0.25, -58.0], [0.5, 0.36, 0.2], L_STREET)
    spawns = [marker("Spawn_" + kind, [x0 + 1.0, 0.025, z]) for kind, z in ANIMAL_SPAWNS]
    farm = {"type": "AnimalsManagement", "animals_holder": "@Map0/Animals/Herd"}
    farm.update(ANIMAL_PRICES)
    for kind, _ in ANIMAL_SPAWNS:
        farm[kind] = "Animals/" + kind
        farm["animalspawn_" + kind] = "@Map0/Animals/Spawn_" + kind
    obj = group("Animals", [pasture] + fences + [trough, feeder] + spawns + [group("Herd", []), animals_zone()])
    obj["components"] = [farm]
    return obj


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
