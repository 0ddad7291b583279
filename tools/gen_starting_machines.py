#!/usr/bin/env python3
"""Writes the towed machines of the starting fleet as simple box-and-cylinder models.

The drivable tractor0 and combina0 come from tools/gen_vehicles.py; the first stand-ins for
them stay here (tractor0(), combina0()) but are not written unless asked with --stand-ins.

Each model carries its Vehicle or Trailer record with its catalogue id, a body and a box
collider whose bottom is the ground line, so a machine placed on a spawn point rests there.
Run from the repository root: python3 tools/gen_starting_machines.py
"""
import json
import os
import sys

OUT = os.path.join(os.path.dirname(__file__), "..", "content", "Vehicles")
LAYER = 8  # exterior models of vehicles


def part(name, shape, size, pos, colour, euler=None, segments=None):
    mesh = {"shape": shape, "size": size}
    if segments:
        mesh["segments"] = segments
    obj = {
        "name": name,
        "layer": LAYER,
        "transform": {"position": pos},
        "components": [{"type": "MeshRenderer", "mesh": mesh, "material": {"color": colour}}],
    }
    if euler:
        obj["transform"]["euler"] = euler
    return obj


def wheel(name, x, y, z, diameter, width, colour=(0.08, 0.08, 0.08)):
    # Cylinders stand along y; roll them onto their side so the axle runs along x.
    return part(name, "cylinder", [diameter, width, diameter], [x, y, z], list(colour), euler=[0, 0, 90], segments=20)


def machine(name, record, mass, collider_size, collider_centre, parts):
    return {
        "name": name,
        "layer": LAYER,
        "components": [
            record,
            {"type": "Rigidbody", "mass": mass, "angularDrag": 0.5},
            {"type": "BoxCollider", "size": collider_size, "center": collider_centre},
        ],
        "children": parts,
    }


def tractor0():
    red, dark, glass = [0.72, 0.08, 0.06], [0.15, 0.15, 0.15], [0.55, 0.7, 0.8]
    return machine(
        "tractor0",
        {"type": "Vehicle", "veh_id": 0, "isTractor": True, "current_fuel_left": 100},
        3500, [2.2, 2.6, 4.2], [0, 1.3, 0],
        [
            part("Chassis", "box", [1.2, 0.5, 3.6], [0, 0.75, 0.1], dark),
            part("Hood", "box", [1.1, 0.9, 1.8], [0, 1.3, 1.0], red),
            part("Cab", "box", [1.6, 1.4, 1.5], [0, 2.0, -0.9], glass),
            part("CabRoof", "box", [1.8, 0.12, 1.7], [0, 2.75, -0.9], red),
            part("Exhaust", "cylinder", [0.12, 1.0, 0.12], [0.4, 2.2, 1.5], dark, segments=8),
            wheel("WheelFL", -0.95, 0.5, 1.4, 1.0, 0.35),
            wheel("WheelFR", 0.95, 0.5, 1.4, 1.0, 0.35),
            wheel("WheelRL", -0.95, 0.8, -1.1, 1.6, 0.55),
            wheel("WheelRR", 0.95, 0.8, -1.1, 1.6, 0.55),
        ],
    )


def combina0():
    green, yellow, dark, glass = [0.2, 0.5, 0.15], [0.9, 0.75, 0.1], [0.15, 0.15, 0.15], [0.55, 0.7, 0.8]
    return machine(
        "combina0",
        {"type": "Vehicle", "veh_id": 5, "isTractor": False, "current_fuel_left": 200},
        9000, [3.2, 3.8, 7.5], [0, 1.9, 0],
        [
            part("Body", "box", [2.8, 2.4, 6.0], [0, 2.0, -0.5], green),
            part("GrainTank", "box", [2.4, 1.0, 2.6], [0, 3.6, -0.8], yellow),
            part("Cab", "box", [1.8, 1.5, 1.6], [0, 3.5, 2.0], glass),
            part("CabRoof", "box", [2.0, 0.12, 1.8], [0, 4.3, 2.0], green),
            part("Feeder", "box", [1.4, 0.8, 1.4], [0, 1.2, 3.2], dark),
            part("UnloadPipe", "cylinder", [0.35, 4.0, 0.35], [-2.6, 3.8, -0.6], yellow, euler=[0, 0, 80], segments=10),
            wheel("WheelFL", -1.45, 0.85, 1.8, 1.7, 0.7),
            wheel("WheelFR", 1.45, 0.85, 1.8, 1.7, 0.7),
            wheel("WheelRL", -1.3, 0.55, -2.6, 1.1, 0.45),
            wheel("WheelRR", 1.3, 0.55, -2.6, 1.1, 0.45),
        ],
    )


def remorca0():
    blue, dark = [0.15, 0.3, 0.65], [0.15, 0.15, 0.15]
    return machine(
        "remorca0",
        {"type": "Trailer", "trailer_id": 13},
        2500, [2.4, 2.0, 6.4], [0, 1.0, -0.4],
        [
            part("Bed", "box", [2.3, 0.2, 4.6], [0, 1.1, -0.8], dark),
            part("SideL", "box", [0.1, 0.9, 4.6], [-1.1, 1.65, -0.8], blue),
            part("SideR", "box", [0.1, 0.9, 4.6], [1.1, 1.65, -0.8], blue),
            part("Front", "box", [2.3, 0.9, 0.1], [0, 1.65, 1.45], blue),
            part("Back", "box", [2.3, 0.9, 0.1], [0, 1.65, -3.05], blue),
            part("Drawbar", "box", [0.15, 0.15, 1.8], [0, 0.7, 2.3], dark),
            wheel("WheelL", -1.05, 0.5, -0.8, 1.0, 0.35),
            wheel("WheelR", 1.05, 0.5, -0.8, 1.0, 0.35),
        ],
    )


def header(name, trailer_id, reel):
    yellow, dark, red = [0.9, 0.75, 0.1], [0.15, 0.15, 0.15], [0.7, 0.1, 0.05]
    parts = [
        part("Frame", "box", [5.0, 0.9, 1.4], [0, 0.6, 0], yellow),
        part("Back", "box", [5.0, 0.9, 0.15], [0, 1.2, -0.65], yellow),
    ]
    if reel:
        parts.append(part("Reel", "cylinder", [0.9, 4.8, 0.9], [0, 1.5, 0.3], red, euler=[0, 0, 90], segments=12))
    else:
        for i in range(6):
            parts.append(part("Snout%d" % i, "box", [0.35, 0.4, 1.0], [-2.1 + i * 0.84, 0.45, 0.9], red))
    return machine(name, {"type": "Trailer", "trailer_id": trailer_id}, 1200, [5.0, 1.6, 1.8], [0, 0.8, 0.1], parts)


def plug0():
    red, dark, steel = [0.7, 0.1, 0.05], [0.15, 0.15, 0.15], [0.6, 0.6, 0.62]
    parts = [
        part("Beam", "box", [0.25, 0.25, 3.0], [0, 0.9, -0.6], red, euler=[0, 20, 0]),
        part("Hitch", "box", [0.9, 0.6, 0.3], [0, 0.8, 1.0], dark),
    ]
    for i in range(4):
        parts.append(part("Share%d" % i, "box", [0.12, 0.6, 0.7], [-0.3 + i * 0.4, 0.35, 0.4 - i * 0.7], steel,
                          euler=[0, 35, 0]))
    return machine("plug0", {"type": "Trailer", "trailer_id": 7}, 900, [1.8, 1.2, 3.2], [0, 0.6, -0.6], parts)


def semanatoare0():
    green, dark, steel = [0.2, 0.5, 0.15], [0.15, 0.15, 0.15], [0.6, 0.6, 0.62]
    parts = [
        part("Hopper", "box", [3.0, 1.0, 1.0], [0, 1.3, -0.2], green),
        part("Frame", "box", [3.2, 0.2, 1.4], [0, 0.6, -0.2], dark),
        part("Hitch", "box", [0.9, 0.5, 0.3], [0, 0.8, 0.7], dark),
        wheel("WheelL", -1.6, 0.35, -0.5, 0.7, 0.2),
        wheel("WheelR", 1.6, 0.35, -0.5, 0.7, 0.2),
    ]
    for i in range(8):
        parts.append(part("Coulter%d" % i, "box", [0.06, 0.5, 0.35], [-1.4 + i * 0.4, 0.25, -0.7], steel))
    return machine("semanatoare0", {"type": "Trailer", "trailer_id": 10}, 1100, [3.4, 1.8, 1.8], [0, 0.9, -0.2], parts)


def main():
    os.makedirs(OUT, exist_ok=True)
    models = [remorca0(), header("corn_small", 18, reel=False), header("wheat_small", 20, reel=True), plug0(),
              semanatoare0()]
    if "--stand-ins" in sys.argv:
        models += [tractor0(), combina0()]
    for model in models:
        with open(os.path.join(OUT, model["name"] + ".json"), "w") as f:
            json.dump(model, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
