#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace furrow {

class Model;
class Prefab;

// The game's content, read from the content folder by resource path and cached:
// Load("Vehicles/tractor0") reads content/Vehicles/tractor0.json; scenes live under
// content/Scenes/ ("Gameplay", "Maps/Map0"); LoadModel("Models/tractor0") reads the glTF
// binary file content/Models/tractor0.glb.
class Resources {
public:
    // Throws ContentError naming the file when it is missing or bad.
    static std::shared_ptr<const Prefab> Load(const std::string& path);
    // Optional content: null when there is no such file (bad content still throws).
    static std::shared_ptr<const Prefab> TryLoad(const std::string& path);
    static std::shared_ptr<const Prefab> LoadScene(const std::string& name);
    // Read and converted once; throws ContentError naming the file when it is missing or bad.
    static std::shared_ptr<const Model> LoadModel(const std::string& path);
    static std::filesystem::path ModelFileOf(const std::string& path);
    static bool Exists(const std::string& path);
    static bool SceneExists(const std::string& name);
    // Raw text of a content file given with its extension ("Localization/table.json").
    static std::string ReadText(const std::string& relativeFile);
    static std::filesystem::path FileOf(const std::string& path);

    // The content folder: FURROW_CONTENT_DIR, else the source tree's content/.
    static std::filesystem::path Root();
    static void SetRoot(const std::filesystem::path& root);
    // Drops cached content that nothing holds any more.
    static void UnloadUnused();
    static void Clear();
};

}  // namespace furrow
