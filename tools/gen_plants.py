#!/usr/bin/env python3
"""Writes the four crop plant templates (content/Plante/wheat, corn, sun, oat).

A field draws its plants in chunks, so a plant's four models (small, medium, big, cut) are
looks for the field's batch: clumps of crossed quads, each standing on the plant's origin.
One plant stands for a 2 m (2.5 m on a big field) square of crop, so a look fills that much.
The mature model carries a trigger tagged with the crop's name and the stubble one a
trigger tagged "cut_plant", each a child of the plant, for the headers and tools.

The field raises its crop's holder while it grows: a plant's origin is 1.7 m below the
ground when planted, 0.7 m below when small, 0.2 m below when medium and on the ground when
mature, so the small and medium looks are taller than what shows of them.

Deterministic: running it again gives the same files. Run from the repository root:
python3 tools/gen_plants.py
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "content", "Plante")
LAYER = 9  # vegetation: the graphics tiers cull it at their vegetation distance


def r3(v):
    return [round(float(x), 3) for x in v]


def tufts(count, radius, width, height, colours, quads=2, y=0.0, height_step=0.0):
    """A ring of crossed-quad tufts around the plant's origin, the first in the middle."""
    shapes = []
    for i in range(count):
        if i == 0:
            x = z = 0.0
        else:
            a = 2 * math.pi * (i - 1) / max(1, count - 1) + 0.4
            x, z = radius * math.cos(a), radius * math.sin(a)
        h = height * (1.0 - height_step * (i % 2))
        shapes.append({"shape": "crossed_quads", "size": r3([width, h, 0]), "quads": quads,
                       "offset": r3([x, y, z]), "color": r3(colours[i % len(colours)])})
    return shapes


def box(size, offset, colour):
    return {"shape": "box", "size": r3(size), "offset": r3(offset), "color": r3(colour)}


def look(shapes):
    return {"mesh": shapes[0], "parts": shapes[1:]}


def trigger(name, tag, size):
    return {"name": name, "tag": tag, "layer": LAYER, "active": False,
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": r3(size),
                            "center": r3([0, size[1] / 2, 0])}]}


def plant(name, kind, tag, models, mature_height, stubble_height):
    return {
        "name": name,
        "layer": LAYER,
        "components": [{"type": kind, "planta_mica": None, "planta_medie": None,
                        "planta_mare": "@big", "planta_taiata": "@cut", "models": models}],
        "children": [trigger("big", tag, [1.6, mature_height, 1.6]),
                     trigger("cut", "cut_plant", [1.6, max(stubble_height, 0.3), 1.6])],
    }


def wheat():
    small = tufts(3, 0.45, 0.6, 1.0, [[0.36, 0.6, 0.2], [0.4, 0.64, 0.22]])
    medium = tufts(3, 0.5, 0.9, 1.0, [[0.42, 0.62, 0.2], [0.48, 0.66, 0.24]], height_step=0.08)
    big = tufts(3, 0.55, 1.1, 1.0, [[0.86, 0.7, 0.28], [0.76, 0.6, 0.22]], height_step=0.06)
    cut = tufts(3, 0.55, 1.0, 0.22, [[0.8, 0.72, 0.44], [0.7, 0.62, 0.36]])
    return plant("wheat", "Wheat", "Wheat", [look(small), look(medium), look(big), look(cut)], 1.0, 0.22)


def oat():
    # Paler and finer than wheat: more, narrower tufts of cream straw.
    small = tufts(3, 0.45, 0.55, 1.0, [[0.4, 0.6, 0.36], [0.44, 0.64, 0.4]])
    medium = tufts(3, 0.5, 0.8, 0.95, [[0.5, 0.66, 0.38], [0.56, 0.7, 0.42]], height_step=0.1)
    big = tufts(4, 0.55, 0.75, 0.9, [[0.9, 0.88, 0.68], [0.8, 0.8, 0.58]], height_step=0.1)
    cut = tufts(3, 0.5, 0.9, 0.18, [[0.84, 0.82, 0.62], [0.74, 0.72, 0.54]])
    return plant("oat", "Oat", "Oat", [look(small), look(medium), look(big), look(cut)], 0.9, 0.18)


def corn():
    leaf = [[0.2, 0.46, 0.14], [0.26, 0.52, 0.16]]
    small = tufts(2, 0.5, 0.5, 1.05, leaf)
    medium = tufts(2, 0.55, 0.8, 1.75, leaf, height_step=0.1)
    stalks = tufts(2, 0.55, 0.8, 2.5, [[0.32, 0.5, 0.16], [0.4, 0.52, 0.2]], height_step=0.06)
    tassels = tufts(2, 0.55, 0.35, 0.35, [[0.8, 0.7, 0.38]], y=2.3)
    cobs = [box([0.14, 0.34, 0.14], [0.18, 1.2, 0.0], [0.92, 0.8, 0.26]),
            box([0.14, 0.34, 0.14], [-0.4, 1.1, 0.4], [0.92, 0.8, 0.26])]
    big = stalks + tassels + cobs
    cut = tufts(2, 0.55, 0.35, 0.4, [[0.62, 0.52, 0.3], [0.55, 0.46, 0.26]])
    return plant("corn", "Corn", "Corn", [look(small), look(medium), look(big), look(cut)], 2.5, 0.4)


def sunflower():
    stem = [[0.28, 0.5, 0.16], [0.32, 0.54, 0.18]]
    small = tufts(2, 0.5, 0.6, 1.0, stem)
    medium = tufts(2, 0.55, 0.7, 1.5, stem) + [box([0.25, 0.2, 0.25], [0, 1.45, 0], [0.36, 0.56, 0.2])]
    stems = tufts(2, 0.55, 0.7, 1.9, [[0.3, 0.46, 0.15]])
    heads = [{"shape": "crossed_quads", "size": [0.8, 0.6, 0], "quads": 3, "offset": [0, 1.6, 0],
              "color": [0.98, 0.8, 0.08]},
             {"shape": "crossed_quads", "size": [0.8, 0.6, 0], "quads": 3, "offset": r3([0.55 * math.cos(0.4), 1.5,
                                                                                          0.55 * math.sin(0.4)]),
              "color": [0.96, 0.74, 0.06]},
             box([0.3, 0.3, 0.3], [0, 1.9, 0], [0.35, 0.22, 0.08])]
    big = stems + heads
    cut = tufts(2, 0.55, 0.25, 0.45, [[0.55, 0.48, 0.28]])
    return plant("sun", "Sunflower", "Sunflower", [look(small), look(medium), look(big), look(cut)], 2.2, 0.45)


def write(name, doc):
    os.makedirs(ROOT, exist_ok=True)
    with open(os.path.join(ROOT, name + ".json"), "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def main():
    write("wheat", wheat())
    write("oat", oat())
    write("corn", corn())
    write("sun", sunflower())


if __name__ == "__main__":
    main()
