#pragma once
#include <memory>
#include <string>

namespace furrow {

class Texture2D;

// Keeps each field's paint mask while the application runs, so leaving the game and coming
// back finds the fields as they were. The key is a name only ("<persistent path>/map0_farm3");
// nothing is written to disk.
class ImageSaver {
public:
    static bool Exists(const std::string& path);
    // Stores the texture under the key. A different texture stored there before is let go
    // (and freed once nothing else holds it); storing the same texture again changes nothing.
    static void SaveImage(const std::string& path, std::shared_ptr<Texture2D> texture);
    // Copies the stored texture's pixels into `texture` through a temporary render target of
    // its size, then uploads it. The active render target is restored and the temporary one
    // released on every path. Nothing happens when the stored texture is `texture` itself or
    // when nothing is stored. Returns whether pixels were copied.
    static bool LoadImageData(const std::string& path, Texture2D& texture);
    static std::shared_ptr<Texture2D> Stored(const std::string& path);
    static void Clear();
};

}  // namespace furrow
