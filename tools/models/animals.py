"""The farm's animals, built from the helper library and written as content/Models/<name>.glb.

  blender -b --python tools/models/animals.py -- content/Models [cow sheep ...]

Each animal stands with its origin on the ground under the middle of its body, facing +z,
and has two nodes: Body (legs, body, tail: everything that stays put) and Head, its pivot
at the neck, so the game lowers the head to graze by pitching that node. Low-poly and
cheap to draw: up to fifteen of each kind stand in the pen at once, so each node is one
mesh in one matt material, its hide, wool and feathers painted as vertex colours (two
draws an animal).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from lib import palette, scene, shapes  # noqa: E402

# The animals' own colours: hide, wool and feathers, all drawn in the one matt Hide.
palette.MATERIALS.update({
    "Hide":        dict(colour=(1.0, 1.0, 1.0), roughness=0.9),
    "CowWhite":    dict(colour=(0.92, 0.9, 0.86), roughness=0.9),
    "CowBlack":    dict(colour=(0.08, 0.07, 0.07), roughness=0.9),
    "Muzzle":      dict(colour=(0.85, 0.6, 0.6), roughness=0.8),
    "Horn":        dict(colour=(0.85, 0.8, 0.66), roughness=0.6),
    "Hoof":        dict(colour=(0.12, 0.1, 0.08), roughness=0.8),
    "Eye":         dict(colour=(0.03, 0.03, 0.03), roughness=0.2),
    "Wool":        dict(colour=(0.93, 0.9, 0.8), roughness=1.0),
    "SheepFace":   dict(colour=(0.16, 0.14, 0.13), roughness=0.9),
    "PigPink":     dict(colour=(0.93, 0.66, 0.64), roughness=0.75),
    "Snout":       dict(colour=(0.86, 0.5, 0.52), roughness=0.7),
    "Feather":     dict(colour=(0.96, 0.95, 0.92), roughness=0.95),
    "Comb":        dict(colour=(0.85, 0.08, 0.06), roughness=0.7),
    "Beak":        dict(colour=(0.95, 0.7, 0.15), roughness=0.6),
    "TurkeyBrown": dict(colour=(0.3, 0.2, 0.13), roughness=0.85),
    "TurkeyBand":  dict(colour=(0.62, 0.46, 0.3), roughness=0.85),
    "TurkeyHead":  dict(colour=(0.62, 0.7, 0.82), roughness=0.7),
})

BUDGET = 1600  # triangles of one animal


def legs(body, spread_x, front_z, rear_z, height, thickness, material, hoof=None):
    """Four straight legs from the ground to `height`, with hooves in their own material."""
    for x in (-spread_x, spread_x):
        for z in (front_z, rear_z):
            shapes.box((thickness, height, thickness), (x, height / 2.0, z), material, body)
            if hoof:
                shapes.box((thickness * 1.08, 0.08, thickness * 1.08), (x, 0.04, z), hoof, body)


def eyes(head, x, y, z, radius):
    for side in (-1.0, 1.0):
        shapes.sphere(radius, (side * x, y, z), "Eye", head, segments=6, rings=4)


def cow():
    body = scene.node("Body")
    shapes.box((0.78, 0.72, 1.75), (0.0, 1.05, 0.0), "CowWhite", body, bevel=0.14, segments=2)
    # Black patches a little proud of the hide, on both flanks and the back.
    shapes.box((0.8, 0.5, 0.5), (0.0, 1.14, 0.32), "CowBlack", body, bevel=0.1, segments=1)
    shapes.box((0.8, 0.42, 0.42), (0.0, 0.98, -0.52), "CowBlack", body, bevel=0.1, segments=1)
    shapes.box((0.5, 0.06, 0.38), (0.1, 1.41, -0.1), "CowBlack", body)
    shapes.sphere(0.17, (0.0, 0.66, -0.42), "Muzzle", body, segments=8, rings=4)
    legs(body, 0.25, 0.64, -0.64, 0.78, 0.17, "CowWhite", hoof="Hoof")
    shapes.beam((0.0, 1.36, -0.86), (0.0, 0.72, -0.96), 0.05, "CowWhite", body)
    shapes.sphere(0.07, (0.0, 0.7, -0.96), "CowBlack", body, segments=6, rings=4)
    head = scene.node("Head", (0.0, 1.22, 0.8))
    shapes.box((0.4, 0.44, 0.42), (0.0, 0.0, 0.12), "CowWhite", head, bevel=0.08, segments=1)
    shapes.box((0.38, 0.42, 0.5), (0.0, -0.04, 0.48), "CowBlack", head, bevel=0.08, segments=1, pitch=18.0)
    shapes.box((0.34, 0.24, 0.2), (0.0, -0.2, 0.76), "Muzzle", head, bevel=0.05, segments=1, pitch=18.0)
    for side in (-1.0, 1.0):
        shapes.box((0.2, 0.06, 0.1), (side * 0.27, 0.1, 0.36), "CowBlack", head, roll=side * 20.0)
        shapes.cylinder(0.035, 0.22, (side * 0.2, 0.24, 0.4), "Horn", head, segments=6, radius_end=0.015,
                        roll=-side * 50.0)
    eyes(head, 0.19, 0.06, 0.55, 0.035)


def sheep():
    body = scene.node("Body")
    shapes.sphere(0.42, (0.0, 0.78, 0.0), "Wool", body, segments=10, rings=6, scale=(0.95, 0.85, 1.45))
    for x, y, z, r in ((0.0, 1.02, 0.25, 0.24), (0.0, 1.02, -0.25, 0.25), (0.2, 0.8, 0.35, 0.22),
                       (-0.2, 0.8, 0.35, 0.22), (0.2, 0.8, -0.35, 0.22), (-0.2, 0.8, -0.35, 0.22)):
        shapes.sphere(r, (x, y, z), "Wool", body, segments=8, rings=5)
    legs(body, 0.17, 0.34, -0.34, 0.5, 0.09, "SheepFace", hoof="Hoof")
    shapes.sphere(0.1, (0.0, 0.86, -0.62), "Wool", body, segments=6, rings=4)
    head = scene.node("Head", (0.0, 0.92, 0.52))
    shapes.sphere(0.2, (0.0, 0.1, 0.02), "Wool", head, segments=8, rings=5)
    shapes.box((0.2, 0.24, 0.36), (0.0, -0.02, 0.24), "SheepFace", head, bevel=0.06, segments=1, pitch=25.0)
    for side in (-1.0, 1.0):
        shapes.box((0.16, 0.05, 0.08), (side * 0.17, 0.06, 0.16), "SheepFace", head, roll=side * 25.0)
    eyes(head, 0.1, 0.04, 0.28, 0.025)


def pig():
    body = scene.node("Body")
    shapes.box((0.6, 0.56, 1.15), (0.0, 0.6, 0.0), "PigPink", body, bevel=0.2, segments=2)
    legs(body, 0.18, 0.38, -0.38, 0.36, 0.12, "PigPink", hoof="Hoof")
    shapes.beam((0.0, 0.72, -0.58), (0.06, 0.8, -0.66), 0.04, "PigPink", body)
    shapes.beam((0.06, 0.8, -0.66), (-0.02, 0.86, -0.68), 0.04, "PigPink", body)
    head = scene.node("Head", (0.0, 0.64, 0.5))
    shapes.box((0.44, 0.4, 0.34), (0.0, 0.0, 0.14), "PigPink", head, bevel=0.1, segments=1)
    shapes.cylinder(0.12, 0.12, (0.0, -0.05, 0.34), "Snout", head, axis="z", segments=10)
    for side in (-1.0, 1.0):
        shapes.sphere(0.022, (side * 0.045, -0.05, 0.4), "Eye", head, segments=6, rings=3)
        shapes.prism([(-0.07, 0.0), (0.07, 0.0), (0.0, 0.16)], 0.03, (side * 0.14, 0.2, 0.12), "PigPink", head,
                     axis="z", pitch=35.0, roll=-side * 15.0)
    eyes(head, 0.12, 0.08, 0.31, 0.025)


def chicken():
    body = scene.node("Body")
    shapes.sphere(0.17, (0.0, 0.34, 0.0), "Feather", body, segments=10, rings=6, scale=(0.85, 0.9, 1.2))
    shapes.prism([(-0.12, 0.0), (0.0, 0.0), (-0.2, 0.22)], 0.12, (0.0, 0.36, -0.12), "Feather", body, axis="x")
    for side in (-1.0, 1.0):
        shapes.beam((side * 0.05, 0.22, 0.0), (side * 0.05, 0.0, 0.02), 0.025, "Beak", body)
        shapes.box((0.05, 0.015, 0.1), (side * 0.05, 0.008, 0.05), "Beak", body)
        shapes.sphere(0.1, (side * 0.1, 0.35, -0.02), "Feather", body, segments=6, rings=4, scale=(0.4, 0.7, 1.2))
    head = scene.node("Head", (0.0, 0.44, 0.12))
    shapes.beam((0.0, 0.0, 0.0), (0.0, 0.1, 0.04), 0.08, "Feather", head)
    shapes.sphere(0.065, (0.0, 0.13, 0.06), "Feather", head, segments=8, rings=5)
    shapes.box((0.02, 0.06, 0.09), (0.0, 0.2, 0.05), "Comb", head)
    shapes.cylinder(0.025, 0.07, (0.0, 0.12, 0.15), "Beak", head, axis="z", segments=6, radius_end=0.0)
    shapes.box((0.015, 0.04, 0.025), (0.0, 0.07, 0.11), "Comb", head)
    eyes(head, 0.05, 0.15, 0.09, 0.012)


def turkey():
    body = scene.node("Body")
    shapes.sphere(0.3, (0.0, 0.55, 0.0), "TurkeyBrown", body, segments=10, rings=6, scale=(0.9, 0.95, 1.25))
    # The fan of the tail, raised behind: bands of light and dark feathers.
    for i, (radius, material) in enumerate(((0.6, "TurkeyBand"), (0.52, "TurkeyBrown"), (0.4, "TurkeyBand"))):
        fan = shapes.arc_points((0.0, 0.0), radius, 10.0, 170.0, 10) + [(0.0, 0.0)]
        shapes.prism(fan, 0.03, (0.0, 0.55, -0.32 + 0.035 * i), material, body, axis="z", pitch=-15.0)
    for side in (-1.0, 1.0):
        shapes.beam((side * 0.1, 0.32, 0.02), (side * 0.1, 0.0, 0.05), 0.04, "Muzzle", body)
        shapes.sphere(0.16, (side * 0.2, 0.56, -0.02), "TurkeyBrown", body, segments=6, rings=4, scale=(0.4, 0.8, 1.3))
    head = scene.node("Head", (0.0, 0.72, 0.3))
    shapes.beam((0.0, 0.0, 0.0), (0.0, 0.22, 0.06), 0.07, "TurkeyHead", head)
    shapes.sphere(0.06, (0.0, 0.26, 0.08), "TurkeyHead", head, segments=8, rings=5)
    shapes.cylinder(0.022, 0.07, (0.0, 0.25, 0.16), "Beak", head, axis="z", segments=6, radius_end=0.0)
    shapes.box((0.03, 0.12, 0.03), (0.0, 0.17, 0.13), "Comb", head)
    eyes(head, 0.045, 0.28, 0.11, 0.012)


ANIMALS = {"cow": cow, "sheep": sheep, "pig": pig, "chicken": chicken, "turkey": turkey}


def build(name, out_dir):
    scene.new_scene()
    ANIMALS[name]()
    scene.finish(one_material="Hide")
    print(name)
    scene.report({"animal": (BUDGET, ["Body", "Head"])})
    scene.export(os.path.join(out_dir, name + ".glb"), colours=True)


def main():
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    out_dir = argv[0] if argv else os.path.join(os.path.dirname(__file__), "..", "..", "content", "Models")
    for name in argv[1:] or sorted(ANIMALS):
        build(name, out_dir)


main()
