"""The farm's buildings, built from the helper library and written as content/Models/<name>.glb.

  blender -b --python tools/models/buildings.py -- content/Models [name...]

Each building stands with its origin on the ground at the middle of its footprint, in the
frame the map places it in (tools/map0_land.py: the same sizes, the map keeps the
colliders). A building is one node, `Building`, drawn with at most two materials: its many
colours are painted on the faces (scene.tint) over one matt and one steel material, so a
barn of a hundred boards costs one or two draws. The farmhouse's window glass is a node of
its own, `Windows`, which the game lights after dusk.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import bpy  # noqa: E402

from lib import palette, scene, shapes  # noqa: E402

# What the faces are painted over: matt (walls, wood, tiles, concrete) and sheet steel.
palette.MATERIALS.update({
    "BuildingMatt":  dict(colour=(1.0, 1.0, 1.0), roughness=0.92),
    "BuildingSteel": dict(colour=(1.0, 1.0, 1.0), metallic=0.25, roughness=0.5),
    # The farmhouse's windows: dark glass by day, a warm glow when the rooms are lit.
    "WindowGlass":   dict(colour=(0.16, 0.2, 0.26), roughness=0.15, emission=(1.0, 0.78, 0.45)),
})

STEEL = "BuildingSteel"
MATT = "BuildingMatt"

# Colours (display, 0..1) of the farm's surfaces.
WHITE = (0.92, 0.9, 0.86)
DARK = (0.12, 0.11, 0.1)
CONCRETE = (0.62, 0.61, 0.58)
PLINTH = (0.5, 0.48, 0.45)
RENDER = (0.9, 0.86, 0.76)       # the house's rendered walls
TILE = (0.56, 0.2, 0.13)
TILE_DARK = (0.46, 0.16, 0.1)
BRICK = (0.5, 0.28, 0.22)
DOOR_WOOD = (0.36, 0.22, 0.14)
ROOF_GREY = (0.3, 0.31, 0.33)
FRAME_GREY = (0.3, 0.3, 0.32)
GALV = (0.76, 0.78, 0.8)
TIMBER = (0.35, 0.3, 0.25)
STRAW = (0.82, 0.7, 0.36)
DRYER_YELLOW = (0.78, 0.62, 0.2)
FUEL_RED = (0.82, 0.18, 0.1)
LINE_YELLOW = (0.9, 0.75, 0.1)

BUDGET = 6000  # triangles of one building


def shade(colour, k):
    return tuple(min(1.0, c * k) for c in colour)


class Painter:
    """Parts of one node, each painted a colour over the matt or the steel material."""

    def __init__(self, node):
        self.node = node

    def _paint(self, obj, colour, material):
        return scene.tint(obj, colour, material)

    def box(self, size, at, colour, material=MATT, **kw):
        return self._paint(shapes.box(size, at, material, self.node, **kw), colour, material)

    def cylinder(self, radius, length, at, colour, material=MATT, **kw):
        return self._paint(shapes.cylinder(radius, length, at, material, self.node, **kw), colour, material)

    def prism(self, profile, depth, at, colour, material=MATT, **kw):
        return self._paint(shapes.prism(profile, depth, at, material, self.node, **kw), colour, material)

    def beam(self, start, end, thickness, colour, material=MATT):
        return self._paint(shapes.beam(start, end, thickness, material, self.node), colour, material)

    def lathe(self, profile, at, colour, material=MATT, **kw):
        return self._paint(shapes.lathe(profile, at, material, self.node, **kw), colour, material)


def slope_courses(p, eave, ridge, count, length, colour, thickness=0.12, material=MATT, at_z=0.0):
    """A roof slope from the eave to the ridge (front-view points (x, y)) laid in courses
    of tiles or sheets: each course's lower edge stands proud of the one below, so the
    slope reads as rows."""
    ex, ey = eave
    rx, ry = ridge
    dx, dy = rx - ex, ry - ey
    run = math.hypot(dx, dy)
    nx, ny = -dy / run, dx / run
    if ny < 0:
        nx, ny = -nx, -ny
    for i in range(count):
        a, b = i / count, (i + 1) / count
        pa = (ex + dx * a, ey + dy * a)
        pb = (ex + dx * b, ey + dy * b)
        k = 0.92 + 0.08 * (i % 2)
        profile = [pa, pb, (pb[0] + nx * thickness, pb[1] + ny * thickness),
                   (pa[0] + nx * thickness * 2.2, pa[1] + ny * thickness * 2.2)]
        p.prism(profile, length, (0.0, 0.0, at_z), shade(colour, k), material, axis="z")


def window(p, glass_node, centre, size, facing, frame=WHITE, glass_colour=None, mullions=True):
    """A framed window on a wall facing +x, -x, +z or -z. The glass goes to glass_node (its
    own material, to be lit) or, without one, is painted dark on the wall."""
    x, y, z = centre
    w, h = size
    along_x = facing in ("+z", "-z")
    sign = 1.0 if facing[0] == "+" else -1.0

    def sized(across, up, depth):
        return (across, up, depth) if along_x else (depth, up, across)

    def out(d):
        return (x, y, z + sign * d) if along_x else (x + sign * d, y, z)

    p.box(sized(w + 0.24, h + 0.24, 0.08), out(0.04), frame)
    p.box(sized(w + 0.4, 0.1, 0.22), (out(0.1)[0], y - h / 2 - 0.1, out(0.1)[2]), frame)  # the sill
    glass_at = out(0.09)
    if glass_node is not None:
        scene.tint(shapes.box(sized(w, h, 0.04), glass_at, "WindowGlass", glass_node), (1.0, 1.0, 1.0), "WindowGlass")
    else:
        p.box(sized(w, h, 0.04), glass_at, glass_colour or DARK)
    if mullions:
        p.box(sized(0.07, h, 0.06), out(0.13), frame)
        p.box(sized(w, 0.07, 0.06), (out(0.13)[0], y + h * 0.12, out(0.13)[2]), frame)


# ---------------------------------------------------------------- the farmhouse

def farmhouse(name):
    """Two storeys under a tiled gable roof (its ridge along z) with a brick chimney, windows
    all round, the front door under a porch on the front (+z)."""
    w, l, h = 9.0, 12.0, 6.0
    building = scene.node("Building")
    glass = scene.node("Windows")
    p = Painter(building)
    p.box((w, h, l), (0.0, h / 2, 0.0), RENDER)
    p.box((w + 0.12, 0.6, l + 0.12), (0.0, 0.3, 0.0), PLINTH)
    p.box((w + 0.06, 0.12, l + 0.06), (0.0, 3.05, 0.0), shade(RENDER, 0.9))  # the band between storeys
    # Gable walls up under the roof, the roof's two slopes in tile courses and the ridge.
    ridge_y = h + 3.6
    p.prism([(-w / 2, h), (w / 2, h), (0.0, h + 3.4)], l, (0.0, 0.0, 0.0), RENDER, axis="z")
    over = 0.6
    eave_l, eave_r, top = (-w / 2 - over, h - 0.3), (w / 2 + over, h - 0.3), (0.0, ridge_y)
    slope_courses(p, eave_l, top, 9, l + 1.0, TILE)
    slope_courses(p, eave_r, top, 9, l + 1.0, TILE)
    p.box((0.42, 0.3, l + 1.1), (0.0, ridge_y + 0.12, 0.0), TILE_DARK, bevel=0.12, segments=1)
    for sz in (-1, 1):  # barge boards along the gables
        p.beam((-w / 2 - over, h - 0.25, sz * (l / 2 + 0.5)), (0.0, ridge_y + 0.05, sz * (l / 2 + 0.5)), 0.16, WHITE)
        p.beam((w / 2 + over, h - 0.25, sz * (l / 2 + 0.5)), (0.0, ridge_y + 0.05, sz * (l / 2 + 0.5)), 0.16, WHITE)
    # The chimney through the left slope, with its cap and two pots.
    p.box((0.9, 3.4, 0.9), (-1.8, h + 2.4, -3.0), BRICK)
    p.box((1.1, 0.18, 1.1), (-1.8, h + 4.15, -3.0), shade(CONCRETE, 0.8))
    for dz in (-0.2, 0.2):
        p.cylinder(0.12, 0.4, (-1.8, h + 4.4, -3.0 + dz), (0.55, 0.3, 0.2), segments=8)
    # Windows: three a side on both storeys, two on each gable end upstairs, one either
    # side of the door downstairs, a round one in each gable.
    for y in (1.7, 4.4):
        for z in (-4.0, 0.0, 4.0):
            window(p, glass, (w / 2, y, z), (1.1, 1.3), "+x")
            window(p, glass, (-w / 2, y, z), (1.1, 1.3), "-x")
    for sz, facing in ((1, "+z"), (-1, "-z")):
        for x in (-2.5, 2.5):
            window(p, glass, (x, 4.4, sz * l / 2), (1.1, 1.3), facing)
        window(p, glass, (0.0, h + 1.3, sz * l / 2), (0.7, 0.7), facing, mullions=False)
    for x in (-2.6, 2.6):
        window(p, glass, (x, 1.7, -l / 2), (1.1, 1.3), "-z")
        window(p, glass, (x, 1.7, l / 2), (1.1, 1.3), "+z")
    # The front door: frame, panels, a handle, a step; the porch roof on two posts.
    front = l / 2
    p.box((1.6, 2.6, 0.1), (0.0, 1.3 + 0.3, front + 0.05), WHITE)
    p.box((1.3, 2.3, 0.1), (0.0, 1.2 + 0.3, front + 0.1), DOOR_WOOD)
    for y in (0.95, 2.0):
        p.box((0.9, 0.7, 0.04), (0.0, y + 0.3, front + 0.16), shade(DOOR_WOOD, 0.8))
    p.box((0.08, 0.08, 0.1), (0.45, 1.3, front + 0.2), (0.8, 0.7, 0.3))
    p.box((3.4, 0.3, 2.2), (0.0, 0.15, front + 1.1), shade(CONCRETE, 0.9))
    p.prism([(-1.8, 3.0), (1.8, 3.0), (1.8, 3.15), (0.0, 3.75), (-1.8, 3.15)], 2.4, (0.0, 0.0, front + 1.2), TILE,
            axis="z")
    for x in (-1.5, 1.5):
        p.box((0.18, 2.75, 0.18), (x, 0.3 + 1.375, front + 2.1), WHITE)
    return "Building", "Windows"


# ---------------------------------------------------------------- the barn

def barn(name, width, length, wall_h, ridge_h, wall):
    """A timber barn: board-and-batten walls on a plinth, white corner trim, a gambrel roof
    of steel sheet, a big pair of framed doors at each gable end (+z and -z) under a loft
    door, and small windows along the sides."""
    building = scene.node("Building")
    p = Painter(building)
    p.box((width, wall_h, length), (0.0, wall_h / 2, 0.0), wall)
    p.box((width + 0.1, 0.5, length + 0.1), (0.0, 0.25, 0.0), shade(wall, 0.6))
    # Battens on the long walls catch the light like boards.
    count = int(length / 0.9)
    for sx in (-1, 1):
        for i in range(1, count):
            z = -length / 2 + i * length / count
            p.box((0.08, wall_h - 0.5, 0.09), (sx * (width / 2 + 0.03), 0.5 + (wall_h - 0.5) / 2, z), shade(wall, 0.82))
    knee_x, knee_y = width * 0.3, wall_h + (ridge_h - wall_h) * 0.62
    half = width / 2 + 0.45
    # The gable ends under the roof, in the wall's colour.
    gable = [(-width / 2, wall_h), (width / 2, wall_h), (knee_x - 0.15, knee_y - 0.2), (0.0, ridge_h - 0.3),
             (-knee_x + 0.15, knee_y - 0.2)]
    p.prism(gable, length, (0.0, 0.0, 0.0), wall, axis="z")
    # The roof: two lower and two upper slopes of sheet, ribbed in courses, and a ridge cap.
    roof_len = length + 0.8
    slope_courses(p, (-half, wall_h - 0.3), (-knee_x, knee_y), 5, roof_len, ROOF_GREY, 0.1, STEEL)
    slope_courses(p, (half, wall_h - 0.3), (knee_x, knee_y), 5, roof_len, ROOF_GREY, 0.1, STEEL)
    slope_courses(p, (-knee_x - 0.05, knee_y - 0.02), (0.0, ridge_h), 3, roof_len, ROOF_GREY, 0.1, STEEL)
    slope_courses(p, (knee_x + 0.05, knee_y - 0.02), (0.0, ridge_h), 3, roof_len, ROOF_GREY, 0.1, STEEL)
    p.box((0.5, 0.25, roof_len + 0.05), (0.0, ridge_h + 0.1, 0.0), shade(ROOF_GREY, 0.8), STEEL)
    for sx in (-1, 1):
        for sz in (-1, 1):
            p.box((0.32, wall_h, 0.32), (sx * (width / 2 - 0.1), wall_h / 2, sz * (length / 2 - 0.1)), WHITE)
    door_w, door_h = min(width * 0.45, 6.0), min(wall_h * 0.75, 5.0)
    loft_y = wall_h + (ridge_h - wall_h) * 0.3
    for sz in (-1, 1):
        z = sz * (length / 2)
        p.box((door_w + 0.5, door_h + 0.3, 0.1), (0.0, (door_h + 0.3) / 2, z + sz * 0.05), WHITE)
        p.box((door_w, door_h, 0.1), (0.0, door_h / 2, z + sz * 0.1), shade(wall, 0.78))
        # Each leaf framed and braced with a white X; the track the doors slide on.
        for side in (-1, 1):
            cx = side * door_w / 4
            x0, x1 = cx - door_w / 4 + 0.1, cx + door_w / 4 - 0.1
            zz = z + sz * 0.17
            p.box((0.14, door_h - 0.1, 0.06), (x0, door_h / 2, zz), WHITE)
            p.box((0.14, door_h - 0.1, 0.06), (x1, door_h / 2, zz), WHITE)
            p.box((door_w / 2 - 0.1, 0.14, 0.06), (cx, door_h - 0.12, zz), WHITE)
            p.box((door_w / 2 - 0.1, 0.14, 0.06), (cx, 0.12, zz), WHITE)
            p.beam((x0, 0.2, zz), (x1, door_h - 0.2, zz), 0.12, WHITE)
            p.beam((x1, 0.2, zz), (x0, door_h - 0.2, zz), 0.12, WHITE)
        p.box((door_w + 2.0, 0.16, 0.16), (0.0, door_h + 0.25, z + sz * 0.16), FRAME_GREY, STEEL)
        # The loft door and the hay hood over it.
        p.box((1.9, 1.7, 0.1), (0.0, loft_y, z + sz * 0.05), WHITE)
        p.box((1.5, 1.3, 0.1), (0.0, loft_y, z + sz * 0.09), DARK)
        p.prism([(-1.1, loft_y + 1.0), (1.1, loft_y + 1.0), (0.0, loft_y + 1.6)], 1.2, (0.0, 0.0, z + sz * 0.6),
                ROOF_GREY, STEEL, axis="z")
    for sx, facing in ((1, "+x"), (-1, "-x")):
        n = max(2, int(length // 6))
        for i in range(n):
            z = -length / 2 + (i + 0.5) * length / n
            window(p, None, (sx * (width / 2 + 0.05), wall_h * 0.62, z), (0.9, 0.9), facing)
    return ("Building",)


# ---------------------------------------------------------------- the machine shed

def machine_shed(name, width, length, height, cladding):
    """A steel portal-frame shed, open to the front (+x): columns and rafters in grey
    steel, corrugated cladding on the back and the ends, a monopitch roof falling to the
    back, purlins under it, a concrete floor darker under the roof."""
    building = scene.node("Building")
    p = Painter(building)
    back_h = height - 1.2
    t = 0.2
    bays = max(2, int(length // 6))
    # The back wall and the two ends: sheet with a rib every 0.5 m.
    p.box((t, back_h, length), (-width / 2, back_h / 2, 0.0), cladding, STEEL)
    ribs = int(length / 0.5)
    for i in range(1, ribs):
        z = -length / 2 + i * length / ribs
        p.box((0.06, back_h - 0.1, 0.1), (-width / 2 - t / 2 - 0.02, back_h / 2, z), shade(cladding, 0.78), STEEL)
    end = [(-width / 2, 0.0), (width / 2, 0.0), (width / 2, height), (-width / 2, back_h)]
    for sz in (-1, 1):
        p.prism(end, t, (0.0, 0.0, sz * length / 2), cladding, STEEL, axis="z")
        n = int(width / 0.5)
        for i in range(1, n):
            x = -width / 2 + i * width / n
            top = back_h + (height - back_h) * (x + width / 2) / width
            p.box((0.1, top - 0.1, 0.06), (x, (top - 0.1) / 2, sz * (length / 2 + t / 2 + 0.02)), shade(cladding, 0.78), STEEL)
    # The frame: a column at the front of every bay, rafters over each, a front eaves beam.
    for i in range(bays + 1):
        z = -length / 2 + i * length / bays
        p.box((0.3, height, 0.3), (width / 2 - 0.2, height / 2, z), FRAME_GREY, STEEL)
        p.box((0.1, height, 0.34), (width / 2 - 0.2, height / 2, z), shade(FRAME_GREY, 0.7), STEEL)  # the flanges
        p.beam((-width / 2, back_h - 0.2, z), (width / 2, height - 0.2, z), 0.3, FRAME_GREY, STEEL)
    p.beam((width / 2 - 0.2, height - 0.25, -length / 2), (width / 2 - 0.2, height - 0.25, length / 2), 0.32,
           FRAME_GREY, STEEL)
    for k in (0.25, 0.5, 0.75):
        x = -width / 2 + width * k
        y = back_h + (height - back_h) * k - 0.05
        p.beam((x, y - 0.1, -length / 2), (x, y - 0.1, length / 2), 0.14, shade(FRAME_GREY, 1.2), STEEL)
    # The roof sheet, ribbed across its fall.
    slope_courses_along(p, (-width / 2 - 0.5, back_h - 0.1), (width / 2 + 0.6, height + 0.05), length + 0.6,
                        shade(cladding, 0.85))
    p.box((width, 0.06, length), (0.0, 0.03, 0.0), (0.33, 0.32, 0.3))
    p.box((width - 0.6, 0.04, length - 0.6), (-0.2, 0.07, 0.0), (0.18, 0.18, 0.18))
    return ("Building",)


def slope_courses_along(p, low, high, length, colour, pitch_m=1.0):
    """A monopitch roof sheet from its low edge to its high edge (front-view points),
    `length` along z, with a standing rib every pitch_m metres down the fall."""
    lx, ly = low
    hx, hy = high
    p.prism([(lx, ly), (hx, hy), (hx, hy + 0.15), (lx, ly + 0.15)], length, (0.0, 0.0, 0.0), colour, STEEL, axis="z")
    n = int(length / pitch_m)
    for i in range(n + 1):
        z = -length / 2 + i * length / n
        p.prism([(lx, ly + 0.15), (hx, hy + 0.15), (hx, hy + 0.25), (lx, ly + 0.25)], 0.08, (0.0, 0.0, z),
                shade(colour, 0.85), STEEL, axis="z")


# ---------------------------------------------------------------- silos, dryer, hay store

def silo(name, diameter, height):
    """A grain silo: ribbed galvanised walls with stiffening bands, a cone roof with its
    vent, a ladder with a safety cage up the front (+z), the hatch and a concrete base."""
    building = scene.node("Building")
    p = Painter(building)
    r = diameter / 2
    # The wall in plan: a ring of shallow ribs (the corrugations), flat-shaded by their angle.
    ribs = 40
    ring = []
    for i in range(ribs * 2):
        a = math.tau * i / (ribs * 2)
        rr = r + (0.07 if i % 2 else 0.0)
        ring.append((rr * math.cos(a), rr * math.sin(a)))
    p.prism(ring, height, (0.0, height / 2, 0.0), GALV, STEEL, axis="y")
    for i in range(1, int(height // 2.4) + 1):
        p.cylinder(r + 0.1, 0.14, (0.0, min(i * 2.4, height - 0.1), 0.0), shade(GALV, 0.82), STEEL, segments=24)
    roof_h = r * 0.55
    p.cylinder(r + 0.25, roof_h, (0.0, height + roof_h / 2, 0.0), shade(GALV, 0.94), STEEL, segments=24,
               radius_end=0.45)
    p.cylinder(0.45, 0.5, (0.0, height + roof_h + 0.25, 0.0), shade(GALV, 0.8), STEEL, segments=12, radius_end=0.2)
    p.cylinder(r + 0.4, 0.5, (0.0, 0.25, 0.0), CONCRETE, segments=24)
    # The ladder: rails and rungs from the ground to the roof's edge, hoops of cage above 2.5 m.
    lz = r + 0.35
    top = height + 0.6
    for x in (-0.25, 0.25):
        p.box((0.06, top, 0.06), (x, top / 2, lz), shade(GALV, 0.6), STEEL)
    for i in range(int(top // 0.45)):
        p.box((0.5, 0.04, 0.04), (0.0, 0.35 + i * 0.45, lz), shade(GALV, 0.6), STEEL)
    for i in range(int((top - 2.5) // 1.5) + 1):
        y = 2.5 + i * 1.5
        p.lathe([(y - 0.03, 0.4), (y + 0.03, 0.4), (y + 0.03, 0.45), (y - 0.03, 0.45)], (0.0, 0.0, lz + 0.35),
                shade(GALV, 0.6), STEEL, axis="y", segments=10)
    for x in (-0.42, 0.42):
        p.box((0.04, top - 2.5, 0.04), (x, 2.5 + (top - 2.5) / 2, lz + 0.4), shade(GALV, 0.6), STEEL)
    p.box((0.05, top - 2.5, 0.05), (0.0, 2.5 + (top - 2.5) / 2, lz + 0.82), shade(GALV, 0.6), STEEL)
    p.box((0.9, 0.9, 0.2), (0.0, 1.2, r + 0.02), FRAME_GREY, STEEL)  # the hatch
    return ("Building",)


def grain_dryer(name):
    """A tall dryer tower of steel panels on a concrete base, with the bucket elevator's
    yellow leg and head beside it and a ladder up its side."""
    building = scene.node("Building")
    p = Painter(building)
    body = (0.7, 0.72, 0.74)
    p.box((3.2, 0.5, 3.2), (0.0, 0.25, 0.0), CONCRETE)
    p.box((3.0, 11.0, 3.0), (0.0, 5.5, 0.0), body, STEEL)
    for y in range(1, 11):  # panel seams
        p.box((3.08, 0.1, 3.08), (0.0, float(y), 0.0), shade(body, 0.8), STEEL)
    for sx in (-1, 1):  # the perforated screens read as dark bands
        p.box((0.04, 8.0, 2.2), (sx * 1.52, 6.0, 0.0), shade(body, 0.55), STEEL)
    p.box((3.6, 0.6, 3.6), (0.0, 11.3, 0.0), (0.5, 0.52, 0.55), STEEL)
    p.prism([(-1.8, 11.6), (1.8, 11.6), (0.0, 12.6)], 3.6, (0.0, 0.0, 0.0), (0.5, 0.52, 0.55), STEEL, axis="z")
    p.box((0.8, 15.0, 0.8), (2.6, 7.5, 0.0), DRYER_YELLOW, STEEL)
    p.box((1.2, 1.0, 1.0), (2.6, 15.3, 0.0), DRYER_YELLOW, STEEL)
    p.beam((2.6, 15.0, 0.0), (0.5, 12.0, 0.0), 0.4, DRYER_YELLOW, STEEL)
    for x in (-0.25, 0.25):
        p.box((0.05, 11.0, 0.05), (x, 5.5, -1.8), shade(body, 0.5), STEEL)
    for i in range(24):
        p.box((0.5, 0.04, 0.04), (0.0, 0.4 + i * 0.45, -1.8), shade(body, 0.5), STEEL)
    return ("Building",)


def hay_store(name, width, length, height):
    """An open Dutch barn: timber posts, a curved roof of sheet, stacked square bales."""
    building = scene.node("Building")
    p = Painter(building)
    bays = max(2, int(length // 5))
    for i in range(bays + 1):
        z = -length / 2 + i * length / bays
        for sx in (-1, 1):
            p.box((0.3, height, 0.3), (sx * width / 2, height / 2, z), TIMBER)
        p.box((width + 0.3, 0.3, 0.2), (0.0, height - 0.15, z), TIMBER)
        for sx in (-1, 1):  # knee braces
            p.beam((sx * width / 2, height - 1.2, z), (sx * (width / 2 - 1.0), height - 0.2, z), 0.14, TIMBER)
    for sx in (-1, 1):
        p.box((0.25, 0.3, length + 0.3), (sx * width / 2, height - 0.15, 0.0), TIMBER)
    # The curved roof: an arc of sheet courses over the whole store.
    steps = 8
    rise = 1.75
    span = width / 2 + 0.4
    pts = [(-span + 2 * span * i / steps, height + rise * math.sin(math.pi * i / steps)) for i in range(steps + 1)]
    roof = (0.45, 0.28, 0.2)
    for i in range(steps):
        (x0, y0), (x1, y1) = pts[i], pts[i + 1]
        dx, dy = x1 - x0, y1 - y0
        run = math.hypot(dx, dy)
        nx, ny = -dy / run, dx / run
        if ny < 0:
            nx, ny = -nx, -ny
        th = 0.12
        p.prism([(x0, y0), (x1, y1), (x1 + nx * th, y1 + ny * th), (x0 + nx * th, y0 + ny * th)], length + 0.6,
                (0.0, 0.0, 0.0), shade(roof, 0.94 + 0.06 * (i % 2)), STEEL, axis="z")
    # Square bales in two layers, the ends a shade darker.
    for row in range(2):
        for i in range(int(length // 1.6)):
            z = -length / 2 + 0.9 + i * 1.6
            for sx in (-1, 1):
                k = 0.9 + 0.1 * ((i + row) % 2)
                p.box((1.5, 1.4, 1.5), (sx * width / 4, 0.7 + row * 1.4, z), shade(STRAW, k), bevel=0.08, segments=1)
    return ("Building",)


# ---------------------------------------------------------------- the fuel point

def fuel_station(name):
    """The fuel point: a concrete pad with yellow edge lines, the pump (cabinet, display,
    nozzle and hose), a canopy on two posts and the raised tank behind a low bund wall."""
    building = scene.node("Building")
    p = Painter(building)
    p.box((7.0, 0.06, 9.0), (0.0, 0.03, 0.0), (0.66, 0.65, 0.62))
    for sx in (-1, 1):
        p.box((0.25, 0.02, 9.0), (sx * 3.3, 0.07, 0.0), LINE_YELLOW)
    for sz in (-1, 1):
        p.box((7.0, 0.02, 0.25), (0.0, 0.07, sz * 4.4), LINE_YELLOW)
    # The pump.
    p.box((0.6, 0.3, 1.2), (4.2, 0.15, 0.0), CONCRETE)
    p.box((0.7, 1.7, 0.9), (4.2, 1.15, 0.0), FUEL_RED, STEEL, bevel=0.04, segments=1)
    p.box((0.72, 0.5, 0.92), (4.2, 1.75, 0.0), WHITE, STEEL, bevel=0.03, segments=1)
    p.box((0.04, 0.26, 0.5), (3.84, 1.75, 0.0), (0.08, 0.2, 0.12))
    p.box((0.15, 0.5, 0.15), (3.82, 1.1, 0.25), DARK)
    p.beam((3.8, 1.2, 0.25), (3.6, 0.5, 0.0), 0.06, DARK)
    p.beam((3.6, 0.5, 0.0), (3.8, 0.9, -0.25), 0.06, DARK)
    # The canopy on two posts.
    post = (0.7, 0.7, 0.7)
    for z in (-3.6, 3.6):
        p.box((0.2, 4.2, 0.2), (4.6, 2.1, z), post, STEEL)
    p.box((4.0, 0.35, 8.4), (3.0, 4.35, 0.0), FUEL_RED, STEEL)
    p.box((4.1, 0.12, 8.5), (3.0, 4.12, 0.0), WHITE, STEEL)
    # The tank on its cradle behind the bund wall.
    p.box((3.2, 0.7, 6.0), (7.6, 0.35, 0.0), CONCRETE)
    p.cylinder(1.2, 3.2, (7.6, 2.3, 0.0), FUEL_RED, STEEL, axis="z", segments=20, bevel=0.1)
    for z in (-1.0, 1.0):
        p.box((1.6, 0.9, 0.2), (7.6, 1.05, z), FRAME_GREY, STEEL)
    p.box((0.1, 2.6, 0.1), (6.3, 1.9, 1.0), (0.5, 0.5, 0.5), STEEL)
    return ("Building",)


# name: (builder, arguments). The sizes are the map's (tools/map0_land.py).
BUILDINGS = {
    "farmhouse": (farmhouse, ()),
    "barn_small": (barn, (12, 18, 5.5, 9.5, (0.58, 0.14, 0.1))),
    "barn_long": (barn, (14, 26, 6.5, 11.5, (0.62, 0.15, 0.1))),
    "shed_small": (machine_shed, (10, 16, 6.0, (0.46, 0.52, 0.5))),
    "shed_medium": (machine_shed, (12, 22, 7.0, (0.46, 0.52, 0.5))),
    "machine_hall": (machine_shed, (14, 26, 8.0, (0.4, 0.47, 0.56))),
    "silo_d55_h11": (silo, (5.5, 11)),
    "silo_d55_h13": (silo, (5.5, 13)),
    "silo_d60_h13": (silo, (6.0, 13)),
    "silo_d60_h15": (silo, (6.0, 15)),
    "silo_d50_h10": (silo, (5.0, 10)),
    "hay_store_14": (hay_store, (9, 14, 5.0)),
    "hay_store_16": (hay_store, (9, 16, 5.5)),
    "dryer": (grain_dryer, ()),
    "fuel_station": (fuel_station, ()),
}


def build(name, out_dir):
    scene.new_scene()
    make, args = BUILDINGS[name]
    make(name, *args)
    scene.finish()
    print(name)
    roots = sorted(o.name for o in bpy.data.objects if o.parent is None)
    scene.report({"building": (BUDGET, roots)})
    scene.export(os.path.join(out_dir, name + ".glb"), colours=True)


def main():
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    out = argv[0] if argv else os.path.join(os.path.dirname(__file__), "..", "..", "content", "Models")
    for name in argv[1:] or sorted(BUILDINGS):
        build(name, out)


main()
