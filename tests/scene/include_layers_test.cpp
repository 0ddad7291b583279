// The source folders stay layered: no folder of the game includes, directly or through
// others, a folder that includes it, and the scene layer knows nothing of the content layer
// that builds scenes. A broken layer shows the includes that close the loop.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace furrow {
namespace {

namespace fs = std::filesystem;

// "vehicles", or "platform/scene" inside the engine.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.find('/');
    if (slash == std::string::npos) return "";
    const std::string top = path.substr(0, slash);
    if (top != "platform") return top;
    const size_t second = path.find('/', slash + 1);
    return second == std::string::npos ? "" : path.substr(0, second);
}

// Folder → the folders it includes, each with one include that does it.
using Includes = std::map<std::string, std::map<std::string, std::string>>;

Includes ReadIncludes() {
    Includes graph;
    const fs::path src = fs::path(FURROW_SOURCE_DIR) / "src";
    const std::regex include(R"(^\s*#include\s+"([^"]+)\")");
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const std::string file = fs::relative(entry.path(), src).generic_string();
        const std::string from = FolderOf(file);
        std::ifstream in(entry.path());
        std::smatch m;
        for (std::string line; std::getline(in, line);) {
            if (!std::regex_search(line, m, include)) continue;
            const std::string to = FolderOf(m[1].str());
            if (!to.empty() && to != from) graph[from].emplace(to, file + " includes " + m[1].str());
        }
    }
    return graph;
}

// A path of includes from `from` back to `target`, empty when there is none.
std::vector<std::string> PathBack(const Includes& graph, const std::string& from, const std::string& target,
                                  std::set<std::string>& seen) {
    if (!seen.insert(from).second) return {};
    auto it = graph.find(from);
    if (it == graph.end()) return {};
    for (const auto& [to, why] : it->second) {
        if (to == target) return {why};
        std::vector<std::string> rest = PathBack(graph, to, target, seen);
        if (!rest.empty()) {
            rest.insert(rest.begin(), why);
            return rest;
        }
    }
    return {};
}

TEST(IncludeLayers, NoGameFolderIncludesItselfThroughOthers) {
    const Includes graph = ReadIncludes();
    ASSERT_FALSE(graph.empty()) << "no sources found under " << FURROW_SOURCE_DIR;
    for (const char* folder : {"core", "vehicles", "farming", "gameplay", "cameras", "controls", "traffic", "frontend"}) {
        std::set<std::string> seen;
        const std::vector<std::string> loop = PathBack(graph, folder, folder, seen);
        std::string shown;
        for (const std::string& step : loop) shown += "\n  " + step;
        EXPECT_TRUE(loop.empty()) << folder << " includes itself:" << shown;
    }
}

TEST(IncludeLayers, TheSceneLayerDoesNotIncludeTheContentLayer) {
    const Includes graph = ReadIncludes();
    auto scene = graph.find("platform/scene");
    ASSERT_NE(scene, graph.end());
    auto content = scene->second.find("platform/content");
    EXPECT_TRUE(content == scene->second.end()) << content->second;
}

}  // namespace
}  // namespace furrow
