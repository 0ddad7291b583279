"""What every self-propelled machine's script does first and last: its paints and its
always-drawn and outside-only nodes; then the driver's eyes, the triangle budgets and the
export."""
import os

from . import materials, scene

EXTERIOR_BUDGET = 20000
INTERIOR_BUDGET = 6000


def begin(t):
    """A new scene in the machine's paints; returns its Chassis and Exterior nodes."""
    scene.new_scene()
    materials.set_colour("Paint", t["paint"])
    materials.set_colour("WheelPaint", t["wheel_paint"])
    materials.set_colour("PaintTrim", t["trim"])
    return scene.node("Chassis"), scene.node("Exterior")


def end(name, t, lift, out_dir):
    """The eyes where the person-sized cockpit was lifted to, then merge, check and write."""
    ex, ey, ez = t["eye"]
    scene.node("Eye", (ex + lift[0], ey + lift[1], ez + lift[2]), pitch=t["eye_pitch"])
    scene.finish()
    print(name)
    scene.report({
        "exterior": (EXTERIOR_BUDGET, ["Chassis", "Exterior", "WheelFL", "WheelFR", "WheelRL", "WheelRR"]),
        "cockpit": (INTERIOR_BUDGET, ["Interior"]),
    })
    scene.export(os.path.join(out_dir, name + ".glb"))
