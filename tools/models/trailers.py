"""The cargo trailers, written as content/Models/<name>.glb.

  blender -b --python tools/models/trailers.py -- content/Models [remorca0 ...]

A trailer on its own axles: the chassis rails, the A-frame drawbar up to the eye, the axles
on their springs with mudguards over the wheels, and the bed: a tipping body (`Body/Tipper`,
its pivot on the bed's rear edge, so turning it about x tips the bed) with its floor, sides,
front wall and tailgate, or on the flat timber trailer a platform with stakes and a
headboard. What the bed carries (grain, logs, hay: `Body/Tipper/Cargo/...`) is drawn from the
game's own description of it, one node per load, so the game shows, hides and raises each.
Sizes, axles, wheels and the bed stand where the game's table has them
(tools/gen_implements.py), so the physics wheels roll on the tyres drawn.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from mathutils import Matrix  # noqa: E402

from lib import axes, materials, scene, shapes, towed  # noqa: E402

KIT = {
    "remorca0": dict(trim=(0.9, 0.9, 0.88), tyres="lug", ribs=0.8, extension=False),
    "remorca1": dict(trim=(0.12, 0.12, 0.12), tyres="lug", ribs=0.75, extension=True),
    "remorca2": dict(trim=(0.2, 0.2, 0.2), tyres="plain", ribs=0.0, extension=False),
    "trailer0": dict(trim=(0.75, 0.55, 0.1), tyres="plain", ribs=0.0, extension=False),
    "trailer1": dict(trim=(0.15, 0.3, 0.65), tyres="plain", ribs=0.6, extension=False),
}
BUDGET = 6000
BIG_BUDGET = 10000
# What a load's pieces are made of, by the name the game gives them.
LOAD_MATERIALS = (("Log", "Bark"), ("Cut", "Wood"), ("Bale", "Hay"), ("Grain", "Grain"), ("Heap", "Grain"))


def build(name, out_dir):
    m, prefab = towed.layout(name)
    kit = KIT[name]
    half, bed = m["width"] / 2.0, m["length"]
    r = m["radius"]
    front, rear = bed * 0.55, -bed * 0.45
    deck = r * 2 + 0.15
    d = dict(half=half, bed=bed, r=r, front=front, rear=rear, mid=(front + rear) / 2.0, deck=deck, sides=m["sides"],
             eye_z=towed.place(prefab, "Hitch")[2])
    scene.new_scene()
    materials.set_colour("Paint", m["colour"])
    materials.set_colour("PaintTrim", kit["trim"])
    materials.set_colour("WheelPaint", (0.62, 0.62, 0.64) if kit["tyres"] == "plain" else m["colour"])
    body = scene.node("Body")
    chassis(body, d)
    drawbar(body, d)
    running_gear(body, prefab, m, d, kit)
    tipper(body, prefab, d, kit)
    towed.eye(prefab)
    towed.stand(prefab, 0.72)
    towed.sign(prefab)
    towed.lamp_board(prefab, mount_y=deck - 0.18)
    big = len(m["axles"]) > 1
    towed.report_and_export(name, out_dir, BIG_BUDGET if big else BUDGET)


def chassis(n, d):
    """Two rails under the bed with cross members, and the beam at the rear for the lamps."""
    y = d["deck"] - 0.17
    for x in (-0.42, 0.42):
        shapes.box((0.1, 0.2, d["bed"] - 0.1), (x, y, d["mid"]), "Frame", n)
    count = max(3, int(d["bed"] / 1.1))
    for i in range(count):
        z = d["rear"] + 0.15 + i * (d["bed"] - 0.3) / (count - 1)
        shapes.box((2 * d["half"] - 0.3, 0.07, 0.07), (0.0, y + 0.06, z), "Frame", n)
    shapes.box((2 * d["half"] - 0.2, 0.12, 0.1), (0.0, d["deck"] - 0.2, d["rear"] + 0.05), "Frame", n)


def drawbar(n, d):
    """The A-frame from the front of the rails down to the eye's tongue."""
    eye_y, eye_z = 0.75, d["eye_z"]
    for x in (-0.42, 0.42):
        shapes.beam((x, d["deck"] - 0.2, d["front"] - 0.05), (math.copysign(0.07, x), eye_y + 0.02, eye_z - 0.3), 0.1, "Paint", n)
    shapes.box((0.24, 0.1, 0.12), (0.0, eye_y + 0.02, eye_z - 0.28), "Paint", n)
    shapes.box((0.9, 0.1, 0.1), (0.0, d["deck"] - 0.2, d["front"] - 0.05), "Frame", n)
    # The hoses and the lamp cable, coiled on the drawbar.
    shapes.cylinder(0.06, 0.05, (0.15, eye_y + 0.12, eye_z - 0.7), "Black", n, axis="x", segments=10)


def running_gear(n, prefab, m, d, kit):
    """Axles on their spring packs, a mudguard over each wheel, and the wheels."""
    wheels_node = scene.node("Wheels")
    r = d["r"]
    for k, z in enumerate(m["axles"]):
        suffix = "" if k == 0 else str(k + 1)
        xs = []
        for side in ("L", "R"):
            at = towed.place(prefab, "Wheels/Wheel" + side + suffix)
            xs.append(at[0])
            towed.wheel("Wheel" + side + suffix, at, r, 0.35, wheels_node, rim=r * 0.58, pattern=kit["tyres"],
                        lugs=14, segments=20)
            x = at[0]
            inner = x - math.copysign(0.24, x)
            shapes.arch((z, r), r + 0.05, r + 0.09, 15.0, 165.0, 0.42, (x, 0.0, 0.0), "Black", n, steps=10)
            shapes.box((0.04, d["deck"] - r - 0.2, 0.3), (inner, (d["deck"] - 0.2 + r) / 2.0, z), "Frame", n)
        shapes.beam((xs[0] + 0.15, r, z), (xs[1] - 0.15, r, z), 0.1, "Frame", n)
        for x in (-0.42, 0.42):
            shapes.box((0.08, 0.08, 0.9), (x, r + 0.1, z), "Steel", n)
            shapes.box((0.08, d["deck"] - r - 0.35, 0.1), (x, (d["deck"] - 0.27 + r + 0.1) / 2.0, z + 0.4), "Frame", n)
    return wheels_node


def tipper(n, prefab, d, kit):
    """The Tipper node at its pivot on the bed's rear edge: floor and walls, or a platform
    with stakes; and the loads the game gives it."""
    tips = _has(prefab, "Body/Tipper")
    pivot = towed.place(prefab, "Body/Tipper") if tips else (0.0, d["deck"], d["rear"])
    t = scene.node("Tipper", pivot, n)
    px, py, pz = pivot

    def at(x, y, z):
        return (x - px, y - py, z - pz)

    half, bed, deck, sides, mid = d["half"], d["bed"], d["deck"], d["sides"], d["mid"]
    shapes.box((2 * half, 0.1, bed), at(0.0, deck, mid), "Paint", t)
    if sides > 0:
        walls(t, at, d, kit)
    else:
        platform(t, at, d)
    if tips and _has(prefab, "Body/Tipper/Cargo"):
        loads(towed.find(prefab, "Body/Tipper/Cargo"), t)
    return t


def _has(prefab, path):
    try:
        towed.find(prefab, path)
        return True
    except SystemExit:
        return False


def walls(t, at, d, kit):
    half, bed, deck, sides, mid, front, rear = d["half"], d["bed"], d["deck"], d["sides"], d["mid"], d["front"], d["rear"]
    y = deck + 0.05 + sides / 2.0
    for side in (-1.0, 1.0):
        shapes.box((0.05, sides, bed), at(side * (half - 0.025), y, mid), "Paint", t)
        shapes.box((0.09, 0.07, bed + 0.04), at(side * (half - 0.02), deck + 0.05 + sides, mid), "PaintTrim", t)
        shapes.box((0.08, 0.1, bed), at(side * (half - 0.02), deck + 0.02, mid), "Frame", t)
        if kit["ribs"] > 0:
            count = int(bed / kit["ribs"])
            for i in range(1, count):
                z = rear + i * bed / count
                shapes.box((0.03, sides - 0.05, 0.06), at(side * (half + 0.012), y - 0.02, z), "Paint", t)
        if kit["extension"]:
            shapes.box((0.04, 0.35, bed - 0.1), at(side * (half - 0.03), deck + 0.25 + sides, mid), "PaintTrim", t)
    shapes.box((2 * half, sides + 0.3, 0.06), at(0.0, y + 0.15, front), "Paint", t)
    shapes.box((2 * half + 0.04, 0.07, 0.09), at(0.0, deck + 0.35 + sides, front), "PaintTrim", t)
    # The tailgate hangs from hinges at its top.
    shapes.box((2 * half - 0.06, sides, 0.06), at(0.0, y, rear + 0.02), "Paint", t)
    for x in (-half * 0.6, 0.0, half * 0.6):
        shapes.box((0.05, sides - 0.1, 0.03), at(x, y, rear - 0.02), "PaintTrim", t)
    for side in (-1.0, 1.0):
        shapes.cylinder(0.035, 0.12, at(side * (half - 0.1), deck + sides, rear - 0.02), "Steel", t, axis="x", segments=8)


def platform(t, at, d):
    """A flat bed with stakes along its sides and a ladder headboard at the front."""
    half, bed, deck, front, rear = d["half"], d["bed"], d["deck"], d["front"], d["rear"]
    for side in (-1.0, 1.0):
        shapes.box((0.1, 0.12, bed), at(side * (half - 0.05), deck + 0.01, d["mid"]), "PaintTrim", t)
        for i in range(4):
            z = rear + 0.3 + i * (bed - 0.6) / 3
            shapes.box((0.08, 1.2, 0.08), at(side * half, deck + 0.6, z), "Frame", t)
            shapes.box((0.12, 0.12, 0.12), at(side * half, deck + 0.02, z), "Steel", t)
    for x in (-half + 0.06, half - 0.06):
        shapes.box((0.08, 1.4, 0.08), at(x, deck + 0.7, front - 0.05), "Frame", t)
    for k in range(5):
        shapes.box((2 * half - 0.1, 0.06, 0.05), at(0.0, deck + 0.25 + k * 0.28, front - 0.05), "Frame", t)


def loads(cargo, parent):
    """The game's loads, each a node (so it is shown, hidden and raised on its own), every
    piece of it drawn as the game describes it."""
    _node_tree(cargo, parent)


def _node_tree(o, parent):
    """An object without a look of its own becomes a node; its pieces (objects that draw a
    shape) become parts of it, with their own pieces."""
    e = o.get("transform", {}).get("euler", [0, 0, 0])
    n = scene.node(o["name"], tuple(o.get("transform", {}).get("position", [0, 0, 0])), parent, pitch=e[0], yaw=e[1], roll=e[2])
    for c in o.get("children", []):
        if any(k["type"] == "MeshRenderer" for k in c.get("components", [])):
            _pieces(c, n, Matrix.Identity(4))
        elif not c.get("components"):
            _node_tree(c, n)
    return n


def _pieces(o, n, outer):
    tr = o.get("transform", {})
    p, e = tr.get("position", [0, 0, 0]), tr.get("euler", [0, 0, 0])
    here = outer @ Matrix.Translation(axes.at(*p)) @ axes.rotation(e[0], e[1], e[2]).to_matrix().to_4x4()
    for k in o.get("components", []):
        if k["type"] != "MeshRenderer":
            continue
        shape, size = k["mesh"]["shape"], k["mesh"]["size"]
        material = next((mat for prefix, mat in LOAD_MATERIALS if o["name"].startswith(prefix)), "Paint")
        if shape == "box":
            piece = shapes.box(tuple(size), (0.0, 0.0, 0.0), material, n)
        elif shape == "cylinder":
            piece = shapes.cylinder(size[0] / 2.0, size[1], (0.0, 0.0, 0.0), material, n, segments=10)
        else:
            piece = shapes.sphere(0.5, (0.0, 0.0, 0.0), material, n, segments=14, rings=5, scale=tuple(size))
        piece.matrix_basis = here
    for c in o.get("children", []):
        _pieces(c, n, here)


def main():
    out_dir, names = towed.out_dir_and_names("trailer")
    for name in names:
        build(name, out_dir)


main()
