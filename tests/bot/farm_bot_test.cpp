// The bot's field cycle as CTest runs it: FarmBot.Run plays it once and keeps a journal of
// its stages and the final state dump; each FarmBot.<stage> case reads its stage's line of
// the journal, so a failure names the stage, the frame and what the game showed; and
// FarmBot.SameFinalDumpTwice compares its final dump with FarmBot.RunAgain's.
// FarmBot.FullSecondHarvest plays the cycle on with field 0 harvested to the end: every tank
// fetched and each full trailer sold.
// Under a display with FURROW_BOT_PICTURES set, the run is windowed and saves a picture of
// the screen after each stage.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include <gtest/gtest.h>

#include "bot/farm_bot.h"

namespace furrow::testing {
namespace {

std::filesystem::path OutFolder() {
    const char* out = std::getenv("FURROW_BOT_OUT");
    return out && *out ? std::filesystem::path(out) : std::filesystem::temp_directory_path() / "furrow_farm_bot";
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

FarmBot::Options RunOptions(const std::filesystem::path& data) {
    FarmBot::Options options;
    options.dataDir = data;
    const char* pictures = std::getenv("FURROW_BOT_PICTURES");
    if (pictures && *pictures && std::getenv("DISPLAY")) {
        options.windowed = true;
        options.pictures = pictures;
    }
    return options;
}

TEST(FarmBotRun, PlaysTheFieldCycle) {
    const std::filesystem::path out = OutFolder();
    std::filesystem::create_directories(out);
    std::filesystem::remove(out / "journal.txt");
    std::filesystem::remove(out / "final.json");
    const auto began = std::chrono::steady_clock::now();
    FarmBot bot(RunOptions(out / "data"));
    const std::vector<StageResult> results = bot.Run();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::ofstream journal(out / "journal.txt");
    for (const StageResult& r : results) {
        journal << r.stage << (r.passed ? " passed " : " failed ") << r.frame << " " << r.seen << "\n";
        std::cout << r.stage << (r.passed ? " passed at frame " : " FAILED at frame ") << r.frame << " " << r.seen << "\n";
    }
    std::ofstream(out / "final.json") << bot.Dump();
    std::cout << "The bot played " << bot.frames() << " frames (" << bot.gameSeconds() << " s of game time) in " << wall
              << " s.\n";
    ASSERT_FALSE(results.empty());
}

TEST(FarmBotFull, HarvestsField0ToTheEnd) {
    FarmBot::Options options = RunOptions(OutFolder() / "full");
    options.fullSecondHarvest = true;
    options.pictures.clear();
    FarmBot bot(options);
    const std::vector<StageResult> results = bot.Run();
    ASSERT_EQ(results.size(), FarmBot::StageNames().size()) << "stopped at " << results.back().stage;
    for (const StageResult& r : results) EXPECT_TRUE(r.passed) << r.stage << " at frame " << r.frame << ": " << r.seen;
    std::cout << "The bot played " << bot.frames() << " frames (" << bot.gameSeconds() << " s of game time).\n";
}

// The stage named by FURROW_BOT_STAGE, as the run's journal has it.
TEST(FarmBotStage, Passed) {
    const char* stage = std::getenv("FURROW_BOT_STAGE");
    ASSERT_TRUE(stage) << "FURROW_BOT_STAGE names the stage";
    const auto& names = FarmBot::StageNames();
    ASSERT_NE(std::find(names.begin(), names.end(), stage), names.end()) << "the bot has no stage " << stage;
    std::ifstream journal(OutFolder() / "journal.txt");
    ASSERT_TRUE(journal) << "no journal: FarmBot.Run did not run";
    std::string line, failed;
    while (std::getline(journal, line)) {
        std::istringstream words(line);
        std::string name, outcome;
        words >> name >> outcome;
        if (name == stage) {
            EXPECT_EQ(outcome, "passed") << stage << " at frame" << line.substr(name.size() + outcome.size() + 1);
            return;
        }
        if (outcome == "failed") failed = line;
    }
    FAIL() << stage << " was not reached: " << failed;
}

// The run's final dump and the second run's (FURROW_BOT_OUT/again), byte for byte.
TEST(FarmBotRepeat, GivesTheSameFinalDump) {
    const std::string first = ReadFile(OutFolder() / "final.json");
    const std::string second = ReadFile(OutFolder() / "again" / "final.json");
    ASSERT_FALSE(first.empty()) << "no final dump: FarmBot.Run did not run";
    ASSERT_FALSE(second.empty()) << "no second final dump: FarmBot.RunAgain did not run";
    EXPECT_TRUE(first == second) << "the two runs' final dumps differ";
}

}  // namespace
}  // namespace furrow::testing
