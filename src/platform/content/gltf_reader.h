#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace furrow {

class Model;

// Turns the bytes of a glTF 2.0 binary file into a Model in the game's terms. glTF is
// right-handed with an asset facing +z, so its right is -x; the game is left-handed with
// the right at +x. Mirroring x keeps every shape as it was drawn: positions and normals
// have x negated and node rotations (x, y, z, w) become (x, -y, -z, w); a triangle keeps its
// vertex order, because seen from outside it still runs anticlockwise, which is the front
// in both. Colour factors are linear in glTF and become display colours; base-colour
// textures are already display colours. The file must carry its own data: a buffer or
// image outside it is refused. Only this file sees tinygltf.
class GltfReader {
public:
    // shownName names the file in messages. Throws ContentError on anything it cannot read.
    static std::unique_ptr<Model> Read(const std::vector<uint8_t>& bytes, const std::string& shownName);
};

}  // namespace furrow
