"""The game's axes in Blender.

The game is left-handed: x right, y up, z forward. Blender is right-handed with z up, and
its glTF exporter turns Blender's -Y into glTF's +Z (the way an asset faces) and Blender's
+Z into glTF's +Y. The game's loader then mirrors x. So a machine is built in Blender nose
towards -Y with its right side towards -X, and a game point (x, y, z) is the Blender point
(-x, -z, y). Rotations in game terms, in degrees: pitch about x (positive tips the nose down), yaw
about y (positive turns the nose to the right), roll about z (positive turns the right side
up), applied roll first, then pitch, then yaw, as the game composes them.
"""
import math

from mathutils import Quaternion, Vector


def at(x, y, z):
    """A game position as a Blender vector."""
    return Vector((-x, -z, y))


def dims(width, height, length):
    """A game size (along x, y, z) as Blender dimensions (along X, Y, Z)."""
    return Vector((width, length, height))


def rotation(pitch=0.0, yaw=0.0, roll=0.0):
    """Game Euler angles in degrees as a Blender quaternion (R = yaw . pitch . roll)."""
    q_yaw = Quaternion((0.0, 0.0, 1.0), math.radians(-yaw))
    q_pitch = Quaternion((1.0, 0.0, 0.0), math.radians(pitch))
    q_roll = Quaternion((0.0, 1.0, 0.0), math.radians(roll))
    return q_yaw @ q_pitch @ q_roll


def direction(x, y, z):
    """A game direction as a Blender vector (the same mapping as positions)."""
    return Vector((-x, -z, y))
