"""Helpers for building the game's machines in Blender (run in background mode).

Every helper takes game coordinates: metres, x to the machine's right, y up, z forward
(towards its nose), the origin on the ground under the middle between the axles. See
tools/models/README.md for the conventions (node names, groups, budgets).
"""
