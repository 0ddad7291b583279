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
        position.x += Random::Range(-1.0f, 1.0f) * Time::deltaTime;
        if (Input::GetKey("W")) position.z += 5.0f * Time::deltaTime;
        if (Input::GetKeyDown("Space")) PlayerPrefs::SetInt("jumps", PlayerPrefs::GetInt("jumps") + 1);
    }
    void Press(bool down) override {
        if (!down) ++presses;
    }
    void WriteState(DumpValue& game) const override {
        game["drifter"]["position"] = DumpValue(position);
        game["drifter"]["presses"] = DumpValue(presses);
    }
};
FURROW_REGISTER_COMPONENT(Drifter)

namespace {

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
        std::ofstream(dir.path() / "run.txt") << "0 key down W\n0.5 key down Space\n0.6 key up Space\n"
                                                 "1 press Drifter\n1.2 key up W\n1.5 dump "
                                              << (dir.path() / "mid.json").string() << "\n2 quit\n";
    }
    int RunOnce(const std::string& dataDir, const std::string& dump, uint32_t seed = 7) {
        CommandLine cl;
        cl.headless = true;
        cl.dataDir = (dir.path() / dataDir).string();
        cl.seed = seed;
        cl.scene = "Field";
        cl.script = (dir.path() / "run.txt").string();
        cl.dumpState = (dir.path() / dump).string();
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
    const std::string mid = ReadAll(dir.path() / "mid.json");
    ASSERT_EQ(RunOnce("b", "b.json"), 0);
    const std::string first = ReadAll(dir.path() / "a.json");
    EXPECT_EQ(first, ReadAll(dir.path() / "b.json"));
    EXPECT_EQ(mid, ReadAll(dir.path() / "mid.json"));
    EXPECT_NE(first.find("\"presses\": 1"), std::string::npos) << first;
    EXPECT_NE(first.find("\"jumps\": 1"), std::string::npos) << "the prefs part of the dump:\n" << first;
    EXPECT_NE(first.find("\"frame\": 121"), std::string::npos) << "quit at 2 s of 1/60 s frames";
    ASSERT_EQ(RunOnce("c", "c.json", 8), 0);
    EXPECT_NE(first, ReadAll(dir.path() / "c.json")) << "another seed, another drift";
}

// The real program: bad options, a malformed script and bad content each stop the run.
TEST_F(HeadlessRunTest, TheProgramRefusesBadInputBeforeItStarts) {
    std::ofstream(dir.path() / "bad.txt") << "0 key down W\n1 jump\n";
    content.Write("Bad/broken.json", R"({"components": [{"type": "NoSuchThing"}]})");
    struct Case {
        std::string args;
        int exitCode;
        std::string says;
    };
    const std::string data = " --data-dir " + (dir.path() / "d").string();
    const std::string env = "FURROW_CONTENT_DIR=" + content.root().string() + " ";
    const Case cases[] = {
        {"--frames many", 2, "--frames expects a number"},
        {"--bogus", 2, "unknown option '--bogus'"},
        {"--headless --scene Field --script " + (dir.path() / "bad.txt").string() + data, 1, "bad.txt:2: unknown verb 'jump'"},
        {"--check-content", 1, "Bad/broken.json:/components/0/type: unknown component type 'NoSuchThing'"},
        {"--help", 0, "--dump-state FILE"},
    };
    for (const Case& c : cases) {
        const std::string command = env + FURROW_BINARY + std::string(" ") + c.args + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string output;
        char buffer[512];
        while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
        const int status = pclose(pipe);
        EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << c.args << "\n" << output;
        EXPECT_NE(output.find(c.says), std::string::npos) << c.args << "\n" << output;
    }
}

}  // namespace
}  // namespace furrow
