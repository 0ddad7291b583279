#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace furrow {

class ContentNode;

// Reads every file of the content folder as the game would and lists what is wrong:
// prefabs and scenes are built (without running game code), data files are checked by
// the validator registered for their "kind", models (.glb) are read.
class ContentChecker {
public:
    using Validator = std::function<void(const ContentNode& root)>;
    static void RegisterDataKind(const std::string& kind, Validator validator);

    // One message per bad file ("file:pointer: problem"); empty when all is well.
    static std::vector<std::string> CheckAll(const std::filesystem::path& root);
};

}  // namespace furrow
