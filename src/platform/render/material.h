#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/content/field_table.h"

namespace furrow {

class Texture2D;

enum class ShaderKind { Lit, Unlit, Ground };
template <> struct EnumNames<ShaderKind> {
    static constexpr const char* names[] = {"lit", "unlit", "ground"};
};

// A texture file for one material slot, as written in content.
struct TextureSlotFile {
    std::string slot;  // "_MainTex", "_Control"...
    std::string path;  // PNG under the content folder: "Textures/wheat.png"
    static void Describe(FieldTable<TextureSlotFile>& t);
};

// How a surface looks. Content (the "material" object of a MeshRenderer):
//   { "name": "Glass", "shader": "lit" | "unlit" | "ground", "color": [r,g,b,a],
//     "emission": [r,g,b],
//     "transparent": false, "alphaCutoff": 0, "static": false, "doubleSided": false,
//     "glossiness": 0, "metallic": 0,
//     "textures": [ { "slot": "_MainTex", "path": "Textures/x.png" } ],
//     "groundLayers": [[r,g,b], [r,g,b], [r,g,b], [r,g,b]] }
// The "ground" shader blends four layers by the RGBA of the "_Control" texture, spread
// over the mesh's 0..1 uvs: R untouched soil/grass, G ploughed, B seeded, A the fourth
// (stubble after harvest). Each layer gets a procedural pattern over its colour.
struct Material {
    // What the game calls the surface ("Glass"): every renderer of a named material can be
    // given another look at once, as a shared material would be.
    std::string name;
    ShaderKind shader = ShaderKind::Lit;
    glm::vec4 color{1.0f};       // "_Color"; multiplies vertex colours and "_MainTex"
    glm::vec3 emission{0.0f};    // added after lighting: lit windows, lamp glass
    bool transparent = false;    // alpha-blended, drawn after the opaque meshes
    float alphaCutoff = 0.0f;    // > 0: fragments below it are discarded
    bool staticHint = false;     // never moves: the renderer may keep it in static buffers
    bool doubleSided = false;    // no back-face culling (plants, signs, thin panels)
    float glossiness = 0.0f;     // 0 matt to 1 mirror: paint, glass and metal catch the sky and the sun
    float metallic = 0.0f;       // 0 paint and plastic to 1 bare metal: a metal's reflection takes its own colour
    std::vector<TextureSlotFile> textures;
    std::vector<glm::vec3> groundLayers;  // up to 4 colours for the ground shader

    static void Describe(FieldTable<Material>& t);

    // Textures set from code (the field's paint mask) or loaded from the files above.
    void SetTexture(const std::string& slot, std::shared_ptr<Texture2D> texture);
    std::shared_ptr<Texture2D> GetTexture(const std::string& slot) const;
    bool HasTexture(const std::string& slot) const;
    // Named colours: "_Color" and "_EmissionColor".
    void SetColor(const std::string& name, const glm::vec4& value);
    glm::vec4 GetColor(const std::string& name) const;
    glm::vec3 GroundLayerColor(int layer) const;

private:
    mutable std::map<std::string, std::shared_ptr<Texture2D>> textureObjects_;
    mutable bool filesLoaded_ = false;
    void LoadFiles() const;
};

}  // namespace furrow
