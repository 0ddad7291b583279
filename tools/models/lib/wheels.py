"""Wheels: a tyre with tread, a rim and a hub, as one node the game spins and steers.

A wheel node sits at the wheel's centre with no rotation; its axle is the game's x axis.
side is +1 for a wheel on the right (its outer face towards +x) and -1 on the left, so the
rim's dish and the hub face outwards on both sides.
"""
import math

from . import scene, shapes


def tyre(radius, width, rim_radius, parent, side=1, lugs=22, tread_depth=0.05, segments=40, pattern="lug"):
    """A tyre round the parent node's x axis. pattern "lug": a tractor's chevron bars;
    "road": a shallow ribbed tread."""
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
    else:
        _ribs(radius, depth, width, parent)


def _lug(parent, radius, depth, a_from, a_to, angle, slope, thickness):
    """One tread bar on the crown: from a_from to a_to across the tyre, leaning by slope
    (radians of turn per metre across), `thickness` radians thick."""
    base, top = radius - depth - 0.005, radius
    corners = []
    for r in (base, top):
        for a, da in ((a_from, 0.0), (a_to, 0.0), (a_to, thickness), (a_from, thickness)):
            phi = angle + (a - a_from) * slope + da
            corners.append((a, r * math.sin(phi), r * math.cos(phi)))
    shapes.hexahedron(corners, "Rubber", parent)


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


def rim(rim_radius, width, parent, side=1, dish=0.35, segments=24, bolts=8, material="WheelPaint"):
    """A steel rim: the band the tyre sits on, a dished centre disc and a hub with bolts."""
    hw = width / 2.0
    out = side
    band = [(-hw, rim_radius + 0.02), (hw, rim_radius + 0.02), (hw, rim_radius - 0.01), (-hw, rim_radius - 0.01)]
    shapes.lathe(band, (0.0, 0.0, 0.0), material, parent, axis="x", segments=segments)
    # The disc sits towards the outer face by `dish` of the half-width.
    d = out * hw * dish
    hub = rim_radius * 0.32
    disc = [(d - 0.012, rim_radius - 0.005), (d + 0.012, rim_radius - 0.005), (d + 0.012 + out * 0.03, hub),
            (d - 0.012 + out * 0.03, hub)]
    shapes.lathe(disc, (0.0, 0.0, 0.0), material, parent, axis="x", segments=segments)
    shapes.cylinder(hub, 0.08, (d + out * 0.05, 0.0, 0.0), "Steel", parent, axis="x", segments=16)
    shapes.cylinder(hub * 0.45, 0.1, (d + out * 0.11, 0.0, 0.0), "Steel", parent, axis="x", segments=12)
    for i in range(bolts):
        phi = 2.0 * math.pi * i / bolts
        shapes.cylinder(0.018, 0.03, (d + out * 0.1, hub * 0.75 * math.sin(phi), hub * 0.75 * math.cos(phi)),
                        "Steel", parent, axis="x", segments=6)


def wheel(name, at, radius, width, rim_radius, parent=None, side=1, lugs=22, pattern="lug", segments=40,
          rim_material="WheelPaint"):
    """A whole wheel as its own node, named for content (WheelFL, WheelRR...)."""
    n = scene.node(name, at, parent)
    tyre(radius, width, rim_radius, n, side=side, lugs=lugs, pattern=pattern, segments=segments)
    rim(rim_radius, width * 0.92, n, side=side, material=rim_material)
    return n
