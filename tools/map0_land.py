"""The land of map 0 as the player sees it: the farmyard's buildings (three farm levels),
the yard fence, trees and hedges, the roads with their markings and verges. Used by
gen_map0.py; plain Python, deterministic.

The buildings are models (content/Models, built by tools/models/buildings.py); everything
else here is one merged mesh (a MeshRenderer's "mesh" plus its "parts"), so a fence run or
a clump of trees costs one draw. Shapes are axis-aligned in the object's own frame; an
object turns as a whole with its yaw. Colliders are boxes placed where the parts are, so
what stops a machine is what the player sees.
"""
import math
import random

# Scene layers (the graphics tiers cull each kind at its own distance).
L_BUILDINGS, L_STREET, L_ROADS, L_FENCES, L_HEDGES, L_TREES, L_TREES_FAR = 4, 10, 11, 15, 9, 16, 17


def r3(v):
    return [round(float(x), 3) for x in v]


# ---------------------------------------------------------------- shapes

def box(size, at, colour):
    return {"shape": "box", "size": r3(size), "offset": r3(at), "color": r3(colour)}


def cylinder(diameter, height, at, colour, segments=12):
    return {"shape": "cylinder", "size": r3([diameter, height, diameter]), "offset": r3(at),
            "color": r3(colour), "segments": segments}


def sphere(diameter, at, colour, segments=8):
    return {"shape": "sphere", "size": r3([diameter, diameter, diameter]), "offset": r3(at),
            "color": r3(colour), "segments": segments}


def prism(profile, depth, at, colour):
    """A side profile (x, y) extruded along z by depth, centred on `at` along z."""
    return {"shape": "extrusion", "size": r3([1, 1, depth]), "offset": r3(at), "color": r3(colour),
            "profile": [r3(p)[:2] for p in profile]}


def collider(size, centre):
    return {"type": "BoxCollider", "size": r3(size), "center": r3(centre)}


def merged(name, pos, shapes, layer, yaw=0.0, colliders=(), shadows=True, glossiness=0.0, children=None):
    renderer = {"type": "MeshRenderer", "mesh": shapes[0], "parts": shapes[1:],
                "material": {"static": True, "glossiness": glossiness}}
    if not shadows:
        renderer["castShadows"] = False
    obj = {"name": name, "layer": layer, "transform": {"position": r3(pos)},
           "components": [renderer] + list(colliders)}
    if yaw:
        obj["transform"]["euler"] = r3([0, yaw, 0])
    if children:
        obj["children"] = children
    return obj


def shade(colour, k):
    return [min(1.0, c * k) for c in colour]


# ---------------------------------------------------------------- buildings

# The buildings are models (tools/models/buildings.py builds them at these sizes); the map
# places them and gives each the colliders of what it shows.

def modelled(name, model, pos, layer, yaw=0.0, colliders=(), components=()):
    obj = {"name": name, "model": "Models/" + model, "layer": layer, "transform": {"position": r3(pos)},
           "components": list(components) + list(colliders)}
    if yaw:
        obj["transform"]["euler"] = r3([0, yaw, 0])
    return obj


def barn(name, model, pos, width, length, ridge_h, yaw=0.0):
    """A barn, its long side along z in its own frame, doors at both gable ends."""
    cols = [collider([width, ridge_h * 0.85, length], [0, ridge_h * 0.425, 0])]
    return modelled(name, model, pos, L_BUILDINGS, yaw, cols)


def machine_shed(name, model, pos, width, length, height, yaw=0.0):
    """An open-fronted steel shed: clad on three sides, the front (+x) open between the
    columns, so machines may park inside."""
    back_h = height - 1.2
    t = 0.25
    bays = max(2, int(length // 6))
    cols = [collider([t, back_h, length], [-width / 2, back_h / 2, 0])]
    for sz in (-1, 1):
        cols.append(collider([width, height, t], [0, height / 2, sz * length / 2]))
    for i in range(bays + 1):
        z = -length / 2 + i * length / bays
        cols.append(collider([0.3, height, 0.3], [width / 2 - 0.2, height / 2, z]))
    return modelled(name, model, pos, L_BUILDINGS, yaw, cols)


# The farmhouse's windows glow after dusk, warm, as if the rooms were lit.
WINDOW_GLOW = [1.0, 0.78, 0.45]


def house(name, pos, yaw=0.0):
    """The farmhouse: two storeys, its front door and porch on the front (+z)."""
    w, l, h = 9.0, 12.0, 6.0
    cols = [collider([w, h + 2, l], [0, (h + 2) / 2, 0])]
    obj = modelled(name, "farmhouse", pos, L_BUILDINGS, yaw, cols)
    obj["children"] = [{"node": "Windows", "components": [{"type": "NightGlow", "glow": WINDOW_GLOW}]}]
    return obj


def silo_model(diameter, height):
    return "silo_d%02d_h%d" % (round(diameter * 10), height)


def silo(name, pos, diameter, height):
    """A grain silo with its ladder on the +z side."""
    cols = [collider([diameter * 0.9, height, diameter * 0.9], [0, height / 2, 0])]
    return modelled(name, silo_model(diameter, height), pos, L_BUILDINGS, 0.0, cols)


def hay_store(name, model, pos, width, length, height, yaw=0.0):
    """An open Dutch barn on posts, stacked with bales."""
    cols = [collider([width * 0.8, height, length], [0, height / 2, 0])]
    return modelled(name, model, pos, L_BUILDINGS, yaw, cols)


def grain_dryer(name, pos):
    """A tall dryer tower beside the silos, with its elevator leg."""
    cols = [collider([3.0, 11.0, 3.0], [0, 5.5, 0]), collider([0.8, 15.0, 0.8], [2.6, 7.5, 0])]
    return modelled(name, "dryer", pos, L_BUILDINGS, 0.0, cols)


def fuel_station(pos):
    """The fuel point's look: a concrete pad with yellow edge lines, the pump and its canopy,
    a raised tank behind a low wall. The pad's trigger lives with the FuelPoint."""
    cols = [collider([0.7, 2.0, 0.9], [4.2, 1.0, 0]), collider([0.2, 4.2, 0.2], [4.6, 2.1, -3.6]),
            collider([0.2, 4.2, 0.2], [4.6, 2.1, 3.6]), collider([3.2, 4.0, 6.0], [7.6, 2.0, 0])]
    return modelled("FuelStation", "fuel_station", pos, L_STREET, 0.0, cols)


# ---------------------------------------------------------------- the yard

def yard_ground():
    """A concrete apron where the machines park and turn, gravel tracks to the gates and the
    barn; the rest of the yard is grass."""
    concrete = [0.4, 0.4, 0.38]
    gravel = [0.45, 0.44, 0.41]
    parts = [box([84, 0.06, 64], [0, 0.03, 1], concrete)]
    # Joints between the slabs, every 6 m each way.
    for i in range(-6, 8):
        parts.append(box([0.08, 0.02, 64], [i * 6.0, 0.065, 1], shade(concrete, 0.88)))
    for j in range(-5, 6):
        parts.append(box([84, 0.02, 0.08], [0, 0.065, 1 + j * 6.0], shade(concrete, 0.88)))
    # Weathered slabs, a little darker or lighter here and there.
    rng = random.Random(7)
    for i in range(-7, 7):
        for j in range(-5, 5):
            if rng.random() < 0.3:
                k = rng.choice([0.88, 0.93, 1.06])
                parts.append(box([5.8, 0.01, 5.8], [i * 6.0 + 3, 0.062, 1 + j * 6.0 + 3], shade(concrete, k)))
    # Gravel: to the barn and house, to the west gates, out to the farm lane.
    parts += [box([60, 0.05, 22], [0, 0.025, -42], gravel), box([12, 0.05, 20], [-49, 0.025, -13], gravel),
              box([12, 0.05, 20], [-49, 0.025, -68], gravel), box([14, 0.05, 12], [48, 0.025, 0], gravel),
              box([20, 0.05, 12], [38, 0.025, -52], gravel), box([12, 0.05, 14], [45, 0.025, 44], gravel)]
    cols = [collider([84, 0.1, 64], [0, 0.0, 1])]
    return merged("YardGround", (0, -0.02, -5), parts, L_ROADS, 0.0, cols, shadows=False)


def lawn_and_garden():
    """The garden in front of the farmhouse: a hedge, a few flower beds and a bench."""
    parts = [box([16, 0.04, 12], [22, 0.02, -55], [0.3, 0.5, 0.2])]
    for x in (15, 29):
        parts.append(box([0.8, 1.1, 12], [x, 0.55, -55], [0.16, 0.32, 0.12]))
    for i, c in enumerate([[0.8, 0.2, 0.25], [0.9, 0.8, 0.2], [0.7, 0.3, 0.7]]):
        parts.append(box([2.0, 0.3, 1.0], [18 + i * 4, 0.15, -50], c))
    parts += [box([1.6, 0.08, 0.5], [22, 0.45, -58], [0.45, 0.3, 0.18]), box([1.6, 0.5, 0.08], [22, 0.7, -58.25], [0.45, 0.3, 0.18])]
    return merged("Garden", (0, 0, 0), parts, L_STREET, 0.0, shadows=False)


# The yard's fence: straight runs with gaps for the farm lane, the north gate and the two
# gates to fields 0 and 1 on the west. (start, end) in world x, z.
FENCE_RUNS = [
    ("FenceNorth", (-55, 52), (35, 52)),
    ("FenceSouth", (-55, -82), (55, -82)),
    ("FenceWestA", (-55, -4), (-55, 52)),
    ("FenceWestB", (-55, -58), (-55, -22)),
    ("FenceWestC", (-55, -82), (-55, -78)),
    ("FenceEastA", (55, 8), (55, 52)),
    ("FenceEastB", (55, -82), (55, -22)),
]
POST_SPACING = 2.5
POST = 0.16           # square post, metres
POST_HEIGHT = 1.35
RAILS = (0.45, 0.8, 1.15)  # rail centre heights
RAIL_H, RAIL_T = 0.12, 0.06
WOOD = [0.52, 0.4, 0.27]


def fence_run(name, a, b):
    """Posts every 2.5 m and three rails between them. Each post has its own collider, and
    the rails one thin band from the lowest rail's foot to the top rail: nothing stops a
    machine beside the fence, and nothing lets it through."""
    ax, az = a
    bx, bz = b
    along_z = abs(bx - ax) < abs(bz - az)
    length = math.hypot(bx - ax, bz - az)
    centre = ((ax + bx) / 2, (az + bz) / 2)
    bays = max(1, int(round(length / POST_SPACING)))
    step = length / bays

    def local(t, y, across=0.0):
        return [across, y, t] if along_z else [t, y, across]

    def sized(along, up, across):
        return [across, up, along] if along_z else [along, up, across]

    parts, cols = [], []
    for i in range(bays + 1):
        t = -length / 2 + i * step
        tone = 0.9 + 0.1 * ((i * 7) % 3) / 2
        parts.append(box(sized(POST, POST_HEIGHT, POST), local(t, POST_HEIGHT / 2), shade(WOOD, tone)))
        cols.append(collider(sized(POST, POST_HEIGHT, POST), local(t, POST_HEIGHT / 2)))
    for y in RAILS:
        parts.append(box(sized(length, RAIL_H, RAIL_T), local(0, y, POST / 2 + RAIL_T / 2), shade(WOOD, 1.12)))
    low, high = RAILS[0] - RAIL_H / 2, RAILS[-1] + RAIL_H / 2
    cols.append(collider(sized(length, high - low, RAIL_T + POST), local(0, (low + high) / 2, RAIL_T / 2)))
    return merged(name, (centre[0], 0.0, centre[1]), parts, L_FENCES, 0.0, cols)


def yard_fence():
    return [fence_run(*run) for run in FENCE_RUNS]


def farm_level_groups(group):
    """The three farmyards of the farm levels; exactly one shows at a time. Each is a whole
    set: the first a modest barn, a small shed and a silo; the second a bigger shed, two
    silos and a hay store; the third the grandest, with a long barn, a large machine hall,
    three silos and a dryer."""
    level1 = group("FarmLevel1", [
        barn("Barn", "barn_small", (-20, 0, -70), 12, 18, 9.5, yaw=90),
        machine_shed("MachineShed", "shed_small", (-47, 0, 32), 10, 16, 6.0),
        silo("Silo1", (-1, 0, -73), 5.5, 11),
    ])
    level2 = group("FarmLevel2", [
        barn("Barn", "barn_small", (-20, 0, -70), 12, 18, 9.5, yaw=90),
        machine_shed("MachineShed", "shed_medium", (-46, 0, 32), 12, 22, 7.0),
        silo("Silo1", (-1, 0, -73), 5.5, 11),
        silo("Silo2", (6, 0, -73), 5.5, 13),
        hay_store("HayStore", "hay_store_14", (-47, 0, 8), 9, 14, 5.0),
    ], active=False)
    level3 = group("FarmLevel3", [
        barn("Barn", "barn_long", (-20, 0, -70), 14, 26, 11.5, yaw=90),
        machine_shed("MachineShed", "machine_hall", (-45, 0, 31), 14, 26, 8.0),
        silo("Silo1", (-1, 0, -73), 6.0, 13),
        silo("Silo2", (6.5, 0, -73), 6.0, 15),
        silo("Silo3", (46, 0, 21), 5.0, 10),
        grain_dryer("Dryer", (45, 0, 30)),
        hay_store("HayStore", "hay_store_16", (-47, 0, 8), 9, 16, 5.5),
    ], active=False)
    return [level1, level2, level3]


def farmyard_fixed():
    """What every farm level has: the house and its garden, the yard's ground."""
    return [yard_ground(), house("FarmHouse", (22, 0, -68)), lawn_and_garden()]


# ---------------------------------------------------------------- trees and hedges

def deciduous(rng, x, y, z):
    h = rng.uniform(3.0, 4.5)
    crown = rng.uniform(4.0, 6.0)
    green = [rng.uniform(0.16, 0.26), rng.uniform(0.36, 0.48), rng.uniform(0.1, 0.18)]
    parts = [cylinder(0.45, h + 1.0, [x, y + (h + 1.0) / 2, z], [0.33, 0.24, 0.16], 5),
             sphere(crown, [x, y + h + crown * 0.35, z], green, 8)]
    for k in range(2):
        a = k * 2.1 + rng.uniform(0, 1)
        d = crown * 0.3
        parts.append(sphere(crown * rng.uniform(0.55, 0.7), [x + d * math.cos(a), y + h + crown * rng.uniform(0.2, 0.55),
                                                              z + d * math.sin(a)], shade(green, rng.uniform(0.8, 1.2)), 6))
    return parts, h + crown


def conifer(rng, x, y, z):
    h = rng.uniform(7.0, 11.0)
    green = [rng.uniform(0.1, 0.16), rng.uniform(0.26, 0.34), rng.uniform(0.12, 0.18)]
    parts = [cylinder(0.35, h * 0.3, [x, y + h * 0.15, z], [0.3, 0.22, 0.15], 5)]
    tiers = 3
    for k in range(tiers):
        d = (3.4 - k * 0.95) * h / 9.0
        th = h * 0.7 / tiers * 1.3
        parts.append(cylinder(d, th, [x, y + h * 0.25 + k * h * 0.7 / tiers + th / 2, z], shade(green, 1.0 + 0.06 * k), 7))
    return parts, h


def far_deciduous(rng, x, y, z):
    """A deciduous tree's far look: the same draw of sizes and colour as deciduous() (the
    same seed), but one low sphere for the crown, inside the full crown, and a thin trunk."""
    h = rng.uniform(3.0, 4.5)
    crown = rng.uniform(4.0, 6.0)
    green = [rng.uniform(0.16, 0.26), rng.uniform(0.36, 0.48), rng.uniform(0.1, 0.18)]
    return [cylinder(0.34, h + 0.5, [x, y + (h + 0.5) / 2, z], [0.33, 0.24, 0.16], 4),
            sphere(crown * 0.82, [x, y + h + crown * 0.35, z], green, 6)]


def far_conifer(rng, x, y, z):
    """A conifer's far look: its two lower tiers, a little slimmer, with fewer sides."""
    h = rng.uniform(7.0, 11.0)
    green = [rng.uniform(0.1, 0.16), rng.uniform(0.26, 0.34), rng.uniform(0.12, 0.18)]
    parts = [cylinder(0.26, h * 0.28, [x, y + h * 0.14, z], [0.3, 0.22, 0.15], 4)]
    tiers = 3
    for k in range(2):
        d = (3.4 - k * 0.95) * h / 9.0 * 0.86
        th = h * 0.7 / tiers * 1.3
        parts.append(cylinder(d, th * 0.96, [x, y + h * 0.25 + k * h * 0.7 / tiers + th / 2, z], shade(green, 1.0 + 0.06 * k), 5))
    return parts


def _cells(trees, cell):
    cells = {}
    for t in trees:
        key = (int(math.floor(t[0] / cell)), int(math.floor(t[1] / cell)))
        cells.setdefault(key, []).append(t)
    for key in sorted(cells):
        members = cells[key]
        cx = sum(t[0] for t in members) / len(members)
        cz = sum(t[1] for t in members) / len(members)
        yield key, members, cx, cz


def tree_clumps(trees, prefix, height_at, cell=36.0, far_cell=108.0):
    """Trees (x, z, kind, seed) merged by cell of the ground, each cell one object with a
    collider at every trunk; and their far look, merged by cells of three by three of those
    (a clump is always in one) on a layer seen further, so a tree does not pop out of
    nothing where its full look ends. The far look stands inside the full one, hidden by it
    while both are drawn."""
    objects = []
    for key, members, cx, cz in _cells(trees, cell):
        cy = height_at(cx, cz)
        parts, cols = [], []
        for x, z, kind, seed in members:
            rng = random.Random(seed)
            y = height_at(x, z) - cy
            shapes, h = (conifer if kind == "conifer" else deciduous)(rng, x - cx, y, z - cz)
            parts += shapes
            cols.append(collider([0.5, 4.0, 0.5], [x - cx, y + 2.0, z - cz]))
        objects.append(merged("%s%02d_%02d" % (prefix, key[0] + 50, key[1] + 50), (cx, cy, cz), parts, L_TREES, 0.0, cols))
    for key, members, cx, cz in _cells(trees, far_cell):
        cy = height_at(cx, cz)
        parts = []
        for x, z, kind, seed in members:
            y = height_at(x, z) - cy
            parts += (far_conifer if kind == "conifer" else far_deciduous)(random.Random(seed), x - cx, y, z - cz)
        objects.append(merged("%sFar%02d_%02d" % (prefix, key[0] + 50, key[1] + 50), (cx, cy, cz), parts, L_TREES_FAR,
                              shadows=False))
    return objects


def hedge(name, a, b, height=1.8, depth=1.6, seed=0):
    """A hedge from a to b along x or z: a body with a bumpy top in mixed greens."""
    ax, az = a
    bx, bz = b
    along_z = abs(bx - ax) < abs(bz - az)
    length = math.hypot(bx - ax, bz - az)
    rng = random.Random(seed)
    green = [0.17, 0.34, 0.13]

    def sized(along, up, across):
        return [across, up, along] if along_z else [along, up, across]

    def local(t, y):
        return [0, y, t] if along_z else [t, y, 0]

    parts = [box(sized(length, height * 0.85, depth), local(0, height * 0.425), green)]
    n = max(1, int(length // 3.0))
    for i in range(n):
        t = -length / 2 + (i + 0.5) * length / n
        hh = height * rng.uniform(0.2, 0.35)
        parts.append(box(sized(length / n * rng.uniform(0.8, 1.1), hh, depth * rng.uniform(0.8, 1.05)),
                         local(t, height * 0.85 + hh / 2 - 0.05), shade(green, rng.uniform(0.82, 1.25))))
    cols = [collider(sized(length, height, depth), local(0, height / 2))]
    return merged(name, ((ax + bx) / 2, 0.0, (az + bz) / 2), parts, L_HEDGES, 0.0, cols)


# ---------------------------------------------------------------- roads

ASPHALT = [0.24, 0.24, 0.26]
MARKING = [0.92, 0.92, 0.88]
VERGE = [0.42, 0.44, 0.3]
SEGMENT = 40.0


def road_segments(name, x, z, length, along_z, width, crossings, markings=True):
    """A road centred on (x, z) cut into 40 m pieces (each culled on its own): asphalt on a gravel-and-grass
    verge, white edge lines and a dashed centre line, the lines left out where another road
    crosses. One collider for the whole road on the group."""
    pieces = []
    count = max(1, int(round(length / SEGMENT)))
    seg = length / count

    def sized(along, up, across):
        return [across, up, along] if along_z else [along, up, across]

    def local(t, y, across=0.0):
        return [across, y, t] if along_z else [t, y, across]

    def crossed(t):
        wx, wz = (x, z + t) if along_z else (x + t, z)
        return any(c(wx, wz) for c in crossings)

    for i in range(count):
        t0 = -length / 2 + i * seg
        parts = [box(sized(seg, 0.03, width + 3.0), local(seg / 2, 0.015), VERGE),
                 box(sized(seg, 0.05, width), local(seg / 2, 0.025), ASPHALT)]
        # Patches of repaired asphalt break up the long grey.
        if i % 3 == 1:
            parts.append(box(sized(seg * 0.2, 0.01, width * 0.45), local(seg * 0.4, 0.05, width * 0.2), shade(ASPHALT, 1.2)))
        if markings:
            step = 1.0
            run = []
            for k in range(int(seg / step)):
                tc = t0 + (k + 0.5) * step
                run.append(not crossed(tc))
            # Edge lines as continuous stretches between crossings.
            k = 0
            while k < len(run):
                if not run[k]:
                    k += 1
                    continue
                start = k
                while k < len(run) and run[k]:
                    k += 1
                a, b = start * step, k * step
                for side in (-1, 1):
                    parts.append(box(sized(b - a, 0.02, 0.15), local((a + b) / 2, 0.05, side * (width / 2 - 0.3)), MARKING))
            # Dashes: 3 m of line, 6 m of gap.
            for d in range(int(seg // 9.0) + 1):
                a = d * 9.0 + 1.5
                if a + 3.0 > seg or crossed(t0 + a + 1.5):
                    continue
                parts.append(box(sized(3.0, 0.02, 0.15), local(a + 1.5, 0.05), MARKING))
        pos = (0.0, 0.0, t0) if along_z else (t0, 0.0, 0.0)  # in the road's own frame
        pieces.append(merged("%s_%02d" % (name, i), pos, parts, L_ROADS, 0.0, shadows=False))
    return pieces


def road_collider(name, x, z, length, along_z, width):
    size = [width + 3.0, 0.1, length] if along_z else [length, 0.1, width + 3.0]
    return {"name": name, "layer": L_ROADS, "transform": {"position": r3([x, 0.0, z])},
            "components": [{"type": "BoxCollider", "size": r3(size)}]}


# ---------------------------------------------------------------- where the trees stand

def yard_trees():
    """Trees round the farmyard: a windbreak south of the fence, a few by the house, an
    avenue along the farm lane and two copses, (x, z, kind, seed)."""
    trees = []
    for i in range(13):
        x = -50 + i * 8.3
        trees.append((x, -91 - (i % 2) * 3.0, "conifer" if i % 3 else "deciduous", 100 + i))
    trees += [(33, -60, "deciduous", 200), (34, -75, "deciduous", 201), (10, -58, "deciduous", 202)]
    for i in range(4):
        x = 60 + i * 8.0
        trees += [(x, -8, "deciduous", 300 + i), (x, 8, "deciduous", 310 + i)]
    for i, (x, z) in enumerate([(-64, 64), (-60, 74), (-68, 82), (-62, 92), (-66, 102), (-58, 84)]):
        trees.append((x, z, "conifer" if i % 2 else "deciduous", 400 + i))
    for i, (x, z) in enumerate([(64, 24), (72, 30), (66, 38), (76, 44), (62, 48)]):
        trees.append((x, z, "deciduous", 500 + i))
    return trees


def road_trees(roads, accept, seed, near):
    """Rows along the roads, a few metres off the verge, with gaps; `near` picks the part of
    each row that is wanted (the default world keeps the near ones, the scenery the rest)."""
    rng = random.Random(seed)
    trees = []
    for name, rx, rz, length, along_z in roads:
        n = int(length // 16)
        for i in range(n):
            t = -length / 2 + (i + 0.5) * length / n
            for side in (-1, 1):
                skip = rng.random() < 0.4
                off = side * (9.0 + rng.uniform(0, 3))
                kind = "conifer" if rng.random() < 0.3 else "deciduous"
                tree_seed = rng.randrange(1 << 30)
                x, z = (rx + off, rz + t) if along_z else (rx + t, rz + off)
                if skip or not accept(x, z) or not near(x, z):
                    continue
                trees.append((x, z, kind, tree_seed))
    return trees


# ---------------------------------------------------------------- ground textures

def _png(path, width, height, rows):
    import os
    import struct
    import zlib

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


def _tiling_noise(size, cells, rng):
    """Value noise that repeats every `size` pixels, `cells` lattice cells across."""
    lattice = [[rng.random() for _ in range(cells)] for _ in range(cells)]
    out = []
    for y in range(size):
        fy = y * cells / size
        iy, ty = int(fy), fy - int(fy)
        ty = ty * ty * (3 - 2 * ty)
        row = []
        for x in range(size):
            fx = x * cells / size
            ix, tx = int(fx), fx - int(fx)
            tx = tx * tx * (3 - 2 * tx)
            a, b = lattice[iy % cells][ix % cells], lattice[iy % cells][(ix + 1) % cells]
            c, d = lattice[(iy + 1) % cells][ix % cells], lattice[(iy + 1) % cells][(ix + 1) % cells]
            row.append((a * (1 - tx) + b * tx) * (1 - ty) + (c * (1 - tx) + d * tx) * ty)
        out.append(row)
    return out


def write_grass_png(path, size=128):
    """A tile of meadow for the terrain's texture (it multiplies the terrain's own colour):
    clumps of lighter and darker grass, blades in speckles, now and then a bare or yellowed
    spot. It repeats seamlessly."""
    rng = random.Random(31)
    broad, mid, fine = _tiling_noise(size, 4, rng), _tiling_noise(size, 16, rng), _tiling_noise(size, 64, rng)
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            v = 0.45 * broad[y][x] + 0.35 * mid[y][x] + 0.2 * fine[y][x]
            k = 0.72 + 0.45 * v + rng.uniform(-0.09, 0.09)
            yellow = max(0.0, mid[y][x] - 0.72) * 1.6
            r, g, b = k * (0.95 + 0.3 * yellow), k * (1.0 + 0.05 * yellow), k * (0.8 - 0.3 * yellow)
            if rng.random() < 0.05:
                r, g, b = r * 1.18, g * 1.2, b * 1.05  # a lit blade
            row += [max(0, min(255, int(c * 200))) for c in (r, g, b)]
        rows.append(row)
    _png(path, size, size, rows)
