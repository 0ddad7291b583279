"""The materials machines are made of, as plain data (no Blender needed to read it).

Colours are display colours, 0..1, as the game's content writes them; the Blender
materials convert them to linear light and the game's loader converts them back. Roughness
0 is a mirror, 1 fully matt (the game turns it into a glossiness of (1 - roughness)^2, and
a roughness above about 0.86 into none at all).
A lamp glass carries its lit glow as emission: the game shows it without the emission
until the lamp is switched on.
"""

# name: colour (r, g, b), alpha, metallic, roughness, emission (r, g, b) or None, unlit
# (drawn in its colour whatever the light: no shading at all)
MATERIALS = {
    # Paint: each machine sets its own body and wheel colours (see machine_paint below).
    "Paint":      dict(colour=(0.75, 0.12, 0.10), roughness=0.42),
    "PaintTrim":  dict(colour=(0.92, 0.92, 0.90), roughness=0.45),
    "WheelPaint": dict(colour=(0.86, 0.84, 0.76), roughness=0.45),
    # Iron, steel and trim.
    "Frame":      dict(colour=(0.16, 0.16, 0.17), metallic=0.3, roughness=0.6),
    "Black":      dict(colour=(0.06, 0.06, 0.065), roughness=0.7),
    "Rubber":     dict(colour=(0.055, 0.055, 0.055), roughness=0.95),
    "Steel":      dict(colour=(0.55, 0.56, 0.58), metallic=1.0, roughness=0.35),
    "Chrome":     dict(colour=(0.82, 0.82, 0.84), metallic=1.0, roughness=0.12),
    "Exhaust":    dict(colour=(0.09, 0.09, 0.09), metallic=0.6, roughness=0.55),
    "Grille":     dict(colour=(0.04, 0.04, 0.045), metallic=0.5, roughness=0.5),
    # Glass: see-through, seen from both sides. From inside the cab it is a plain tint: it
    # fills the whole cockpit view, where lighting and reflecting it would cost dearly.
    "Glass":      dict(colour=(0.30, 0.40, 0.48), alpha=0.30, roughness=0.05),
    "GlassInside": dict(colour=(0.55, 0.65, 0.72), alpha=0.12, unlit=True),
    "Mirror":     dict(colour=(0.72, 0.77, 0.82), metallic=1.0, roughness=0.05),
    # Lamp glasses, glowing in their lit colour when switched on.
    "LampWhite":  dict(colour=(0.80, 0.80, 0.76), roughness=0.1, emission=(1.0, 0.97, 0.85)),
    "LampRed":    dict(colour=(0.42, 0.04, 0.04), roughness=0.1, emission=(1.0, 0.08, 0.05)),
    "LampAmber":  dict(colour=(0.55, 0.30, 0.04), roughness=0.1, emission=(1.0, 0.60, 0.05)),
    # A warning beacon is coloured glass, not a lamp the machine switches.
    "Beacon":     dict(colour=(0.95, 0.52, 0.05), roughness=0.2),
    # The cab inside.
    "Seat":       dict(colour=(0.13, 0.13, 0.14), roughness=0.9),
    "Dash":       dict(colour=(0.10, 0.10, 0.11), roughness=0.6),
    "DialFace":   dict(colour=(0.02, 0.02, 0.025), roughness=0.3),
    "DialMark":   dict(colour=(0.90, 0.90, 0.88), roughness=0.5, emission=(0.45, 0.45, 0.42)),
    "Needle":     dict(colour=(1.00, 0.40, 0.05), roughness=0.4, emission=(0.55, 0.20, 0.02)),
    "Floor":      dict(colour=(0.08, 0.08, 0.08), roughness=0.95),
    # A cabin lamp is tinted by the game when lit, so it has no glow of its own.
    "CabinLamp":  dict(colour=(0.10, 0.10, 0.10), roughness=0.3),
    # Towed machines: the plate shown while parked, the warning stripes of a lamp board,
    # worn steel of the parts that work the soil, and a trailer's loads.
    "Sign":       dict(colour=(0.95, 0.80, 0.15), roughness=0.5),
    "WarnRed":    dict(colour=(0.80, 0.06, 0.05), roughness=0.4),
    "WarnWhite":  dict(colour=(0.92, 0.92, 0.90), roughness=0.4),
    "Worn":       dict(colour=(0.70, 0.70, 0.72), metallic=1.0, roughness=0.3),
    "Grain":      dict(colour=(0.86, 0.70, 0.32), roughness=0.95),
    "Bark":       dict(colour=(0.36, 0.25, 0.15), roughness=0.95),
    "Wood":       dict(colour=(0.62, 0.45, 0.26), roughness=0.85),
    "Hay":        dict(colour=(0.88, 0.78, 0.42), roughness=0.95),
}


def material(name, **overrides):
    """The description of one material, with the defaults filled in."""
    base = dict(colour=(1.0, 1.0, 1.0), alpha=1.0, metallic=0.0, roughness=0.5, emission=None, unlit=False)
    base.update(MATERIALS[name])
    base.update(overrides)
    return base
