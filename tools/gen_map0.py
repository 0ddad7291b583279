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

import map0_land as land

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
                {"type": "MeshRenderer", "castShadows": False,
                 "material": {"static": True, "textures": [{"slot": "_MainTex", "path": GRASS_FILE}]}},
                {"type": "TerrainMesh", "lowColor": [0.4, 0.6, 0.24], "highColor": [0.56, 0.64, 0.3], "tile": 5.0,
                 "patchiness": 1.0},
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
    # One collider for the road, its look in pieces that are culled one by one.
    width = 8.0 if name != "FarmLane" else 6.0
    crossings = [lambda px, pz, other=other: on_road_named(other, px, pz) for other in ROADS if other[0] != name]
    obj = land.road_collider(name, x, z, length, along_z, width)
    obj["children"] = land.road_segments("Piece", x, z, length, along_z, width, crossings,
                                         markings=name != "FarmLane")
    return obj


def on_road_named(r, x, z, margin=0.0):
    _, rx, rz, length, along_z = r
    half = (3.0 if r[0] == "FarmLane" else 4.0) + margin
    if along_z:
        return abs(x - rx) < half and abs(z - rz) < length / 2 + margin
    return abs(z - rz) < half and abs(x - rx) < length / 2 + margin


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
    # The house, the yard's ground and the fuel point are the same at every farm level.
    return land.farmyard_fixed() + [fuel_point()]


def farm_levels():
    # The farmyard of each farm level; exactly one of them shows.
    return land.farm_level_groups(group)


# ---------------------------------------------------------------- points

# The new game's tractor stands in the aisle between the two rows, facing the gap in the
# east fence: the first drive forward takes it out of the yard onto the farm lane.
NEW_GAME_TRACTOR_POINT = 15
NEW_GAME_TRACTOR_PLACE, NEW_GAME_TRACTOR_YAW = (-24.0, 1.0), 90.0


def start_points():
    # Two parking rows across the yard, 6 m apart, everything facing the farm lane (+x is
    # the way out to the main road, but machines park nose to +z, towards the fields).
    points = []
    for i in range(26):
        row, col = divmod(i, 13)
        x = -36.0 + col * 6.0
        z = -10.0 if row == 0 else 12.0
        yaw = 0.0
        if i == NEW_GAME_TRACTOR_POINT:
            (x, z), yaw = NEW_GAME_TRACTOR_PLACE, NEW_GAME_TRACTOR_YAW
        points.append(marker("Start%02d" % i, [x, 0.05, z], yaw))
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
    obj = marker("FuelPoint", [38, 0, -52])
    obj["children"] = [volume, land.fuel_station((0, 0, 0))]
    return with_marker(obj, "Farmyard/FuelPoint", MARKER_FUEL)


# The paddock east of the yard, between the yard's fence and the main road, south of the
# farm lane: cows and sheep in its north half, pigs, chickens and turkeys in its south half.
# Each kind's models stand within 20 m (+x, +z) of its spawn point. The animal farm's zone
# (animal_zone) lies in front of the gate in the north fence, off the farm lane.
PADDOCK_X, PADDOCK_Z = (63.0, 85.0), (-70.0, -20.0)
PADDOCK_DIVIDE_Z = -45.0
PADDOCK_GATE_X = 72.0   # midway between the lane's trees at x 68 and 76
ANIMAL_SPAWNS = [("chicken", -68.0), ("cow", -43.0), ("pig", -68.0), ("sheep", -43.0), ("turkey", -68.0)]
ANIMAL_PRICES = {"milk_price": 4, "cheese_price": 4, "egg_price": 1, "pigs_price": 15, "turkey_price": 12}
def animal_points():
    (x0, x1), (z0, z1) = PADDOCK_X, PADDOCK_Z
    ground = land.merged("Pasture", (0, 0, 0), [
        land.box([x1 - x0, 0.05, z1 - z0], [(x0 + x1) / 2, 0.0, (z0 + z1) / 2], [0.36, 0.5, 0.22]),
        land.box([0.8, 0.5, 6.0], [x1 - 1.2, 0.25, -32.0], [0.45, 0.47, 0.5]),   # the water trough
        land.box([0.8, 0.5, 6.0], [x1 - 1.2, 0.25, -58.0], [0.5, 0.36, 0.2]),    # the feeder
    ], L_STREET)
    fences = [land.fence_run(name, a, b) for name, a, b in [
        ("FenceWest", (x0, z0), (x0, z1)), ("FenceEast", (x1, z0), (x1, z1)), ("FenceNorth", (x0, z1), (x1, z1)),
        ("FenceSouth", (x0, z0), (x1, z0)), ("FenceMiddle", (x0, PADDOCK_DIVIDE_Z), (x1, PADDOCK_DIVIDE_Z))]]
    spawns = [marker("Spawn_" + kind, [x0 + 1.0, 0.025, z]) for kind, z in ANIMAL_SPAWNS]
    farm = {"type": "AnimalsManagement", "animals_holder": "@Map0/Animals/Herd"}
    farm.update(ANIMAL_PRICES)
    for kind, _ in ANIMAL_SPAWNS:
        farm[kind] = "Animals/" + kind
        farm["animalspawn_" + kind] = "@Map0/Animals/Spawn_" + kind
    gate = land.merged("Gate", (PADDOCK_GATE_X, 0, z1), [land.box([4.0, 1.1, 0.12], [0, 0.75, 0.1], [0.85, 0.82, 0.75])],
                       L_FENCES)
    obj = group("Animals", [ground] + fences + [gate] + spawns + [group("Herd", [])])
    obj["components"] = [farm]
    return obj


# ---------------------------------------------------------------- places machines drive to

MARKER_GRAIN, MARKER_FUEL, MARKER_WOOD = [1.0, 0.78, 0.1], [0.95, 0.25, 0.1], [0.55, 0.85, 0.25]
MARKER_HAY, MARKER_ANIMALS, MARKER_SAWMILL = [0.95, 0.9, 0.35], [0.95, 0.55, 0.75], [0.3, 0.7, 0.95]
MARKER_HEIGHT = 6.5
LOG_BARK, LOG_END, HAY = [0.36, 0.25, 0.15], [0.7, 0.55, 0.35], [0.88, 0.78, 0.42]


def octagon(radius):
    return [[radius * math.cos(math.pi / 8 + k * math.pi / 4), radius * math.sin(math.pi / 8 + k * math.pi / 4)]
            for k in range(8)]


def point_marker(colour):
    """The sign over a place: a diamond on an arrow pointing down at the zone, one glowing
    mesh that spins, lit by itself so it reads at dusk and from afar."""
    diamond = [[0, 1.05], [1.05, 0], [0, -1.05], [-1.05, 0]]
    tip = [[-0.5, 0], [0.5, 0], [0, -0.6]]
    shapes = [land.prism(diamond, 0.14, [0, 0.9, 0], colour), land.box([0.35, 1.1, 0.14], [0, -0.55, 0], colour),
              land.prism(tip, 0.14, [0, -1.1, 0], colour)]
    spinner = {"name": "Spinner", "layer": L_STREET, "components": [
        {"type": "MeshRenderer", "mesh": shapes[0], "parts": shapes[1:], "castShadows": False,
         "material": {"emission": r3([c * 0.7 for c in colour])}}]}
    return {"name": "Marker", "transform": {"position": [0, MARKER_HEIGHT, 0], "scale": [1.4, 1.4, 1.4]},
            "children": [spinner]}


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
    """Logs piled along z (before the yaw), `rows` layers high: one mesh, a solid block to
    drive round."""
    d = 0.5
    shapes = []
    for layer in range(rows):
        count = rows - layer + 2
        for i in range(count):
            x = (i - (count - 1) / 2) * d
            y = d / 2 + layer * d * 0.86
            shapes.append(land.prism([[px + x, py + y] for px, py in octagon(d / 2)], length, [0, 0, 0], LOG_BARK))
            shapes.append(land.prism([[px + x, py + y] for px, py in octagon(d * 0.42)], length + 0.04, [0, 0, 0], LOG_END))
    width = (rows + 2) * d
    return land.merged(name, pos, shapes, L_STREET, yaw,
                       [land.collider([width, rows * d * 0.9, length], [0, rows * d * 0.45, 0])])


def wood_point():
    """Where the woodland meets the main road's north end: a clearing with logs ready to load."""
    x, z = 106.0, 288.0
    obj = marker("WoodPoint", [x, 0, z])
    obj["children"] = [zone("point_wood", [12, 4, 12]), gravel([14, 14]),
                       log_stack("LogStackA", [11, 0, -3], 7, 3, 90), log_stack("LogStackB", [11, 0, 4], 6, 2, 90)]
    rng = random.Random(1907)
    trees = []
    # The edge of the wood, east and north of the clearing.
    while len(trees) < 18:
        tx, tz = x + rng.uniform(18, 55), z + rng.uniform(-22, 30)
        if in_field(tx, tz, 4):
            continue
        trees.append((tx, tz, "conifer" if rng.random() < 0.6 else "deciduous", rng.randrange(1 << 30)))
    for i in range(6):
        tx, tz = x + rng.uniform(-10, 14), z + rng.uniform(14, 28)
        trees.append((tx, tz, "conifer", rng.randrange(1 << 30)))
    # Trees stand in the world's frame: they go into a group of their own beside the point.
    return [with_marker(obj, "Points/WoodPoint", MARKER_WOOD), group("Woodland", land.tree_clumps(trees, "Woodland", height_at))]


def hay_point():
    """An open hay barn north of the yard, its bales ready to load in front of it."""
    obj = marker("HayPoint", [60, 0, 100])
    wood, roof = [0.4, 0.28, 0.18], [0.45, 0.2, 0.15]
    posts = [(-7, -17), (7, -17), (-7, -7), (7, -7), (0, -17), (0, -7)]
    shapes = [land.box([15.5, 0.4, 11.5], [0, 6.2, -12], roof), land.box([14, 6, 0.3], [0, 3, -17.2], [0.55, 0.38, 0.24])]
    shapes += [land.box([0.3, 6, 0.3], [px, 3, pz], wood) for px, pz in posts]
    shapes += [land.box([1.2, 0.8, 2.4], [-4.5 + (i % 4) * 3.0, 0.4 + (i // 4) * 0.8, -14], HAY) for i in range(12)]
    cols = [land.collider([0.3, 6, 0.3], [px, 3, pz]) for px, pz in posts]
    cols += [land.collider([14, 6, 0.3], [0, 3, -17.2]), land.collider([12, 2.4, 2.6], [0, 1.2, -14])]
    barn = land.merged("HayBarn", [0, 0, 0], shapes, L_BUILDINGS, 0.0, cols)
    obj["children"] = [zone("point_hay", [12, 4, 10]), gravel([14, 12]), barn]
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
                       log_stack("LogStackA", [-6, 0, 11], 8, 3, 90), log_stack("LogStackB", [-6, 0, -11], 8, 3, 90)]
    return with_marker(obj, "Points/Sawmill", MARKER_SAWMILL)


def animal_zone():
    """Where a machine meets the animal farm: off the farm lane, at the paddock's gate."""
    obj = marker("AnimalPoint", [PADDOCK_GATE_X, 0, PADDOCK_Z[1] + 5.0])
    obj["children"] = [zone("point_animals", [6, 4, 8]), gravel([6, 8])]
    return with_marker(obj, "Points/AnimalPoint", MARKER_ANIMALS)


def pond():
    """A shallow pond between the yard and the west road: machines splash through it."""
    surface = mesh_obj("Surface", "plane", [24, 0, 16], [0, 0.25, 0], [0.18, 0.34, 0.45], L_STREET)
    surface["components"][0]["material"].update({"color": [0.26, 0.46, 0.62, 0.78], "transparent": True, "glossiness": 0.9})
    surface["components"][0]["castShadows"] = False
    bed = mesh_obj("Bed", "box", [25, 0.04, 17], [0, 0.0, 0], [0.3, 0.26, 0.18], L_ROADS)
    water = {"name": "Water", "tag": "Water", "transform": {"position": [0, 1.5, 0]},
             "components": [{"type": "BoxCollider", "isTrigger": True, "size": [24, 3, 16]}]}
    obj = marker("Pond", [-100, 0, 88])
    obj["children"] = [bed, surface, water]
    return obj


# Where the places above stand (centre, half extents): no tree grows there.
PLACE_AREAS = [((106, 288), (20, 12)), ((60, 90), (12, 22)), ((-190, 185), (24, 20)),
               ((PADDOCK_GATE_X, PADDOCK_Z[1] + 5.0), (4, 5)),
               ((-100, 88), (16, 12))]


def in_place(x, z):
    return any(abs(x - cx) < hx and abs(z - cz) < hz for (cx, cz), (hx, hz) in PLACE_AREAS)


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
CROP_LOD_DISTANCE = 45.0  # metres: beyond it a chunk of crop draws one tuft a plant
GROUND_Y = 0.05        # the field's ground lies just above the terrain
MATURE_RISE = 1.7      # a mature crop's holder height: plants start 1 m below the grid origin
GRID_MARGIN = 4.0      # the first plant's distance from the field's edges
MASK_FILE = "Textures/Fields/field_mask.png"
GRASS_FILE = "Textures/Ground/grass.png"
# Fallow, ploughed, sown and stubble ground, as the mask blends them.
FIELD_LAYERS = [[0.44, 0.5, 0.23], [0.36, 0.23, 0.13], [0.4, 0.31, 0.21], [0.84, 0.72, 0.4]]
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
                "components": [{"type": "ChunkedBatch", "columns": rows, "chunkSize": 8, "lodDistance": CROP_LOD_DISTANCE,
                                "material": {"doubleSided": True, "static": True, "alphaCutoff": 0.45,
                                             "textures": [{"slot": "_MainTex", "path": "Textures/Plants/%s.png" % crop}]}}]}
               for holder, crop in (("WheatHolder", "wheat"), ("CornHolder", "corn"), ("SunflowerHolder", "sunflower"),
                                    ("OatHolder", "oat"))]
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
        "farm_levels": [ref("Farmyard/FarmLevel%d" % i) for i in (1, 2, 3)],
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
            group("Fences", land.yard_fence()),
            group("Trees", near_trees()),
            group("Hedges", hedges()),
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


def tree_ground_ok(x, z):
    # Off the roads, the fields, the yard and the world's edge.
    return (abs(x) < TERRAIN_SIZE / 2 - 10 and abs(z) < TERRAIN_SIZE / 2 - 10 and not on_road(x, z, 3)
            and not (abs(x) < 62 and abs(z) < 88) and not in_field(x, z, 4) and not in_place(x, z))


NEAR = 260.0  # the road rows this close to the yard belong to every device's world


def near_trees():
    yard = [t for t in land.yard_trees() if not in_place(t[0], t[1]) and not on_road(t[0], t[1], 3)]
    trees = yard + land.road_trees(ROADS[:4], tree_ground_ok, 20240, lambda x, z: math.hypot(x, z) < NEAR)
    return land.tree_clumps(trees, "Trees", height_at)


def hedges():
    # Between fields and along their far sides, never across one.
    spans = [((-150, 60), (-68, 60)), ((-150, -139), (-70, -139)), ((110, 109), (290, 109)),
             ((110, -128), (290, -128)), ((-150, 230), (-50, 230)), ((-20, 262), (80, 262))]
    return [land.hedge("Hedge%d" % i, a, b, seed=i) for i, (a, b) in enumerate(spans)]


def map0_b():
    # Scenery that stronger devices add: the road rows further out and woods on the
    # rolling land beyond the farm.
    rng = random.Random(20241)
    trees = land.road_trees(ROADS[:4], tree_ground_ok, 20240, lambda x, z: math.hypot(x, z) >= NEAR)
    while len(trees) < 360:
        a = rng.uniform(0, 2 * math.pi)
        d = rng.uniform(FLAT_RADIUS + 20, TERRAIN_SIZE / 2 - 20)
        x, z = d * math.cos(a), d * math.sin(a)
        # Woods: a few trees round each spot.
        for k in range(5):
            tx, tz = x + rng.uniform(-12, 12), z + rng.uniform(-12, 12)
            if tree_ground_ok(tx, tz):
                trees.append((tx, tz, "conifer" if rng.random() < 0.5 else "deciduous", rng.randrange(1 << 30)))
    root = {"name": "Map0_B", "children": [group("Trees", land.tree_clumps(trees, "Wood", height_at))]}
    return {"objects": [root]}


def write(path, doc):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, separators=(",", ":"))
        f.write("\n")


def main():
    write_mask_png(os.path.join(TEXTURES, "Fields", "field_mask.png"))
    land.write_grass_png(os.path.join(TEXTURES, "Ground", "grass.png"))
    write(os.path.join(ROOT, "Maps", "Map0.json"), map0())
    write(os.path.join(ROOT, "Map0_B.json"), map0_b())


if __name__ == "__main__":
    main()
