"""Wheels: a tyre with tread, a rim and a hub, as one node the game spins and steers.

A wheel node sits at the wheel's centre with no rotation; its axle is the game's x axis.
side is +1 for a wheel on the right (its outer face towards +x) and -1 on the left, so the
rim's dish and the hub face outwards on both sides.
"""
import math

from . import scene, shapes


def tyre(radius, width, rim_radius, parent, side=1, lugs=22, tread_depth=0.05, segments=40, pattern="lug"):
    """A tyre round the parent node's x axis. pattern "lug": a tractor's chevron bars;
    "road": a shallow ribbed tread; "plain": none (the small wheels of towed machines)."""
    depth = tread_depth if pattern == "lug" else tread_depth * 0.3
    inner = radius - depth
    shoulder = min(width * 0.22, (inner - rim_radius) * 0.45)
    hw = width / 2.0
    # Section: tread crown, rounded shoulders, sidewalls bulging a little, bead at the rim.
    profile = [(hw - shoulder, inner)]
    profile += shapes.arc_points((hw - shoulder, inner - shoulder), shoulder, 90.0, 0.0, 3)[1:]
    profile += [(hw * 1.02, (inner - shoulder + rim_radius) / 2.0), (hw * 0.92, rim_radius)]
    profile += [(-hw * 0.92, rim_radius), (-hw * 1.02, (inner - shoulder + rim_radius) / 2.0)]
    profile += shapes.arc_points((-hw + shoulder, inner - shoulder), shoulder, 180.0, 90.0, 3)
    shapes.lathe(profile, (0.0, 0.0, 0.0), "Rubber", parent, axis="x", segments=segments)
    if pattern == "lug":
        _chevron_lugs(radius, depth, width, parent, lugs)
    elif pattern == "road":
        _ribs(radius, depth, width, parent)


def _lug(parent, radius, depth, a_from, a_to, angle, slope, thickness):
    """One tread bar on the crown: from a_from to a_to across the tyre, leaning by slope
    (radians of turn per metre across), `thickness` radians thick. Its foot is sunk in the
    tyre, so it has no bottom face."""
    base, top = radius - depth - 0.005, radius
    corners = []
    for r in (base, top):
        for a, da in ((a_from, 0.0), (a_to, 0.0), (a_to, thickness), (a_from, thickness)):
            phi = angle + (a - a_from) * slope + da
            corners.append((a, r * math.sin(phi), r * math.cos(phi)))
    shapes.hexahedron(corners, "Rubber", parent, open_first_end=True)


def _chevron_lugs(radius, depth, width, parent, count):
    hw = width / 2.0
    pitch = 2.0 * math.pi / count
    thickness = 0.085 / radius            # each bar about 8.5 cm thick
    slope = math.radians(28.0) / hw * 1.6  # bars lean back towards the shoulder
    for i in range(count):
        angle = i * pitch
        # Left and right bars meet near the middle, half a pitch apart: the chevron.
        _lug(parent, radius, depth, -hw * 0.98, hw * 0.12, angle, -slope, thickness)
        _lug(parent, radius, depth, hw * 0.98, -hw * 0.12, angle + pitch / 2.0, -slope, thickness)


def _ribs(radius, depth, width, parent):
    for a in (-width * 0.3, 0.0, width * 0.3):
        shapes.lathe([(a - 0.02, radius - depth - 0.004), (a + 0.02, radius - depth - 0.004),
                      (a + 0.018, radius), (a - 0.018, radius)], (0.0, 0.0, 0.0), "Rubber", parent, axis="x", segments=40)


def rim(rim_radius, width, parent, side=1, dish=0.35, segments=16, material="WheelPaint"):
    """A steel rim: the band the tyre sits on and a dished centre disc, in one turned
    profile, with a hub on the outer face."""
    hw = width / 2.0
    out = side
    d = out * hw * dish            # the disc sits towards the outer face
    hub = rim_radius * 0.32
    t = 0.012
    # Round the section: the band's outer face, its inner face to the disc, down the disc's
    # inner face to the hub and back up its outer face.
    profile = [(-hw, rim_radius + 0.02), (hw, rim_radius + 0.02), (hw, rim_radius - 0.01), (d + t, rim_radius - 0.01),
               (d + t + out * 0.03, hub), (d - t + out * 0.03, hub), (d - t, rim_radius - 0.01), (-hw, rim_radius - 0.01)]
    shapes.lathe(profile, (0.0, 0.0, 0.0), material, parent, axis="x", segments=segments)
    shapes.cylinder(hub, 0.08, (d + out * 0.05, 0.0, 0.0), "Steel", parent, axis="x", segments=10)
    shapes.cylinder(hub * 0.45, 0.1, (d + out * 0.11, 0.0, 0.0), "Steel", parent, axis="x", segments=6)


def wheel(name, at, radius, width, rim_radius, parent=None, side=1, lugs=22, pattern="lug", segments=40,
          rim_material="WheelPaint", dish=0.35):
    """A whole wheel as its own node, named for content (WheelFL, WheelRR...)."""
    n = scene.node(name, at, parent)
    tyre(radius, width, rim_radius, n, side=side, lugs=lugs, pattern=pattern, segments=segments)
    rim(rim_radius, width * 0.92, n, side=side, dish=dish, material=rim_material)
    return n
