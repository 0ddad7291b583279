/*
 * Turns the bytes of a binary glTF 2 file into a Model: a tree of nodes whose mesh parts carry
 * their own materials and textures. The outer container is checked first, then tinygltf parses it
 * with file access refused, and a Converter walks from the root nodes down through meshes,
 * accessors, materials and images. glTF space is mirrored along x on the way, so positions,
 * normals, rotations and matrices must all change sign by the same rule. Buffer reads rely on one
 * bounds check made when an accessor is opened. Problems found on the way end the read with a
 * ContentError that carries the file's name.
 */
#include "platform/content/gltf_reader.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/content/content_error.h"
#include "platform/content/model.h"
#include "platform/render/mesh_lod.h"
#include "platform/render/texture2d.h"

namespace furrow {

namespace {

constexpr uint32_t kGlbMagic = 0x46546C67;      // "glTF"
constexpr uint32_t kJsonChunk = 0x4E4F534A;     // "JSON"
constexpr size_t kGlbHeader = 12, kChunkHeader = 8;
// Root nodes have depth 0, so 64 levels below a root are accepted and the next one fails. This
// also ends the recursion when a node is its own descendant.
constexpr int kMaxNodeDepth = 64;
constexpr float kMattBelow = 0.02f;  // glossiness: roughness above about 0.86 reflects nothing

// Copies the bytes instead of casting the pointer, so any offset works whatever its alignment. The
// caller must make sure that four bytes exist at the offset.
uint32_t Word(const std::vector<uint8_t>& bytes, size_t at) {
    uint32_t w = 0;
    std::memcpy(&w, bytes.data() + at, sizeof w);
    return w;
}

// The container is checked before the library parses it, so a cut-short or foreign file
// gets a plain message instead of a read past its end.
void CheckContainer(const std::vector<uint8_t>& bytes, const std::string& file) {
    // The fixed part is 12 + 8 = 20 bytes. The last word read below starts at 16, so this one test
    // covers them all.
    if (bytes.size() < kGlbHeader + kChunkHeader) throw ContentError(file, "", "too short for a glTF binary file");
    if (Word(bytes, 0) != kGlbMagic) throw ContentError(file, "", "not a glTF binary file (.glb)");
    if (Word(bytes, 4) != 2) throw ContentError(file, "", "glTF version " + std::to_string(Word(bytes, 4)) + "; only 2 is read");
    // Held in 64 bits, as the JSON length is, so that adding the header sizes to a length near the
    // 32-bit limit cannot wrap round and pass the test.
    const uint64_t length = Word(bytes, 8);
    // Bytes after the stated length are tolerated; only a file shorter than its header says is
    // refused.
    if (length > bytes.size() || length < kGlbHeader + kChunkHeader) {
        throw ContentError(file, "", "the file is cut short: its header gives " + std::to_string(length) + " bytes, it has " +
                                         std::to_string(bytes.size()));
    }
    const uint64_t jsonLength = Word(bytes, kGlbHeader);
    if (Word(bytes, kGlbHeader + 4) != kJsonChunk) throw ContentError(file, "", "the first chunk is not the JSON chunk");
    // With a stated length of 100, a JSON chunk of 80 bytes just fits (20 + 80) and one of 81 is
    // refused.
    if (kGlbHeader + kChunkHeader + jsonLength > length) throw ContentError(file, "", "the JSON chunk runs past the end of the file");
}

// A model carries its own buffers and images; nothing it names outside itself is read.
bool NoFileExists(const std::string&, void*) { return false; }
std::string SamePath(const std::string& path, void*) { return path; }
// Returning false makes the library treat the read as failed; the text is added to what its error
// string already holds.
bool RefuseRead(std::vector<unsigned char>*, std::string* err, const std::string& path, void*) {
    if (err) *err += "it refers to '" + path + "' outside itself; a model must carry its own data\n";
    return false;
}
bool RefuseWrite(std::string*, const std::string&, const std::vector<unsigned char>&, void*) { return false; }

// glTF colour factors are linear light; the game's colours are display values.
float ToDisplay(double linear) {
    // Negative input becomes 0, since a fractional power of a negative number is not a number.
    // There is no upper limit: 0.5 gives about 0.735, and 4, possible for strong emission, gives
    // about 1.82.
    const double l = std::max(0.0, linear);
    return static_cast<float>(l <= 0.0031308 ? 12.92 * l : 1.055 * std::pow(l, 1.0 / 2.4) - 0.055);
}

// One accessor's elements, bounds-checked once so reading them needs no further checks.
struct AccessorData {
    // Points into the parsed model's buffer without owning it, and stays null when the accessor
    // has no elements.
    const uint8_t* first = nullptr;
    // Bytes from the start of one element to the start of the next; more than the element's own
    // size when attributes are interleaved.
    size_t stride = 0;
    size_t count = 0;
    int componentType = 0;
    int components = 0;
    // When set, integer values stand for fractions: the largest integer reads as 1.
    bool normalized = false;

    // Does no range check: i must be below count and c below components. Multi-byte values are
    // copied out because the pointer need not be aligned for them.
    float Float(size_t i, int c) const {
        const uint8_t* p = first + i * stride + static_cast<size_t>(c) * ComponentSize();
        switch (componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                float f;
                std::memcpy(&f, p, sizeof f);
                return f;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return normalized ? *p / 255.0f : *p;
            case TINYGLTF_COMPONENT_TYPE_BYTE: {
                const float v = static_cast<int8_t>(*p);
                // The signed range has one more step below zero than above, so -128 / 127 would
                // give about -1.008; it is held at -1.
                return normalized ? std::max(v / 127.0f, -1.0f) : v;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                uint16_t v;
                std::memcpy(&v, p, sizeof v);
                return normalized ? v / 65535.0f : v;
            }
            case TINYGLTF_COMPONENT_TYPE_SHORT: {
                int16_t v;
                std::memcpy(&v, p, sizeof v);
                return normalized ? std::max(v / 32767.0f, -1.0f) : v;
            }
            default: return 0.0f;
        }
    }
    // The default case reads four bytes, so the component type must already be known to be one of
    // the three unsigned ones; Indices checks that before calling.
    uint32_t Index(size_t i) const {
        const uint8_t* p = first + i * stride;
        switch (componentType) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return *p;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                uint16_t v;
                std::memcpy(&v, p, sizeof v);
                return v;
            }
            default: {
                uint32_t v;
                std::memcpy(&v, p, sizeof v);
                return v;
            }
        }
    }
    size_t ComponentSize() const { return static_cast<size_t>(tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(componentType))); }
};

// Converts one parsed file; meshes and textures used by several nodes are made once.
class Converter {
public:
    // Keeps only a reference to the parsed model, which must outlive the converter. The file name
    // serves the error messages.
    Converter(const tinygltf::Model& gltf, std::string file) : gltf_(gltf), file_(std::move(file)) {}

    std::vector<Model::Node> Roots() {
        std::vector<Model::Node> roots;
        for (int index : RootIndices()) roots.push_back(NodeAt(index, 0));
        return roots;
    }

private:
    // Never returns, so code after a failed check can rely on the checked condition without an
    // else branch.
    [[noreturn]] void Fail(const std::string& problem) const { throw ContentError(file_, "", problem); }

    // Indices come straight from the file, so lookups in the model's lists go through here. The
    // sign is tested before the cast, because -1 as size_t would be a huge number.
    template <class T> const T& At(const std::vector<T>& list, int index, const char* what) const {
        if (index < 0 || static_cast<size_t>(index) >= list.size()) Fail(std::string("refers to ") + what + " " + std::to_string(index) + ", which it lacks");
        return list[static_cast<size_t>(index)];
    }

    std::vector<int> RootIndices() const {
        if (!gltf_.scenes.empty()) {
            // A negative default means the file names none, and the first scene is taken. Nodes
            // that belong only to other scenes are not read.
            const int scene = gltf_.defaultScene >= 0 ? gltf_.defaultScene : 0;
            return At(gltf_.scenes, scene, "scene").nodes;
        }
        // No scene: every node that is nobody's child.
        std::vector<bool> child(gltf_.nodes.size(), false);
        // Example: of three nodes where node 0 holds node 2, the roots are 0 and 1. A child index
        // out of range is passed over here and reported by NodeAt when it descends into the
        // parent.
        for (const auto& node : gltf_.nodes) {
            for (int c : node.children) {
                if (c >= 0 && static_cast<size_t>(c) < child.size()) child[static_cast<size_t>(c)] = true;
            }
        }
        std::vector<int> roots;
        for (size_t i = 0; i < child.size(); ++i) {
            if (!child[i]) roots.push_back(static_cast<int>(i));
        }
        return roots;
    }

    // Works depth first and returns nodes by value, so a node listed under two parents is
    // converted once for each of them.
    Model::Node NodeAt(int index, int depth) {
        if (depth > kMaxNodeDepth) Fail("nodes nested too deep (a node that contains itself?)");
        const tinygltf::Node& n = At(gltf_.nodes, index, "node");
        Model::Node out;
        // An unnamed node is called after its index, for example "node7", so its name is not
        // empty.
        out.name = n.name.empty() ? "node" + std::to_string(index) : n.name;
        Pose(n, out);
        if (n.mesh >= 0) out.parts = MeshParts(n.mesh);
        for (int child : n.children) out.children.push_back(NodeAt(child, depth + 1));
        return out;
    }

    // A full matrix takes precedence over separate translation, rotation and scale. A part the
    // file leaves out keeps the default of Model::Node.
    void Pose(const tinygltf::Node& n, Model::Node& out) const {
        if (n.matrix.size() == 16) {
            PoseFromMatrix(n.matrix, out);
            return;
        }
        if (n.translation.size() == 3) {
            out.position = glm::vec3(-static_cast<float>(n.translation[0]), static_cast<float>(n.translation[1]),
                                     static_cast<float>(n.translation[2]));
        }
        if (n.rotation.size() == 4) {
            const auto& r = n.rotation;
            // glTF stores x, y, z, w while this constructor takes w first. Mirroring along x keeps
            // w and x and negates y and z: a turn about x stays as it is, a turn about y or z runs
            // the other way.
            out.rotation = glm::normalize(glm::quat(static_cast<float>(r[3]), static_cast<float>(r[0]), -static_cast<float>(r[1]),
                                                    -static_cast<float>(r[2])));
        }
        if (n.scale.size() == 3) {
            // Scale needs no sign change, because mirroring a diagonal matrix on both sides gives
            // the same matrix back.
            out.scale = glm::vec3(static_cast<float>(n.scale[0]), static_cast<float>(n.scale[1]), static_cast<float>(n.scale[2]));
        }
    }

    // The matrix mirrored as the positions are (M' = S M S, S = diag(-1, 1, 1)), then split
    // into translation, rotation and scale.
    static void PoseFromMatrix(const std::vector<double>& values, Model::Node& out) {
        glm::mat4 m(1.0f);
        for (int c = 0; c < 4; ++c) {
            // Both sides are column by column: values 12 to 14 land in m[3], the translation.
            for (int r = 0; r < 4; ++r) m[c][r] = static_cast<float>(values[static_cast<size_t>(c * 4 + r)]);
        }
        const glm::mat4 mirror = glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, 1.0f));
        // Mirroring on both sides negates the first row and the first column, so the corner they
        // share keeps its sign. A translation of x = 2 becomes -2, matching the branch that reads
        // separate values.
        m = mirror * m * mirror;
        out.position = glm::vec3(m[3]);
        glm::mat3 axes(m);
        glm::vec3 scale(glm::length(axes[0]), glm::length(axes[1]), glm::length(axes[2]));
        for (int c = 0; c < 3; ++c) {
            // A column scaled to almost nothing is left undivided, which avoids dividing by zero.
            if (scale[c] > 1e-12f) axes[c] /= scale[c];
        }
        // Lengths are never negative, so a reflection shows only in the determinant, and a
        // quaternion cannot hold one. It is moved into scale.x: diag(1, 1, -1) becomes scale (-1,
        // 1, 1) with axes diag(-1, 1, -1), a half turn about y, and their product is the same
        // matrix.
        if (glm::determinant(axes) < 0.0f) {
            scale.x = -scale.x;
            axes[0] = -axes[0];
        }
        out.rotation = glm::normalize(glm::quat_cast(axes));
        out.scale = scale;
    }

    // The first node to use a mesh converts it; later ones get copies of the part list that share
    // the same Mesh objects.
    std::vector<Model::Part> MeshParts(int index) {
        if (auto it = meshes_.find(index); it != meshes_.end()) return it->second;
        const tinygltf::Mesh& mesh = At(gltf_.meshes, index, "mesh");
        std::vector<Model::Part> parts;
        for (const tinygltf::Primitive& primitive : mesh.primitives) parts.push_back(Part(primitive, mesh.name));
        meshes_[index] = parts;
        return parts;
    }

    // Makes one part from one primitive. Positions come first because their count is the measure
    // for the other attributes and for the indices.
    Model::Part Part(const tinygltf::Primitive& p, const std::string& meshName) {
        const std::string what = "mesh '" + meshName + "'";
        // A mode of -1 means none was given, and glTF's default is triangles.
        if (p.mode != -1 && p.mode != TINYGLTF_MODE_TRIANGLES) Fail(what + " draws mode " + std::to_string(p.mode) + "; only triangles are read");
        auto mesh = std::make_shared<Mesh>();
        const AccessorData positions = Attribute(p, "POSITION", what, {TINYGLTF_TYPE_VEC3}, true);
        for (size_t i = 0; i < positions.count; ++i) {
            // The x flip reverses the turning sense of triangles while the indices keep the file's
            // order, so a counter-clockwise triangle in the file is clockwise here.
            mesh->vertices.emplace_back(-positions.Float(i, 0), positions.Float(i, 1), positions.Float(i, 2));
        }
        const size_t n = positions.count;
        if (p.attributes.count("NORMAL")) {
            const AccessorData normals = Attribute(p, "NORMAL", what, {TINYGLTF_TYPE_VEC3}, false);
            Same(normals, n, "NORMAL", what);
            for (size_t i = 0; i < n; ++i) {
                const glm::vec3 v(-normals.Float(i, 0), normals.Float(i, 1), normals.Float(i, 2));
                const float len = glm::length(v);
                // Scaled back to unit length; a normal too short to have a direction becomes
                // straight up instead of dividing by zero.
                mesh->normals.push_back(len > 1e-12f ? v / len : glm::vec3(0, 1, 0));
            }
        }
        if (p.attributes.count("TEXCOORD_0")) {
            const AccessorData uvs = Attribute(p, "TEXCOORD_0", what, {TINYGLTF_TYPE_VEC2}, false);
            Same(uvs, n, "TEXCOORD_0", what);
            // glTF counts v from the top of the image, the game from the bottom.
            for (size_t i = 0; i < n; ++i) mesh->uvs.emplace_back(uvs.Float(i, 0), 1.0f - uvs.Float(i, 1));
        }
        if (p.attributes.count("COLOR_0")) {
            const AccessorData colours = Attribute(p, "COLOR_0", what, {TINYGLTF_TYPE_VEC3, TINYGLTF_TYPE_VEC4}, false);
            Same(colours, n, "COLOR_0", what);
            for (size_t i = 0; i < n; ++i) {
                // Three-part colours are opaque. Alpha is coverage, not light, so it skips
                // ToDisplay.
                const float alpha = colours.components == 4 ? colours.Float(i, 3) : 1.0f;
                mesh->colors.emplace_back(ToDisplay(colours.Float(i, 0)), ToDisplay(colours.Float(i, 1)), ToDisplay(colours.Float(i, 2)),
                                          alpha);
            }
        }
        Indices(p, n, what, *mesh);
        // Has to follow Indices, because normals can only be worked out once the triangles are
        // known.
        if (mesh->normals.empty()) mesh->RecalculateNormals();
        mesh->RecalculateBounds();
        // Comes last, when vertices, normals, triangles and bounds are all in place.
        MeshLod::Build(*mesh);
        return Model::Part{mesh, MaterialAt(p.material)};
    }

    void Indices(const tinygltf::Primitive& p, size_t vertexCount, const std::string& what, Mesh& mesh) const {
        if (p.indices < 0) {
            // Without an index list the vertices are used in order, each three in a row forming a
            // triangle.
            for (size_t i = 0; i < vertexCount; ++i) mesh.indices.push_back(static_cast<uint32_t>(i));
        } else {
            const AccessorData indices = Access(p.indices, what + " indices", {TINYGLTF_TYPE_SCALAR});
            if (indices.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
                indices.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
                indices.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT) {
                Fail(what + " has indices that are not unsigned integers");
            }
            for (size_t i = 0; i < indices.count; ++i) {
                const uint32_t index = indices.Index(i);
                // Checked here once, so mesh.indices holds only valid vertex numbers for the
                // normals and detail steps that follow.
                if (index >= vertexCount) Fail(what + " has an index past its " + std::to_string(vertexCount) + " vertices");
                mesh.indices.push_back(index);
            }
        }
        if (mesh.indices.size() % 3 != 0) Fail(what + " has a vertex count that is not whole triangles");
    }

    // Attributes are matched to vertices by position in their arrays. The loops in Part run to the
    // vertex count, while Access checked only the accessor's own count, so the two must be equal
    // before reading.
    void Same(const AccessorData& data, size_t count, const char* name, const std::string& what) const {
        if (data.count != count) Fail(what + " has " + std::to_string(data.count) + " " + name + " values for " + std::to_string(count) + " vertices");
    }

    AccessorData Attribute(const tinygltf::Primitive& p, const std::string& name, const std::string& what, std::vector<int> types,
                           bool required) const {
        auto it = p.attributes.find(name);
        if (it == p.attributes.end()) {
            if (required) Fail(what + " has no " + name);
            // A missing optional attribute gives an empty result with count 0; Part looks for the
            // attribute first and so does not reach this for optional ones.
            return {};
        }
        return Access(it->second, what + " " + name, types);
    }

    // Opens an accessor and proves that all its elements lie inside its buffer view and buffer,
    // which is what lets Float and Index read unchecked.
    AccessorData Access(int index, const std::string& what, const std::vector<int>& types) const {
        const tinygltf::Accessor& a = At(gltf_.accessors, index, "accessor");
        // A sparse accessor replaces some values from a second list, so reading only the base data
        // would give a wrong shape.
        if (a.sparse.isSparse) Fail(what + " is a sparse accessor, which is not read");
        if (std::find(types.begin(), types.end(), a.type) == types.end()) Fail(what + " has the wrong element type");
        AccessorData out;
        out.count = a.count;
        out.componentType = a.componentType;
        out.components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
        out.normalized = a.normalized;
        // Returns before the range test, where count - 1 would wrap round for zero. The null
        // pointer is harmless because loops over count do not run.
        if (a.count == 0) return out;
        if (a.bufferView < 0) Fail(what + " has no data");
        const tinygltf::BufferView& view = At(gltf_.bufferViews, a.bufferView, "buffer view");
        const tinygltf::Buffer& buffer = At(gltf_.buffers, view.buffer, "buffer");
        // The view's own stride, or the packed element size when the view gives none.
        const int stride = a.ByteStride(view);
        const size_t componentSize = out.ComponentSize();
        if (stride <= 0 || out.components <= 0 || componentSize == 0) Fail(what + " has an unknown layout");
        const size_t element = componentSize * static_cast<size_t>(out.components);
        const size_t viewEnd = view.byteOffset + view.byteLength;
        const size_t start = view.byteOffset + a.byteOffset;
        // The subtraction is reached only when the offset is within the buffer, so it cannot wrap.
        const bool viewFits = view.byteOffset <= buffer.data.size() && view.byteLength <= buffer.data.size() - view.byteOffset;
        const size_t available = viewFits && start <= viewEnd ? viewEnd - start : 0;
        // The last element needs its own size, not a full stride. With 44 bytes available, 12-byte
        // elements and stride 16, (44 - 12) / 16 = 2, so three elements fit and four do not.
        // Dividing instead of multiplying keeps a huge count from overflowing.
        const bool fits = viewFits && available >= element && (a.count - 1) <= (available - element) / static_cast<size_t>(stride);
        if (!fits) Fail(what + " runs past the end of its buffer");
        out.first = buffer.data.data() + start;
        out.stride = static_cast<size_t>(stride);
        return out;
    }

    // Built afresh for each part; only the textures are shared. Base colour is the one texture
    // taken from the file.
    Material MaterialAt(int index) {
        Material m;
        if (index < 0) {
            m.metallic = 1.0f;  // glTF's default material: white, metallic, rough
            return m;
        }
        const tinygltf::Material& g = At(gltf_.materials, index, "material");
        m.name = g.name;  // the game restyles some surfaces by their material's name
        const tinygltf::PbrMetallicRoughness& pbr = g.pbrMetallicRoughness;
        const auto& base = pbr.baseColorFactor;
        // Only the three light values are converted; alpha is copied as it is.
        if (base.size() == 4) m.color = glm::vec4(ToDisplay(base[0]), ToDisplay(base[1]), ToDisplay(base[2]), static_cast<float>(base[3]));
        m.metallic = static_cast<float>(std::clamp(pbr.metallicFactor, 0.0, 1.0));
        // Smoothness squared, so a rough surface stays matt and only polished ones mirror the
        // sky; the roughest (tyres, cloth) get none at all and skip the reflection's cost.
        const float smooth = 1.0f - static_cast<float>(std::clamp(pbr.roughnessFactor, 0.0, 1.0));
        // Roughness 0.5 gives 0.25 and 0.8 gives 0.04, while 0.9 gives 0.01 and drops to 0.
        m.glossiness = smooth * smooth < kMattBelow ? 0.0f : smooth * smooth;
        if (g.emissiveFactor.size() == 3) {
            const double strength = EmissiveStrength(g);
            // Strength is multiplied in while the values are still linear; after the conversion
            // the same factor would give a different brightness.
            m.emission = glm::vec3(ToDisplay(g.emissiveFactor[0] * strength), ToDisplay(g.emissiveFactor[1] * strength),
                                   ToDisplay(g.emissiveFactor[2] * strength));
        }
        if (g.alphaMode == "BLEND") {
            m.transparent = true;
        } else if (g.alphaMode == "MASK") {
            // The small minimum keeps the cutoff above zero even when the file gives 0.
            m.alphaCutoff = std::max(static_cast<float>(g.alphaCutoff), 1e-4f);
        } else {
            // An opaque glTF material ignores alpha, so whatever the base colour factor held is
            // overwritten.
            m.color.a = 1.0f;
        }
        m.doubleSided = g.doubleSided;
        if (g.extensions.count("KHR_materials_unlit")) m.shader = ShaderKind::Unlit;
        if (pbr.baseColorTexture.index >= 0) {
            // Part reads only TEXCOORD_0, so a texture meant for another set would be laid out by
            // the wrong coordinates.
            if (pbr.baseColorTexture.texCoord != 0) Fail("material '" + g.name + "' takes its texture from a second uv set, which is not read");
            m.SetTexture("_MainTex", TextureAt(pbr.baseColorTexture.index));
        }
        return m;
    }

    // Gives 1, which leaves the emissive factor unchanged, when the extension is absent or its
    // value is not a number.
    static double EmissiveStrength(const tinygltf::Material& g) {
        auto it = g.extensions.find("KHR_materials_emissive_strength");
        if (it == g.extensions.end() || !it->second.Has("emissiveStrength")) return 1.0;
        const tinygltf::Value& v = it->second.Get("emissiveStrength");
        return v.IsNumber() ? v.GetNumberAsDouble() : 1.0;
    }

    // Shared by texture index, not by image, because two textures may use one image with different
    // samplers.
    std::shared_ptr<Texture2D> TextureAt(int index) {
        if (auto it = textures_.find(index); it != textures_.end()) return it->second;
        const tinygltf::Texture& t = At(gltf_.textures, index, "texture");
        const tinygltf::Image& image = At(gltf_.images, t.source, "image");
        const int channels = image.component;
        const int bytesPerChannel = image.bits / 8;
        // The exact size is what makes the unchecked reads in CopyPixels valid: a 2 by 2 image
        // with three 8-bit channels must hold 12 bytes, with 16-bit channels 24.
        if (image.width <= 0 || image.height <= 0 || channels < 1 || channels > 4 || (image.bits != 8 && image.bits != 16) ||
            image.image.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * static_cast<size_t>(channels * bytesPerChannel)) {
            Fail("image '" + image.name + "' could not be read");
        }
        auto texture = std::make_shared<Texture2D>(image.width, image.height);
        CopyPixels(image, *texture);
        // Without a sampler, or with modes other than these two, the texture keeps its default
        // wrap and filter.
        if (t.sampler >= 0) {
            const tinygltf::Sampler& s = At(gltf_.samplers, t.sampler, "sampler");
            if (s.wrapS == TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE) texture->wrap = Texture2D::Wrap::Clamp;
            if (s.magFilter == TINYGLTF_TEXTURE_FILTER_NEAREST) texture->filter = Texture2D::Filter::Point;
        }
        texture->mipmaps = true;
        textures_[index] = texture;
        return texture;
    }

    // Decoded images run from the top row; textures from the bottom row, as RGBA8.
    static void CopyPixels(const tinygltf::Image& image, Texture2D& texture) {
        const int w = image.width, h = image.height, channels = image.component, step = image.bits / 8;
        std::vector<uint8_t>& out = texture.rawDataMutable();
        for (int y = 0; y < h; ++y) {
            // Flips the rows: in an image 4 high, y = 0 takes source row 3 and y = 3 takes row 0.
            const uint8_t* row = image.image.data() + static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w * channels * step);
            for (int x = 0; x < w; ++x) {
                // The high byte of a 16-bit channel (little-endian) is its 8-bit value.
                auto channel = [&](int c) { return row[static_cast<size_t>((x * channels + c) * step + step - 1)]; };
                // Four bytes per texel: in a texture 4 wide, x = 1, y = 2 starts at (2 * 4 + 1) *
                // 4 = 36.
                uint8_t* texel = &out[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
                // One channel is grey and two are grey with alpha, so the first is repeated for
                // red, green and blue. Without an alpha channel the texel is opaque.
                const bool grey = channels < 3;
                texel[0] = channel(0);
                texel[1] = grey ? channel(0) : channel(1);
                texel[2] = grey ? channel(0) : channel(2);
                texel[3] = channels == 2 ? channel(1) : channels == 4 ? channel(3) : 255;
            }
        }
    }

    const tinygltf::Model& gltf_;
    std::string file_;
    std::map<int, std::vector<Model::Part>> meshes_;
    std::map<int, std::shared_ptr<Texture2D>> textures_;
};

}  // namespace

std::unique_ptr<Model> GltfReader::Read(const std::vector<uint8_t>& bytes, const std::string& shownName) {
    CheckContainer(bytes, shownName);
    tinygltf::TinyGLTF loader;
    // Must be set before loading, since the library would otherwise use its own file access.
    loader.SetFsCallbacks(tinygltf::FsCallbacks{&NoFileExists, &SamePath, &RefuseRead, &RefuseWrite, nullptr});
    tinygltf::Model gltf;
    std::string error, warning;
    const bool ok = loader.LoadBinaryFromMemory(&gltf, &error, &warning, bytes.data(), static_cast<unsigned>(bytes.size()));
    // Error text counts as failure even when the loader reports success, so a partly read model is
    // not passed on.
    if (!ok || !error.empty()) {
        while (!error.empty() && error.back() == '\n') error.pop_back();
        // Falls back to the warning text when the loader failed without giving an error.
        throw ContentError(shownName, "", "not a readable glTF model: " + (error.empty() ? warning : error));
    }
    Converter converter(gltf, shownName);
    // Vertices and pixels have been copied out by now, so the result does not depend on the parsed
    // model, which is destroyed on return.
    return std::make_unique<Model>(shownName, converter.Roots());
}

}  // namespace furrow
