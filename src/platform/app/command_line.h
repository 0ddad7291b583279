#pragma once
#include <optional>
#include <string>
#include <vector>

namespace furrow {

// The options of the furrow program, shared by players, tests, bots and benchmarks.
struct CommandLine {
    bool headless = false;
    std::string dataDir;
    std::string content;             // the content folder; empty: the game's own
    uint32_t seed = 0;
    float dt = 1.0f / 60.0f;
    std::string scene;               // empty: the intro, as a player would start
    std::optional<long> frames;
    std::optional<double> seconds;
    std::string script;
    std::string dumpState;
    std::string screenshot;
    bool checkContent = false;
    std::string renderPictures;      // draw the shop's pictures into this folder and exit
    bool help = false;
    int width = 1280;
    int height = 720;
    std::optional<float> hour;       // the game's clock when play begins
    std::optional<int> weather;      // the weather code when play begins

    // Throws std::invalid_argument with a message naming the bad option.
    static CommandLine Parse(const std::vector<std::string>& args);
    static std::string Usage();
};

}  // namespace furrow
