"""The cab seen from the driver's seat: seat, steering wheel, dashboard with needles, levers.

The steering wheel and the dashboard are nodes tilted towards the driver: in their frame,
+z runs away from the driver (the steering column, into the dashboard), x to the right and
y up across the wheel or the dial face. The game turns the steering wheel and each needle
about that +z axis; a needle is built pointing at its dial's zero.
"""
import math

from . import scene, shapes


def seat(parent, at, width=0.5):
    """A suspension seat: a black base, a cushion and a backrest leaning back."""
    x, y, z = at
    shapes.box((0.22, 0.3, 0.22), (x, y - 0.25, z), "Black", parent, bevel=0.02, segments=1)
    shapes.box((width, 0.11, 0.48), (x, y, z), "Seat", parent, bevel=0.04, segments=2)
    shapes.box((width * 0.95, 0.55, 0.11), (x, y + 0.32, z - 0.27), "Seat", parent, bevel=0.04, segments=2, pitch=-12.0)
    for side in (-1.0, 1.0):
        shapes.box((0.06, 0.05, 0.3), (x + side * (width / 2.0 + 0.04), y + 0.2, z - 0.02), "Black", parent, bevel=0.015, segments=1)


def steering_wheel(name, parent, centre, radius=0.19, pitch=55.0, column=0.55, column_parent=None):
    """The steering wheel node at the wheel's centre, tilted by `pitch` (the column's slope
    from the horizontal, measured downwards); the column runs to the floor in column_parent."""
    n = scene.node(name, centre, parent, pitch=pitch)
    tube = 0.017
    shapes.lathe([(tube * math.cos(a), radius + tube * math.sin(a)) for a in
                  (2.0 * math.pi * i / 8 for i in range(8))], (0.0, 0.0, 0.0), "Black", n, axis="z", segments=28)
    for angle in (90.0, 210.0, 330.0):
        a = math.radians(angle)
        shapes.beam((0.0, 0.0, 0.012), (radius * math.cos(a), radius * math.sin(a), 0.0), 0.022, "Black", n, depth=0.012,
                    up=(0.0, 0.0, 1.0))
    shapes.cylinder(0.045, 0.05, (0.0, 0.0, 0.02), "Black", n, axis="z", segments=12)
    # The column: along the node's +z, turned with the node's tilt but not with the steering.
    p = math.radians(pitch)
    cx, cy, cz = centre
    shapes.cylinder(0.028, column, (cx, cy - math.sin(p) * column / 2.0, cz + math.cos(p) * column / 2.0), "Black",
                    column_parent or parent, axis="z", segments=10, pitch=pitch)
    return n


def dashboard(name, parent, centre, pitch, width, height, dials):
    """An instrument pod facing the driver. dials: list of dict(needle=node name, at=(x, y)
    on the face, radius, zero=degrees clockwise from up where the needle rests, sweep=degrees
    clockwise to full scale, marks=count). Returns the pod node."""
    pod = scene.node(name, centre, parent, pitch=pitch)
    shapes.box((width, height, 0.12), (0.0, 0.0, 0.06), "Dash", pod, bevel=0.03, segments=2)
    # A hood over the dials against the glare of the sun.
    shapes.box((width * 1.02, 0.025, 0.09), (0.0, height / 2.0 + 0.005, -0.035), "Dash", pod, bevel=0.01, segments=1,
               pitch=-15.0)
    for d in dials:
        _dial(pod, **d)
    return pod


def _dial(pod, needle, at, radius, zero=-135.0, sweep=270.0, marks=9):
    x, y = at
    shapes.cylinder(radius, 0.008, (x, y, -0.004), "DialFace", pod, axis="z", segments=20)
    for k in range(marks):
        theta = math.radians(zero + sweep * k / (marks - 1))
        long_mark = k in (0, marks - 1)
        r = radius * (0.78 if long_mark else 0.82)
        size = (0.006, radius * (0.2 if long_mark else 0.12), 0.004)
        shapes.box(size, (x + r * math.sin(theta), y + r * math.cos(theta), -0.010), "DialMark", pod,
                   roll=-math.degrees(theta))
    n = scene.node(needle, (x, y, -0.014), pod)
    theta = math.radians(zero)
    tip, half = radius * 0.85, 0.006
    ux, uy = math.sin(theta), math.cos(theta)      # along the needle
    sx, sy = uy, -ux                               # across it
    corners = []
    for z in (-0.0015, 0.0015):
        corners += [(sx * half, sy * half, z), (ux * tip + sx * half * 0.2, uy * tip + sy * half * 0.2, z),
                    (ux * tip - sx * half * 0.2, uy * tip - sy * half * 0.2, z), (-sx * half, -sy * half, z)]
    shapes.hexahedron(corners, "Needle", n)
    shapes.cylinder(0.009, 0.006, (0.0, 0.0, -0.002), "Dash", n, axis="z", segments=10)
    return n


def lever(parent, base, tip, knob="Black"):
    shapes.beam(base, tip, 0.016, "Steel", parent)
    shapes.sphere(0.025, tip, knob, parent, segments=8, rings=4)


def pedal(parent, at, pitch=-35.0):
    shapes.box((0.09, 0.16, 0.02), at, "Steel", parent, bevel=0.005, segments=1, pitch=pitch)


# The dials of every machine's instrument pod (the prefab generator reads them by name).
def standard_dials(width):
    """Speed on the left, rpm on the right, the small fuel gauge between them."""
    return [
        dict(needle="SpeedNeedle", at=(-width * 0.25, 0.0), radius=0.056),
        dict(needle="RpmNeedle", at=(width * 0.25, 0.0), radius=0.056),
        dict(needle="FuelNeedle", at=(0.0, -0.025), radius=0.03, zero=-60.0, sweep=120.0, marks=5),
    ]


def driver_station(parent, eye, floor_y, wheel_pitch=55.0, wheel_radius=0.19, reach=0.5, seat_drop=0.75,
                   dash_width=0.4, panel=None):
    """Seat, steering wheel with its column, instrument pod and pedals, placed from the
    driver's eye point. wheel_pitch: the column's slope (a tractor's steep, a car's flat);
    reach: how far ahead of the eye the wheel is; panel: (width, depth, centre x) of a
    dashboard board across the cab under the windscreen (cars and trucks), or None."""
    ex, ey, ez = eye
    seat(parent, (ex, ey - seat_drop, ez - 0.05))
    wheel_y = ey - 0.38 if wheel_pitch >= 45.0 else ey - 0.42
    wheel_z = ez + reach
    p = math.radians(wheel_pitch)
    column = (wheel_y - floor_y) / math.sin(p) * 0.85 if wheel_pitch >= 45.0 else 0.45
    steering_wheel("SteeringWheel", parent, (ex, wheel_y, wheel_z), radius=wheel_radius, pitch=wheel_pitch, column=column)
    # The pod sits over the column, beyond the wheel's rim as the driver looks.
    pod_y = wheel_y + 0.12
    pod_z = wheel_z + (0.27 if wheel_pitch >= 45.0 else 0.2)
    dashboard("Dashboard", parent, (ex, pod_y, pod_z), 22.0, dash_width, 0.15, standard_dials(dash_width))
    if panel:
        width, depth, cx = panel
        shapes.box((width, 0.12, depth), (cx, pod_y - 0.1, pod_z + depth / 2.0 - 0.02), "Dash", parent, bevel=0.03,
                   segments=1)
    for dx in (-0.18, 0.14, 0.22):
        pedal(parent, (ex + dx, floor_y + 0.12, ez + reach + 0.3))
