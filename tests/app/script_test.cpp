#include <gtest/gtest.h>

#include "platform/app/script.h"

namespace furrow {
namespace {

TEST(ScriptTest, ParsesEveryVerb) {
    const Script s = Script::Parse(
        "# a drive to the field\n"
        "0 key down W\n"
        "0.5 key up Left Shift   # names may have spaces\n"
        "1 press BtnEngine\n"
        "1 hold BtnGas\n"
        "2 release BtnGas\n"
        "1.5 touch 0 down 400 300\n"
        "1.6 axis Mouse X -0.25\n"
        "3 dump out.json\n"
        "3 screenshot shot.png\n"
        "4 quit\n");
    const auto& e = s.events();
    ASSERT_EQ(e.size(), 10u);
    EXPECT_EQ(e[1].name, "Left Shift");
    EXPECT_EQ(e[1].line, 3);
    EXPECT_EQ(e[2].verb, ScriptEvent::Verb::Press);
    EXPECT_EQ(e[4].verb, ScriptEvent::Verb::Touch) << "sorted by time, file order kept on ties";
    EXPECT_FLOAT_EQ(e[4].x, 400.0f);
    EXPECT_EQ(e[5].name, "Mouse X");
    EXPECT_FLOAT_EQ(e[5].value, -0.25f);
    EXPECT_EQ(e[9].verb, ScriptEvent::Verb::Quit);
}

TEST(ScriptTest, MalformedLinesAreRefusedWithTheirLineNumber) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"0 key down W\nsoon key down S\n", "run.txt:2: 'soon' is not a time"},
        {"\n\n1 honk\n", "run.txt:3: unknown verb 'honk'"},
        {"1 key sideways W\n", "run.txt:1: expected 'key down|up <KEY>'"},
        {"1 touch 0 down 400\n", "run.txt:1: expected 'touch <id> down|move|up <x> <y>'"},
        {"1 touch 0 tap 1 2\n", "run.txt:1: expected down, move or up"},
        {"1 axis Horizontal lots\n", "run.txt:1: 'lots' is not a number"},
        {"1 press\n", "run.txt:1: expected 'press <widget>'"},
        {"-1 quit\n", "run.txt:1: '-1' is not a time"},
        {"1 quit now\n", "run.txt:1: quit takes no arguments"},
        {"5\n", "run.txt:1: expected '<seconds> <verb> ...'"},
    };
    for (const Case& c : cases) {
        try {
            Script::Parse(c.text, "run.txt");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace furrow
