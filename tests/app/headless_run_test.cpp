/*
 * Runs the game without a window and checks that a run can be repeated and that bad input is
 * refused. One half starts an Application inside the test process, with a small component that
 * turns random numbers, held keys and presses into numbers in the state dump, and compares the
 * dump files of several runs. The other half starts the built program through a shell and judges
 * it by its exit code and printed text. Both halves share a fixture that writes a scene and a
 * timed input script into temporary folders. In-process runs also share static state such as
 * Input, which has to be reset before each start.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/app/application.h"
#include "platform/app/state_contributor.h"
#include "platform/content/component_registry.h"
#include "platform/input/input.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/random.h"
#include "platform/scene/time.h"
#include "platform/ui/pressable.h"
#include "support/temp_folders.h"

namespace furrow {

// Drifts by random steps, steers by the keyboard and counts presses: enough game to show
// that a headless run repeats itself exactly.
class Drifter : public Component, public StateContributor, public Pressable {
public:
    glm::vec3 position{0};
    int presses = 0;
    void Update() override {
        // The only use of random numbers here, so x is the part of the position that depends on
        // the seed.
        position.x += Random::Range(-1.0f, 1.0f) * Time::deltaTime;
        // The script holds W from 0 to 1.2 s, so z grows by about 5 * 1.2 = 6.
        if (Input::GetKey("W")) position.z += 5.0f * Time::deltaTime;
        // GetKeyDown holds only for the frame in which the key goes down. Space stays down from
        // 0.5 to 0.6 s, several frames long, yet adds one jump.
        if (Input::GetKeyDown("Space")) PlayerPrefs::SetInt("jumps", PlayerPrefs::GetInt("jumps") + 1);
    }
    void Press(bool down) override {
        // Counts at the release, so a down and up pair adds one, not two.
        if (!down) ++presses;
    }
    void WriteState(DumpValue& game) const override {
        game["drifter"]["position"] = DumpValue(position);
        game["drifter"]["presses"] = DumpValue(presses);
    }
};
// Lets a scene file create the component by its type name, as Field.json does below.
FURROW_REGISTER_COMPONENT(Drifter)

namespace {

// Gives an empty string when the file cannot be opened.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class HeadlessRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        content.Write("Scenes/Field.json", R"({"objects": [{"name": "Drifter", "components": [{"type": "Drifter"}]}]})");
        // Times are in seconds from the start of the run. The path of mid.json is fixed in the
        // script, so each run overwrites the dump of the one before.
        std::ofstream(dir.path() / "run.txt") << "0 key down W\n0.5 key down Space\n0.6 key up Space\n"
                                                 "1 press Drifter\n1.2 key up W\n1.5 dump "
                                              << (dir.path() / "mid.json").string() << "\n2 quit\n";
    }
    // Returns the exit code of the run, or -1 when the game does not start. Each caller names a
    // fresh data folder: the jumps are kept in the prefs, and a reused folder would carry them
    // into the next run.
    int RunOnce(const std::string& dataDir, const std::string& dump, uint32_t seed = 7) {
        CommandLine cl;
        cl.headless = true;
        cl.dataDir = (dir.path() / dataDir).string();
        cl.seed = seed;
        cl.scene = "Field";
        cl.script = (dir.path() / "run.txt").string();
        cl.dumpState = (dir.path() / dump).string();
        // Key state is static and outlives an Application, so a key left down by an earlier run
        // would steer this one.
        Input::Reset();
        Application app(cl);
        if (!app.Start()) return -1;
        ::testing::internal::CaptureStdout();
        const int code = app.Run();
        ::testing::internal::GetCapturedStdout();
        return code;
    }
    testing::TempContent content;
    testing::TempDir dir;
};

TEST_F(HeadlessRunTest, SameSeedAndScriptGiveByteIdenticalDumps) {
    ASSERT_EQ(RunOnce("a", "a.json"), 0);
    // Has to be read before the second run, which writes to the same file.
    const std::string mid = ReadAll(dir.path() / "mid.json");
    ASSERT_EQ(RunOnce("b", "b.json"), 0);
    const std::string first = ReadAll(dir.path() / "a.json");
    EXPECT_EQ(first, ReadAll(dir.path() / "b.json"));
    EXPECT_EQ(mid, ReadAll(dir.path() / "mid.json"));
    EXPECT_NE(first.find("\"presses\": 1"), std::string::npos) << first;
    EXPECT_NE(first.find("\"jumps\": 1"), std::string::npos) << "the prefs part of the dump:\n" << first;
    EXPECT_NE(first.find("\"frame\": 121"), std::string::npos) << "quit at 2 s of 1/60 s frames";
    // Scene and script are unchanged, so only the seed can make this dump differ.
    ASSERT_EQ(RunOnce("c", "c.json", 8), 0);
    EXPECT_NE(first, ReadAll(dir.path() / "c.json")) << "another seed, another drift";
}

// Returns stdout and stderr together, since messages may come on either. The arguments go through
// the shell unquoted, so paths must not contain spaces. If the shell cannot be started, exitCode
// keeps the caller's value.
std::string RunProgram(const std::string& args, int* exitCode) {
    const std::string command = FURROW_BINARY + std::string(" ") + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return "cannot start " + command;
    std::string output;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
    *exitCode = WEXITSTATUS(pclose(pipe));
    return output;
}

// The real program: bad options, a malformed script and bad content each stop the run.
TEST_F(HeadlessRunTest, TheProgramRefusesBadInputBeforeItStarts) {
    std::ofstream(dir.path() / "bad.txt") << "0 key down W\n1 jump\n";
    std::ofstream(dir.path() / "extra.txt") << "0 key down W\n\n1 key down W extra\n";
    content.Write("Bad/broken.json", R"({"components": [{"type": "NoSuchThing"}]})");
    struct Case {
        std::string args;
        int exitCode;
        std::string says;
    };
    const std::string data = " --data-dir " + (dir.path() / "d").string();
    const std::string ours = " --content " + content.root().string();
    // Exit code 2 stands for a command line that is refused, 1 for a run or content check that
    // fails after the options were accepted, and 0 for help. The seed 5000000000 is a valid number
    // but lies above the 32-bit limit of 4294967295.
    const Case cases[] = {
        {"--frames many", 2, "--frames expects a number"},
        {"--frames 1e30", 2, "--frames expects a number"},
        {"--frames 99999999999999999999", 2, "--frames expects a whole number from 0 to"},
        {"--seed 5000000000", 2, "--seed expects a whole number from 0 to 4294967295"},
        {"--hour 25", 2, "--hour expects 0 to 24"},
        {"--weather 10", 2, "--weather expects a whole number from 0 to 9"},
        {"--bogus", 2, "unknown option '--bogus'"},
        {"--content " + (dir.path() / "nowhere").string() + " --check-content", 2, "there is no folder"},
        {"--headless --scene Field --script " + (dir.path() / "bad.txt").string() + data + ours, 1,
         "bad.txt:2: unknown verb 'jump'"},
        {"--headless --scene Field --script " + (dir.path() / "extra.txt").string() + data + ours, 1,
         "extra.txt:3: unexpected 'extra' after the key 'W'"},
        {"--check-content" + ours, 1, "Bad/broken.json:/components/0/type: unknown component type 'NoSuchThing'"},
        {"--render-pictures", 2, "--render-pictures needs a value"},
        {"--headless --render-pictures " + (dir.path() / "pictures").string() + ours, 1, "needs a window"},
        {"--help", 0, "--content DIR"},
        {"--help", 0, "--hour H"},
        {"--help", 0, "--weather CODE"},
    };
    for (const Case& c : cases) {
        // Set anew for each case, so a program that could not be started matches none of the
        // expected codes.
        int code = -1;
        const std::string output = RunProgram(c.args, &code);
        EXPECT_EQ(code, c.exitCode) << c.args << "\n" << output;
        EXPECT_NE(output.find(c.says), std::string::npos) << c.args << "\n" << output;
    }
}

// A tester sees the night and the rain from the first frames of play without touching the
// saved game; a clock that no game in the run could take is a failed run, not a quiet one.
TEST_F(HeadlessRunTest, HourAndWeatherOptionsSetTheGameWhenPlayBegins) {
    const std::string dump = (dir.path() / "night.json").string();
    int code = -1;
    const std::string output = RunProgram("--headless --scene Gameplay --frames 30 --hour 22.5 --weather 2 --data-dir " +
                                              (dir.path() / "d").string() + " --dump-state " + dump, &code);
    ASSERT_EQ(code, 0) << output;
    const std::string state = ReadAll(dump);
    EXPECT_NE(state.find("\"Hour\": 22.5"), std::string::npos) << state.substr(0, 2000);
    // The comma ends the number, so a value such as 20 would not match.
    EXPECT_NE(state.find("\"weather\": 2,"), std::string::npos);
    // Searching for the bare 22 also catches a stored 22.5.
    EXPECT_EQ(state.find("\"gametime\": 22"), std::string::npos) << "the store is left alone";

    // With no objects in the scene there is no game to take the hour, so the option stays pending
    // until the run ends.
    content.Write("Scenes/Empty.json", R"({"objects": []})");
    const std::string noGame = RunProgram("--headless --scene Empty --frames 5 --hour 22 --content " +
                                              content.root().string() + " --data-dir " + (dir.path() / "e").string(), &code);
    EXPECT_EQ(code, 1) << noGame;
    EXPECT_NE(noGame.find("hour 22 was never carried out"), std::string::npos) << noGame;
}

}  // namespace
}  // namespace furrow
