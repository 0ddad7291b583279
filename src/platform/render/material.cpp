/*
 * Describes a material's content fields and answers lookups of its textures, colours and ground
 * layers. Texture files are loaded on the first texture access, not when the content is read, and
 * share one map by slot with textures set from code.
 */
#include "platform/render/material.h"

#include "platform/render/texture2d.h"

namespace furrow {

void TextureSlotFile::Describe(FieldTable<TextureSlotFile>& t) {
    t.Field("slot", &TextureSlotFile::slot).Field("path", &TextureSlotFile::path);
}

void Material::Describe(FieldTable<Material>& t) {
    t.Field("name", &Material::name)
        .Field("shader", &Material::shader)
        .Field("color", &Material::color)
        .Field("emission", &Material::emission)
        .Field("transparent", &Material::transparent)
        .Field("alphaCutoff", &Material::alphaCutoff)
        .Field("static", &Material::staticHint)
        .Field("doubleSided", &Material::doubleSided)
        .Field("glossiness", &Material::glossiness)
        .Field("metallic", &Material::metallic)
        .Field("textures", &Material::textures)
        .Field("groundLayers", &Material::groundLayers);
}

void Material::LoadFiles() const {
    if (filesLoaded_) return;
    // Set before the loop, so the files are gone through once per material; entries added to the
    // list later are not loaded.
    filesLoaded_ = true;
    for (const auto& file : textures) {
        // When two entries name the same slot, the first one is kept.
        if (!textureObjects_.count(file.slot)) {
            auto texture = Texture2D::LoadFromContent(file.path);
            texture->mipmaps = true;
            textureObjects_[file.slot] = std::move(texture);
        }
    }
}

void Material::SetTexture(const std::string& slot, std::shared_ptr<Texture2D> texture) {
    LoadFiles();
    // A null texture leaves the slot in the map but empty, so HasTexture reports false and the
    // file does not come back.
    textureObjects_[slot] = std::move(texture);
}

std::shared_ptr<Texture2D> Material::GetTexture(const std::string& slot) const {
    LoadFiles();
    auto it = textureObjects_.find(slot);
    return it == textureObjects_.end() ? nullptr : it->second;
}

bool Material::HasTexture(const std::string& slot) const { return GetTexture(slot) != nullptr; }

void Material::SetColor(const std::string& name, const glm::vec4& value) {
    // Emission drops the alpha. Any other name, not just "_Color", sets the base colour.
    if (name == "_EmissionColor") emission = glm::vec3(value);
    else color = value;
}

glm::vec4 Material::GetColor(const std::string& name) const {
    // Emission stores no alpha, so 1 is filled in.
    if (name == "_EmissionColor") return glm::vec4(emission, 1.0f);
    return color;
}

glm::vec3 Material::GroundLayerColor(int layer) const {
    // Grass-and-soil, fresh furrows, sown earth, straw stubble.
    static const glm::vec3 defaults[4] = {{0.36f, 0.52f, 0.22f}, {0.40f, 0.27f, 0.16f}, {0.30f, 0.22f, 0.14f}, {0.78f, 0.68f, 0.38f}};
    if (layer < 0 || layer > 3) return glm::vec3(1.0f);
    // Content may give fewer than four colours: with two, layer 1 comes from groundLayers and
    // layer 2 from the defaults.
    return static_cast<size_t>(layer) < groundLayers.size() ? groundLayers[static_cast<size_t>(layer)] : defaults[layer];
}

}  // namespace furrow
