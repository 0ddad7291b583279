/*
 * Turns resource names into files under one content folder, reads them, and keeps the parsed
 * prefabs and models in two process-wide maps, so a repeated request gets the same shared object.
 * The disk is read only when the map has no entry. Both maps own what they hold, so content stays
 * loaded until it is unloaded or cleared. They carry no lock, so loads and unloads must not
 * overlap between threads.
 */
#include "platform/content/resources.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "platform/content/content_error.h"
#include "platform/content/gltf_reader.h"
#include "platform/content/model.h"
#include "platform/content/prefab.h"

namespace furrow {

namespace {
std::map<std::string, std::shared_ptr<const Prefab>>& Cache() {
    static std::map<std::string, std::shared_ptr<const Prefab>> cache;
    return cache;
}

std::map<std::string, std::shared_ptr<const Model>>& ModelCache() {
    static std::map<std::string, std::shared_ptr<const Model>> cache;
    return cache;
}

// An empty path here means no override is set, and Root() looks elsewhere.
std::filesystem::path& RootOverride() {
    static std::filesystem::path root;
    return root;
}

// Resource paths are plain relative names; nothing may climb out of the content folder.
void CheckPath(const std::string& path) {
    const std::filesystem::path p(path);
    bool climbs = p.is_absolute() || path.empty();
    // Whole path components are compared, so "a..b" passes while "Maps/../Map0" is refused, even
    // though it would end inside the folder.
    for (const auto& part : p) climbs = climbs || part == "..";
    if (climbs) throw ContentError(path, "", "not a resource path inside the content folder");
}

std::string ReadFile(const std::filesystem::path& file, const std::string& shownName) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(shownName, "", "missing file (looked for " + file.string() + ")");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<uint8_t> ReadBytes(const std::filesystem::path& file, const std::string& shownName) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(shownName, "", "missing file (looked for " + file.string() + ")");
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The key alone identifies an entry. LoadScene prefixes its names with "Scenes/", so
// LoadScene("Gameplay") and Load("Scenes/Gameplay") share one.
std::shared_ptr<const Prefab> LoadCached(const std::string& key, const std::filesystem::path& file, bool optional) {
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    // The null is not cached, so a file that appears later is found by the next call.
    if (optional && !std::filesystem::exists(file)) return nullptr;
    const std::string shown = std::filesystem::relative(file, Resources::Root()).string();
    auto prefab = std::make_shared<const Prefab>(key, shown, ReadFile(file, shown));
    // Reached only if reading and parsing did not throw, so bad content leaves no entry and is
    // tried again next time.
    cache.emplace(key, prefab);
    return prefab;
}
}  // namespace

std::filesystem::path Resources::Root() {
    if (!RootOverride().empty()) return RootOverride();
    if (const char* env = std::getenv("FURROW_CONTENT_DIR"); env && *env) return env;
    return std::filesystem::path(FURROW_SOURCE_DIR) / "content";
}

void Resources::SetRoot(const std::filesystem::path& root) {
    // Cache keys do not include the root, so without the Clear() that follows, names loaded before
    // would still return the old folder's content.
    RootOverride() = root;
    Clear();
}

std::filesystem::path Resources::FileOf(const std::string& path) {
    CheckPath(path);
    return Root() / (path + ".json");
}

std::shared_ptr<const Prefab> Resources::Load(const std::string& path) {
    return LoadCached(path, FileOf(path), false);
}

std::shared_ptr<const Prefab> Resources::TryLoad(const std::string& path) {
    return LoadCached(path, FileOf(path), true);
}

std::shared_ptr<const Prefab> Resources::LoadScene(const std::string& name) {
    CheckPath(name);
    return LoadCached("Scenes/" + name, Root() / "Scenes" / (name + ".json"), false);
}

std::filesystem::path Resources::ModelFileOf(const std::string& path) {
    CheckPath(path);
    return Root() / (path + ".glb");
}

std::shared_ptr<const Model> Resources::LoadModel(const std::string& path) {
    auto& cache = ModelCache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    const std::filesystem::path file = ModelFileOf(path);
    const std::string shown = path + ".glb";
    std::shared_ptr<const Model> model = GltfReader::Read(ReadBytes(file, shown), shown);
    cache.emplace(path, model);
    return model;
}

bool Resources::Exists(const std::string& path) {
    try {
        // FileOf throws for a name that CheckPath refuses; here that simply counts as not
        // existing.
        return std::filesystem::exists(FileOf(path));
    } catch (const ContentError&) {
        return false;
    }
}

bool Resources::SceneExists(const std::string& name) { return Exists("Scenes/" + name); }

std::string Resources::ReadText(const std::string& relativeFile) {
    CheckPath(relativeFile);
    return ReadFile(Root() / relativeFile, relativeFile);
}

void Resources::UnloadUnused() {
    // A count of 1 is the map's own reference. A PrefabTemplate that lists the prefab or model
    // raises the count and so keeps the entry.
    std::erase_if(Cache(), [](const auto& entry) { return entry.second.use_count() == 1; });
    std::erase_if(ModelCache(), [](const auto& entry) { return entry.second.use_count() == 1; });
}

void Resources::Clear() {
    // Objects still held elsewhere live on, but a later load makes a new object, distinct from
    // theirs.
    Cache().clear();
    ModelCache().clear();
}

}  // namespace furrow
