"""Reads the nodes of a glTF binary file in the game's terms, with plain Python (no Blender).

The prefab generator uses it to take the wheels, anchors and sizes of a machine from its
model, so the physics and the picture cannot drift apart. Positions are the game's
(x right, y up, z forward: glTF's x mirrored), relative to the model's origin.
"""
import json
import struct


def _load(path):
    with open(path, "rb") as f:
        data = f.read()
    magic, version, _length = struct.unpack_from("<III", data, 0)
    if magic != 0x46546C67 or version != 2:
        raise ValueError("%s: not a glTF 2 binary file" % path)
    json_length, _kind = struct.unpack_from("<II", data, 12)
    return json.loads(data[20:20 + json_length].decode("utf-8"))


def _rotate(q, v):
    x, y, z, w = q
    vx, vy, vz = v
    # v + 2 w (q x v) + 2 q x (q x v)
    cx, cy, cz = y * vz - z * vy, z * vx - x * vz, x * vy - y * vx
    ccx, ccy, ccz = y * cz - z * cy, z * cx - x * cz, x * cy - y * cx
    return (vx + 2 * (w * cx + ccx), vy + 2 * (w * cy + ccy), vz + 2 * (w * cz + ccz))


def _compose(parent, local):
    """World pose of a child: parent (t, r, s) then local (t, r, s); scales per axis, no shear."""
    pt, pr, ps = parent
    lt, lr, ls = local
    scaled = (lt[0] * ps[0], lt[1] * ps[1], lt[2] * ps[2])
    t = tuple(a + b for a, b in zip(pt, _rotate(pr, scaled)))
    x1, y1, z1, w1 = pr
    x2, y2, z2, w2 = lr
    r = (w1 * x2 + x1 * w2 + y1 * z2 - z1 * y2, w1 * y2 - x1 * z2 + y1 * w2 + z1 * x2,
         w1 * z2 + x1 * y2 - y1 * x2 + z1 * w2, w1 * w2 - x1 * x2 - y1 * y2 - z1 * z2)
    s = tuple(a * b for a, b in zip(ps, ls))
    return t, r, s


def nodes(path):
    """{node path ("Chassis/LowBeamL"): dict(position, bounds)}: position of the node and
    the bounds (min, max) of its own mesh, both in the game's axes in model space."""
    gltf = _load(path)
    out = {}
    identity = ((0.0, 0.0, 0.0), (0.0, 0.0, 0.0, 1.0), (1.0, 1.0, 1.0))

    def visit(index, parent_pose, prefix):
        n = gltf["nodes"][index]
        local = (tuple(n.get("translation", (0.0, 0.0, 0.0))), tuple(n.get("rotation", (0.0, 0.0, 0.0, 1.0))),
                 tuple(n.get("scale", (1.0, 1.0, 1.0))))
        pose = _compose(parent_pose, local)
        name = prefix + n.get("name", "node%d" % index)
        entry = dict(position=(-pose[0][0], pose[0][1], pose[0][2]), bounds=None)
        if "mesh" in n:
            entry["bounds"] = _mesh_bounds(gltf, gltf["meshes"][n["mesh"]], pose)
        out[name] = entry
        for child in n.get("children", []):
            visit(child, pose, name + "/")

    scene = gltf["scenes"][gltf.get("scene", 0)]
    for root in scene["nodes"]:
        visit(root, identity, "")
    return out


def _mesh_bounds(gltf, mesh, pose):
    lo, hi = [float("inf")] * 3, [float("-inf")] * 3
    t, r, s = pose
    for primitive in mesh["primitives"]:
        accessor = gltf["accessors"][primitive["attributes"]["POSITION"]]
        a, b = accessor["min"], accessor["max"]
        for corner in ((x, y, z) for x in (a[0], b[0]) for y in (a[1], b[1]) for z in (a[2], b[2])):
            p = _rotate(r, (corner[0] * s[0], corner[1] * s[1], corner[2] * s[2]))
            world = (-(p[0] + t[0]), p[1] + t[1], p[2] + t[2])
            for i in range(3):
                lo[i] = min(lo[i], world[i])
                hi[i] = max(hi[i], world[i])
    return tuple(lo), tuple(hi)


def subtree_bounds(info, prefix):
    """Bounds of every mesh at or under a node path."""
    lo, hi = [float("inf")] * 3, [float("-inf")] * 3
    for name, entry in info.items():
        if entry["bounds"] and (name == prefix or name.startswith(prefix + "/")):
            for i in range(3):
                lo[i] = min(lo[i], entry["bounds"][0][i])
                hi[i] = max(hi[i], entry["bounds"][1][i])
    return tuple(lo), tuple(hi)
