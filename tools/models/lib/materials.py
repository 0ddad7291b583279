"""Blender materials from the palette, made once per name and scene.

The glTF exporter reads a Principled BSDF: base colour, metallic, roughness, alpha and
emission become the glTF material the game loads. Glass is alpha-blended and two-sided;
everything else is opaque and one-sided (the back faces are culled).
"""
import bpy

from . import palette


def to_linear(c):
    """A display colour channel (sRGB) as linear light, which Blender and glTF store."""
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


_overrides = {}


def set_colour(name, colour):
    """Gives one palette material another colour for this model (body paint, wheel paint)."""
    _overrides[name] = tuple(colour)


def reset():
    _overrides.clear()


def linear_colour(name):
    """The colour of a palette material as linear light, with alpha (a vertex colour)."""
    looks = palette.material(name)
    colour = _overrides.get(name, looks["colour"])
    return tuple(to_linear(c) for c in colour) + (looks["alpha"],)


def get(name):
    """The Blender material of that palette name (made on first use)."""
    existing = bpy.data.materials.get(name)
    if existing:
        return existing
    looks = palette.material(name)
    if name in _overrides:
        looks["colour"] = _overrides[name]
    mat = bpy.data.materials.new(name)
    mat.use_nodes = True
    if looks["unlit"]:
        _unlit(mat, looks)
        return mat
    bsdf = mat.node_tree.nodes["Principled BSDF"]
    r, g, b = (to_linear(c) for c in looks["colour"])
    bsdf.inputs["Base Color"].default_value = (r, g, b, 1.0)
    bsdf.inputs["Metallic"].default_value = looks["metallic"]
    bsdf.inputs["Roughness"].default_value = looks["roughness"]
    if looks["emission"]:
        er, eg, eb = (to_linear(c) for c in looks["emission"])
        bsdf.inputs["Emission"].default_value = (er, eg, eb, 1.0)
        bsdf.inputs["Emission Strength"].default_value = 1.0
    if looks["alpha"] < 1.0:
        bsdf.inputs["Alpha"].default_value = looks["alpha"]
        mat.blend_method = "BLEND"
        mat.use_backface_culling = False
    else:
        mat.use_backface_culling = True
    return mat


def _unlit(mat, looks):
    """An unlit colour, as the exporter recognises it (KHR_materials_unlit): the colour
    mixed with transparency by the alpha."""
    tree = mat.node_tree
    tree.nodes.remove(tree.nodes["Principled BSDF"])
    colour = tree.nodes.new("ShaderNodeRGB")
    r, g, b = (to_linear(c) for c in looks["colour"])
    colour.outputs[0].default_value = (r, g, b, 1.0)
    transparent = tree.nodes.new("ShaderNodeBsdfTransparent")
    mix = tree.nodes.new("ShaderNodeMixShader")
    mix.inputs["Fac"].default_value = looks["alpha"]
    tree.links.new(transparent.outputs[0], mix.inputs[1])
    tree.links.new(colour.outputs[0], mix.inputs[2])
    tree.links.new(mix.outputs[0], tree.nodes["Material Output"].inputs["Surface"])
    if looks["alpha"] < 1.0:
        mat.blend_method = "BLEND"
    mat.use_backface_culling = looks["alpha"] >= 1.0
