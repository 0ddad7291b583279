#pragma once
#include <string>

#include "platform/render/material.h"

namespace furrow {

class GameObject;

// Looks the game gives surfaces by their material's name, as if all the renderers of one name
// shared a single material: the vehicles' outside glass by the graphics tier, and plain
// diffuse surfaces for the materials drawn bumpy elsewhere. Every renderer in the world, or
// under one object, whose material carries the name changes; the name stays.
class MaterialLooks {
public:
    // Every renderer of that material takes the look (all its properties).
    static void Restyle(const std::string& name, const Material& look);
    static void Restyle(GameObject& root, const std::string& name, const Material& look);
    // Every renderer of that material drawn plain diffuse: lit, without shine or metal, opaque
    // unless `transparent`.
    static void MakePlainDiffuse(const std::string& name, bool transparent);
};

}  // namespace furrow
