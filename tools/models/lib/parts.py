"""Running gear and attachments: exhaust stack, radiator grille, steps, front weights,
the rear three-point hitch."""
from . import scene, shapes


def exhaust(parent, base, top_y, radius=0.055, tip_name="ExhaustTip"):
    """A vertical exhaust stack from `base` up to top_y with a heat shield and a slanted
    rain cap; an anchor node named tip_name at its mouth, where smoke comes out."""
    x, y, z = base
    length = top_y - y
    shapes.cylinder(radius, length, (x, y + length / 2.0, z), "Exhaust", parent, segments=12)
    shapes.cylinder(radius * 1.45, length * 0.45, (x, y + length * 0.45, z), "Steel", parent, segments=12)
    shapes.cylinder(radius * 1.1, 0.06, (x, top_y + 0.02, z - 0.02), "Exhaust", parent, segments=12, pitch=-25.0)
    return scene.node(tip_name, (x, top_y + 0.06, z), parent)


def grille(parent, centre, width, height, bars=7, facing_z=1.0):
    """A radiator grille in a front face: a dark recess with horizontal bars."""
    x, y, z = centre
    shapes.box((width, height, 0.03), (x, y, z - facing_z * 0.02), "Grille", parent)
    for i in range(bars):
        by = y - height / 2.0 + height * (i + 0.5) / bars
        shapes.box((width * 0.96, height / bars * 0.35, 0.02), (x, by, z), "Black", parent)


def steps(parent, x, z, y_top, count=2, width=0.36, side=-1.0):
    """A ladder of steps up to a cab door on one side."""
    for i in range(count):
        y = y_top - i * (y_top - 0.35) / max(1, count - 1) if count > 1 else y_top
        shapes.box((0.22, 0.03, width), (x + side * 0.02, y, z), "Steel", parent, bevel=0.008, segments=1)
    shapes.beam((x + side * 0.12, y_top + 0.02, z - width / 2.0), (x + side * 0.12, 0.32, z - width / 2.0), 0.03, "Black", parent)
    shapes.beam((x + side * 0.12, y_top + 0.02, z + width / 2.0), (x + side * 0.12, 0.32, z + width / 2.0), 0.03, "Black", parent)


def front_weights(parent, z, y, count=6, width=0.8, height=0.32, depth=0.09):
    """A stack of ballast weights hung on the front of the frame."""
    for i in range(count):
        wz = z + i * depth * 0.98
        shapes.box((width, height, depth * 0.92), (0.0, y, wz), "Frame", parent)
    shapes.box((0.12, 0.06, count * depth), (0.0, y + height / 2.0 + 0.03, z + (count - 1) * depth / 2.0), "Black", parent,
               bevel=0.01, segments=1)


def three_point_hitch(parent, z_axle, y_axle, z_end, y_links=0.55, spread=0.42, hitch_name="Hitch"):
    """Lower links, top link and lift arms behind the rear axle, and a drawbar; an anchor
    node named hitch_name at the drawbar pin, where implements hitch."""
    for side in (-1.0, 1.0):
        shapes.beam((side * 0.3, y_links + 0.05, z_axle - 0.1), (side * spread, y_links, z_end), 0.06, "Frame", parent, depth=0.04)
        shapes.cylinder(0.035, 0.07, (side * spread, y_links, z_end), "Steel", parent, axis="x", segments=10)
        shapes.beam((side * 0.25, y_axle + 0.45, z_axle - 0.2), (side * 0.32, y_axle + 0.35, z_end + 0.35), 0.05, "Frame", parent)
        shapes.beam((side * 0.32, y_axle + 0.35, z_end + 0.35), (side * spread * 0.95, y_links + 0.05, z_end + 0.3), 0.03,
                    "Steel", parent)
    shapes.beam((0.0, y_axle + 0.5, z_axle - 0.25), (0.0, y_axle + 0.55, z_end + 0.05), 0.05, "Steel", parent)
    shapes.box((0.16, 0.05, 0.45), (0.0, y_links + 0.2, z_end + 0.1), "Frame", parent, bevel=0.01, segments=1)
    shapes.cylinder(0.02, 0.16, (0.0, y_links + 0.2, z_end - 0.05), "Steel", parent, axis="y", segments=8)
    return scene.node(hitch_name, (0.0, y_links + 0.2, z_end - 0.05), parent)
