/*
 * Loads every .json and .glb file under a folder and collects the problems, so one bad file
 * doesn't hide the next. JSON files go through CheckOne, which gives a data file to the validator
 * registered for its kind and validates anything else as a prefab in a shared World. Validators
 * have to be registered before CheckAll runs, or their kind is reported as unknown.
 */
#include "platform/content/content_checker.h"

#include <algorithm>
#include <map>

#include "platform/content/content_error.h"
#include "platform/content/content_node.h"
#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "platform/scene/world.h"

namespace furrow {

namespace {
std::map<std::string, ContentChecker::Validator>& Validators() {
    static std::map<std::string, ContentChecker::Validator> validators;
    return validators;
}

std::string ResourcePathOf(const std::filesystem::path& root, const std::filesystem::path& file) {
    // For root "content", the file "content/data/crops.json" becomes "data/crops", with forward
    // slashes on every platform.
    std::filesystem::path rel = std::filesystem::relative(file, root);
    rel.replace_extension();
    return rel.generic_string();
}

void CheckOne(World& world, const std::string& path) {
    auto prefab = Resources::Load(path);
    const std::string kind = prefab->dataKind();
    if (!kind.empty()) {
        auto it = Validators().find(kind);
        // The call below relies on Fail not returning, since the iterator is then the end of the
        // map.
        if (it == Validators().end()) prefab->root().Require("kind").Fail("unknown data kind '" + kind + "'");
        it->second(prefab->root());
        return;
    }
    prefab->Validate(world);
}
}  // namespace

void ContentChecker::RegisterDataKind(const std::string& kind, Validator validator) {
    // Registering a kind again replaces its validator.
    Validators()[kind] = std::move(validator);
}

std::vector<std::string> ContentChecker::CheckAll(const std::filesystem::path& root) {
    std::vector<std::string> errors;
    std::vector<std::filesystem::path> files;
    // Returns early because the directory iterator would throw on a missing folder.
    if (!std::filesystem::is_directory(root)) return {root.string() + ": the content folder is missing"};
    std::vector<std::filesystem::path> models;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        if (entry.path().extension() == ".json") files.push_back(entry.path());
        if (entry.path().extension() == ".glb") models.push_back(entry.path());
    }
    // Directory order is unspecified; sorting gives the messages the same order on every run.
    std::sort(files.begin(), files.end());
    std::sort(models.begin(), models.end());
    World world;
    for (const auto& file : files) {
        try {
            CheckOne(world, ResourcePathOf(root, file));
        } catch (const std::exception& e) {
            errors.push_back(e.what());
        }
        // Outside the try block, so it also runs after a failed file, before the next one uses the
        // same World.
        world.Step(0.0f);
    }
    // Models no prefab uses yet are read too, so a broken one shows before anything needs it.
    for (const auto& file : models) {
        try {
            Resources::LoadModel(ResourcePathOf(root, file));
        } catch (const std::exception& e) {
            errors.push_back(e.what());
        }
    }
    return errors;
}

}  // namespace furrow
