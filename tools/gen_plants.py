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
import random
import struct
import zlib

ROOT = os.path.join(os.path.dirname(__file__), "..", "content", "Plante")
TEXTURES = os.path.join(os.path.dirname(__file__), "..", "content", "Textures", "Plants")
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


def look(shapes, far):
    """A look and its far twin: one crossed tuft as wide as the plant's square, drawn where
    the single stalks cannot be told apart anyway."""
    return {"mesh": shapes[0], "parts": shapes[1:], "farMesh": far}


def far_tuft(width, height, colour, quads=2):
    return {"shape": "crossed_quads", "size": r3([width, height, 0]), "quads": quads, "offset": [0, 0, 0],
            "color": r3(colour)}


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


def stages(specs):
    """The four looks from (count, radius, width, height, colours, height_step) rows."""
    looks = []
    for count, radius, width, height, colours, step in specs:
        shapes = tufts(count, radius, width, height, colours, height_step=step)
        looks.append(look(shapes, far_tuft(radius * 2 + width * 0.6, height, colours[0])))
    return looks


def wheat():
    # Upright ears on stiff straw: green in spring, gold when ripe, pale stubble.
    looks = stages([(3, 0.45, 0.6, 1.0, [[0.42, 0.66, 0.26], [0.46, 0.7, 0.28]], 0.0),
                    (3, 0.5, 0.9, 1.0, [[0.5, 0.7, 0.28], [0.56, 0.74, 0.3]], 0.08),
                    (3, 0.55, 1.1, 1.0, [[0.96, 0.76, 0.34], [0.88, 0.68, 0.28]], 0.06),
                    (3, 0.55, 1.0, 0.22, [[0.86, 0.76, 0.5], [0.78, 0.68, 0.42]], 0.0)])
    return plant("wheat", "Wheat", "Wheat", looks, 1.0, 0.22)


def oat():
    # Paler and looser than wheat: drooping heads, cream straw when ripe.
    looks = stages([(3, 0.45, 0.55, 1.0, [[0.5, 0.68, 0.44], [0.54, 0.72, 0.46]], 0.0),
                    (3, 0.5, 0.8, 0.95, [[0.6, 0.74, 0.46], [0.64, 0.78, 0.5]], 0.1),
                    (4, 0.55, 0.75, 0.9, [[0.96, 0.94, 0.76], [0.88, 0.86, 0.66]], 0.1),
                    (3, 0.5, 0.9, 0.18, [[0.9, 0.87, 0.68], [0.8, 0.78, 0.6]], 0.0)])
    return plant("oat", "Oat", "Oat", looks, 0.9, 0.18)


def corn():
    # Tall stalks with arching leaves, tassels and cobs: the picture carries its colours, the
    # tint greens the young plant and dries the ripe one.
    looks = stages([(2, 0.5, 0.5, 1.05, [[0.8, 0.95, 0.75], [0.75, 0.9, 0.7]], 0.0),
                    (2, 0.55, 0.8, 1.75, [[0.95, 1.0, 0.9], [0.88, 0.95, 0.84]], 0.1),
                    (2, 0.55, 0.9, 2.5, [[0.98, 0.9, 0.62], [0.92, 0.86, 0.6]], 0.06),
                    (2, 0.55, 0.5, 0.4, [[0.72, 0.6, 0.4], [0.66, 0.55, 0.36]], 0.0)])
    return plant("corn", "Corn", "Corn", looks, 2.5, 0.4)


def sunflower():
    # Heads on tall stems: green buds while growing, yellow flowers when ripe, brown stalks.
    looks = stages([(2, 0.5, 0.6, 1.0, [[0.55, 0.85, 0.5], [0.5, 0.8, 0.46]], 0.0),
                    (2, 0.55, 0.75, 1.5, [[0.75, 0.92, 0.55], [0.7, 0.88, 0.5]], 0.0),
                    (3, 0.55, 0.9, 2.1, [[1.0, 1.0, 1.0], [0.95, 0.95, 0.9]], 0.08),
                    (2, 0.55, 0.35, 0.45, [[0.55, 0.45, 0.3]], 0.0)])
    return plant("sun", "Sunflower", "Sunflower", looks, 2.2, 0.45)


# ---------------------------------------------------------------- the crops' textures
#
# Each crop's holder draws its plants with one alpha-tested texture; the look's colour tints
# it, so the same picture serves the green young plant and the ripe one. The picture fills a
# crossed quad: its bottom row stands on the ground, its top is the top of the plant.

class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[(0, 0, 0, 0)] * w for _ in range(h)]

    def dot(self, x, y, colour):
        xi, yi = int(x), int(y)
        if 0 <= xi < self.w and 0 <= yi < self.h:
            self.px[self.h - 1 - yi][xi] = tuple(colour[:3]) + (255,)  # y up from the bottom row

    def line(self, x0, y0, x1, y1, width0, width1, colour):
        steps = int(max(abs(x1 - x0), abs(y1 - y0)) * 2) + 1
        for i in range(steps + 1):
            t = i / steps
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            r = (width0 + (width1 - width0) * t) / 2
            for dx in range(int(-r - 1), int(r + 2)):
                if abs(dx) <= r + 0.25:
                    self.dot(x + dx, y, colour)

    def ellipse(self, cx, cy, rx, ry, colour):
        for y in range(int(cy - ry - 1), int(cy + ry + 2)):
            for x in range(int(cx - rx - 1), int(cx + rx + 2)):
                if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0:
                    self.dot(x, y, colour)

    def write(self, path):
        raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in self.px)
        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(png)


def shade(c, k):
    return tuple(max(0, min(255, int(v * k))) for v in c[:3]) + (255,)


def cereal_texture(path, seed, drooping):
    """Straw and blades, a head on each tall stalk: upright ears (wheat) or loose drooping
    spikelets (oat). Near-white, for the stage's tint."""
    rng = random.Random(seed)
    c = Canvas(64, 128)
    straw = (236, 228, 200)
    for i in range(34):
        x = rng.uniform(2, 62)
        top = rng.uniform(70, 104) if i % 3 else rng.uniform(40, 70)
        lean = rng.uniform(-5, 5)
        k = rng.uniform(0.78, 1.05)
        c.line(x, 0, x + lean, top, 2.2, 1.2, shade(straw, k))
        if top > 68:
            hx, hy = x + lean, top
            if drooping:
                for j in range(5):
                    a = rng.uniform(-1.2, 1.2)
                    c.line(hx, hy, hx + 6 * math.sin(a), hy + 4 - 6 * abs(math.cos(a)) + j, 1.0, 1.0, shade(straw, k * 0.95))
                    c.ellipse(hx + 6 * math.sin(a), hy + 4 - 6 * abs(math.cos(a)) + j - 1, 1.3, 2.0, shade(straw, k * 1.05))
            else:
                c.ellipse(hx + lean * 0.15, hy + 9, 2.4, 10, shade(straw, k * 1.08))
                for j in range(5):
                    c.line(hx, hy + 3 + j * 3.5, hx + rng.uniform(-3, 3), hy + 7 + j * 3.5, 0.8, 0.6, shade(straw, k * 0.9))
    # Blades from the foot.
    for i in range(16):
        x = rng.uniform(2, 62)
        c.line(x, 0, x + rng.uniform(-10, 10), rng.uniform(25, 55), 3.0, 0.5, shade(straw, rng.uniform(0.7, 0.9)))
    c.write(path)


def corn_texture(path):
    """Two stalks with long arching leaves, a tassel on top and a cob in a husk, in the
    plant's own colours; the tint ages it."""
    rng = random.Random(5)
    c = Canvas(64, 128)
    green, dark, husk, tassel = (120, 170, 70), (80, 130, 50), (200, 200, 120), (220, 190, 110)
    for sx in (20, 44):
        c.line(sx, 0, sx + 1, 112, 4.5, 2.5, green)
        for k in range(6):
            y = 18 + k * 15 + rng.uniform(-3, 3)
            side = 1 if (k + sx // 20) % 2 else -1
            length = rng.uniform(18, 26)
            mid = (sx + side * length * 0.6, y + 14)
            c.line(sx, y, mid[0], mid[1], 5.0, 3.5, shade(green if k % 2 else dark, 1.0))
            c.line(mid[0], mid[1], sx + side * length, y + 4, 3.5, 0.8, shade(green, 0.9))
        for j in range(7):
            c.line(sx + 1, 110, sx + 1 + rng.uniform(-8, 8), 127, 1.2, 0.6, tassel)
        c.ellipse(sx + 5, 62, 3.2, 9, husk)
        c.ellipse(sx + 5, 71, 1.5, 3, (180, 120, 60, 255))  # the silk
    c.write(path)


def sunflower_texture(path):
    """A stem with heart-shaped leaves and its head at the top: yellow petals round a dark
    disc, nodding a little."""
    rng = random.Random(9)
    c = Canvas(64, 128)
    green, dark = (110, 160, 60), (80, 125, 45)
    c.line(32, 0, 33, 100, 4.5, 3.5, green)
    for k in range(5):
        y = 14 + k * 16
        side = 1 if k % 2 else -1
        cx = 32 + side * 11
        c.line(33, y, cx, y + 5, 2.0, 2.0, dark)
        c.ellipse(cx + side * 3, y + 6, 9 - k, 6 - k * 0.6, green if k % 2 else dark)
    cx, cy = 33, 108
    for i in range(20):
        a = i * math.pi * 2 / 20
        c.ellipse(cx + 12 * math.cos(a), cy + 12 * math.sin(a), 4.0, 4.0, (250, 200, 30, 255))
    c.ellipse(cx, cy, 11, 11, (240, 180, 20, 255))
    c.ellipse(cx, cy, 8, 8, (95, 60, 25, 255))
    for i in range(24):
        c.dot(cx + rng.uniform(-6, 6), cy + rng.uniform(-6, 6), (60, 40, 18, 255))
    c.write(path)


def write_textures():
    cereal_texture(os.path.join(TEXTURES, "wheat.png"), 11, False)
    cereal_texture(os.path.join(TEXTURES, "oat.png"), 12, True)
    corn_texture(os.path.join(TEXTURES, "corn.png"))
    sunflower_texture(os.path.join(TEXTURES, "sunflower.png"))


def write(name, doc):
    os.makedirs(ROOT, exist_ok=True)
    with open(os.path.join(ROOT, name + ".json"), "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def main():
    write_textures()
    write("wheat", wheat())
    write("oat", oat())
    write("corn", corn())
    write("sun", sunflower())


if __name__ == "__main__":
    main()
