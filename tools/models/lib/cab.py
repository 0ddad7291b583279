"""Cabs: corner posts, roof, glass, a door that is a node of its own, and mirrors.

A cab is described by its glass house: half-width x, from y_sill (the bottom of the glass)
to y_roof (the underside of the roof), between z_front and z_rear, with the door on the
left between z_front and z_door. Posts stand at the corners and at z_door on both sides.
"""
from . import scene, shapes

POST = 0.055


def glass_pane(corners, parent, material="Glass"):
    """A pane of cab glass through four game points (seen from both sides)."""
    return shapes.quad(corners, material, parent)


def frame(parent, x, y_sill, y_roof, z_front, z_rear, z_door, paint="Black", post=POST):
    """The posts of the glass house and the rails along the sill."""
    for side in (-1.0, 1.0):
        for z in (z_front, z_door, z_rear):
            shapes.beam((side * x, y_sill, z), (side * x, y_roof, z), post, paint, parent)
        shapes.beam((side * x, y_sill, z_front), (side * x, y_sill, z_rear), post * 0.8, paint, parent)
    shapes.beam((-x, y_sill, z_front), (x, y_sill, z_front), post * 0.8, paint, parent)
    shapes.beam((-x, y_sill, z_rear), (x, y_sill, z_rear), post * 0.8, paint, parent)


def glass(parent, x, y_sill, y_roof, z_front, z_rear, z_door, with_door=False, material="Glass"):
    """Windscreen, rear window and side windows; the left front window is the door's own,
    unless with_door (a cab without a door node)."""
    pane = lambda corners: glass_pane(corners, parent, material)  # noqa: E731
    pane([(-x, y_sill, z_front), (x, y_sill, z_front), (x, y_roof, z_front), (-x, y_roof, z_front)])
    pane([(-x, y_sill, z_rear), (x, y_sill, z_rear), (x, y_roof, z_rear), (-x, y_roof, z_rear)])
    pane([(x, y_sill, z_front), (x, y_sill, z_door), (x, y_roof, z_door), (x, y_roof, z_front)])
    pane([(x, y_sill, z_door), (x, y_sill, z_rear), (x, y_roof, z_rear), (x, y_roof, z_door)])
    pane([(-x, y_sill, z_door), (-x, y_sill, z_rear), (-x, y_roof, z_rear), (-x, y_roof, z_door)])
    if with_door:
        pane([(-x, y_sill, z_front), (-x, y_sill, z_door), (-x, y_roof, z_door), (-x, y_roof, z_front)])


def door(name, parent, x, y_bottom, y_roof, z_front, z_door, paint="Black"):
    """The left door, hinged at its front edge: a node whose pivot is the hinge line."""
    n = scene.node(name, (-x, y_bottom, z_front), parent)
    length = z_door - z_front      # negative: the door runs back from the hinge
    height = y_roof - y_bottom
    shapes.beam((0.0, 0.0, 0.0), (0.0, 0.0, length), POST * 0.6, paint, n)
    shapes.beam((0.0, height, 0.0), (0.0, height, length), POST * 0.6, paint, n)
    shapes.beam((0.0, 0.0, length), (0.0, height, length), POST * 0.6, paint, n)
    glass_pane([(0.0, 0.0, 0.0), (0.0, 0.0, length), (0.0, height, length), (0.0, height, 0.0)], n)
    # A handle on the outside, near the rear edge.
    shapes.box((0.03, 0.03, 0.12), (-0.03, height * 0.42, length + 0.12), "Chrome", n, bevel=0.008, segments=1)
    return n


def roof(parent, x, y, z_front, z_rear, thickness=0.12, overhang=0.08, paint="Paint"):
    """A roof slab over the glass house, rounded at its edges, with a lip at the front."""
    width = 2 * (x + overhang)
    length = (z_front - z_rear) + 2 * overhang
    centre = (0.0, y + thickness / 2.0, (z_front + z_rear) / 2.0)
    shapes.box((width, thickness, length), centre, paint, parent, bevel=0.04, segments=2)
    shapes.box((width * 0.8, thickness * 0.5, length * 0.75), (0.0, y + thickness * 1.15, centre[2] - 0.05), paint, parent,
               bevel=0.04, segments=2)


def mirror(anchor_name, parent, side, mount, head):
    """A rear-view mirror on an arm: the arm from `mount` to `head`, a mirror glass facing
    back, and an anchor node at the glass for the mirror's camera."""
    shapes.beam(mount, (head[0], mount[1], head[2]), 0.025, "Black", parent)
    shapes.beam((head[0], mount[1], head[2]), head, 0.025, "Black", parent)
    shapes.box((0.16, 0.26, 0.05), head, "Black", parent, bevel=0.015, segments=1)
    hx, hy, hz = head
    glass_z = hz - 0.027
    shapes.quad([(hx - side * 0.07, hy - 0.115, glass_z), (hx + side * 0.07, hy - 0.115, glass_z),
                 (hx + side * 0.07, hy + 0.115, glass_z), (hx - side * 0.07, hy + 0.115, glass_z)], "Mirror", parent)
    return scene.node(anchor_name, (hx, hy, glass_z - 0.01), parent, yaw=180.0)
