"""Lamps: a housing merged into the body and a glass that is a node of its own.

The glass node carries one material, a palette lamp glass ("LampWhite", "LampRed",
"LampAmber") whose emission is the lit glow; the game's lamp component shows it unlit
until the lamp is switched on. The glass node sits at the glass face's centre; `facing`
says where the lamp shines: "front", "back", "left" or "right".
"""
from . import scene, shapes

_YAW = {"front": 0.0, "back": 180.0, "right": 90.0, "left": -90.0}


def _outward(facing):
    return {"front": (0.0, 0.0, 1.0), "back": (0.0, 0.0, -1.0), "right": (1.0, 0.0, 0.0), "left": (-1.0, 0.0, 0.0)}[facing]


def lamp(name, at, size, glass, parent, facing="front", depth=0.07, housing="Black", round_glass=False, bezel=0.012):
    """A lamp whose glass face is centred at `at` (in parent's frame), size (width, height)."""
    yaw = _YAW[facing]
    ox, oy, oz = _outward(facing)
    w, h = size
    back = (at[0] - ox * depth / 2.0, at[1] - oy * depth / 2.0, at[2] - oz * depth / 2.0)
    if round_glass:
        shapes.cylinder(max(w, h) / 2.0 + bezel, depth, back, housing, parent, axis="z", segments=12, yaw=yaw)
    else:
        shapes.box((w + 2 * bezel, h + 2 * bezel, depth), back, housing, parent, yaw=yaw)
    glass_node = scene.node(name, at, parent, yaw=yaw)
    if round_glass:
        shapes.cylinder(max(w, h) / 2.0, 0.012, (0.0, 0.0, 0.0), glass, glass_node, axis="z", segments=12)
    else:
        shapes.box((w, h, 0.012), (0.0, 0.0, 0.0), glass, glass_node)
    return glass_node


def beacon(at, parent, radius=0.09, height=0.14):
    """A rotating warning beacon on a roof (coloured glass on a black base; not switched)."""
    shapes.cylinder(radius * 1.1, 0.04, (at[0], at[1] + 0.02, at[2]), "Black", parent, segments=16)
    shapes.cylinder(radius, height, (at[0], at[1] + 0.04 + height / 2.0, at[2]), "Beacon", parent, segments=16,
                    radius_end=radius * 0.8)
