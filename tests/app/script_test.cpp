/*
 * Tests Script::Parse, which turns script text into a list of timed events or throws a ScriptError
 * that names the file, the line and the fault. One test reads a script that uses the verbs in
 * their accepted forms and checks the fields each event fills. The other goes through a table of
 * malformed scripts and looks for the expected message in what is thrown. No world or input is
 * involved, as nothing is carried out.
 */
#include <gtest/gtest.h>

#include "platform/app/script.h"

namespace furrow {
namespace {

// The indexes below follow time, not the order of the text. The touch at 1.5 s is written after
// the release at 2 s but comes before it, as e[4], while the release moves to e[6]. The seven
// events at 5 and 6 s keep their written order as e[10] to e[16].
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
        "4 quit\n"
        "5 key down escape\n"
        "5 hour 22.5\n"
        "5 weather 9\n"
        "5 set gamevolume 0.5\n"
        "5 teleport -120.5 40 270\n"
        "5 teleport 3 4\n"
        "6 key down pad y   # a game controller's button\n");
    const auto& e = s.events();
    // Eighteen lines less the opening comment line leave 17 events.
    ASSERT_EQ(e.size(), 17u);
    EXPECT_EQ(e[1].name, "Left Shift");
    EXPECT_EQ(e[1].line, 3);
    EXPECT_EQ(e[2].verb, ScriptEvent::Verb::Press);
    EXPECT_EQ(e[4].verb, ScriptEvent::Verb::Touch) << "sorted by time, file order kept on ties";
    EXPECT_FLOAT_EQ(e[4].x, 400.0f);
    // Axis names may hold a space too, so the value is what follows the whole name.
    EXPECT_EQ(e[5].name, "Mouse X");
    EXPECT_FLOAT_EQ(e[5].value, -0.25f);
    EXPECT_EQ(e[9].verb, ScriptEvent::Verb::Quit);
    EXPECT_EQ(e[10].name, "Escape") << "keys are named as the window names them";
    EXPECT_FLOAT_EQ(e[11].value, 22.5f);
    EXPECT_EQ(e[12].code, 9);
    EXPECT_EQ(e[13].name, "gamevolume");
    // `set` keeps its value as text; the parser does not choose a kind for it.
    EXPECT_EQ(e[13].text, "0.5");
    EXPECT_FLOAT_EQ(e[14].x, -120.5f);
    // The second number of a teleport lands in `z`, and the optional third one, the heading, in
    // `value`. `hasYaw` tells a heading of 0 from none given.
    EXPECT_FLOAT_EQ(e[14].z, 40.0f);
    EXPECT_TRUE(e[14].hasYaw);
    EXPECT_FLOAT_EQ(e[14].value, 270.0f);
    EXPECT_FALSE(e[15].hasYaw);
    // The written "pad y" comes back in its proper spelling, and the comment after it is cut off.
    EXPECT_EQ(e[16].name, "Pad Y");
}

TEST(ScriptTest, MalformedLinesAreRefusedWithTheirLineNumber) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Each expected text is matched as a part of the message, so some entries leave out its end.
    // The first two show that the count goes by lines of text: a good line before the fault gives
    // 2, and two blank lines give 3. Forms such as 0x10, 1e3, inf and nan are ones the C library's
    // strtod would read as numbers, so the table holds the parser to plain decimals. Limits are
    // tried from outside: 25 for an hour up to 24, 12 for a weather code up to 9, 1.5 for an axis
    // up to 1.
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
        {"1 key down W extra\n", "run.txt:1: unexpected 'extra' after the key 'W'"},
        {"1 key down Left Shift now\n", "run.txt:1: unexpected 'now' after the key 'Left Shift'"},
        {"1 key down Wubble\n", "run.txt:1: unknown key 'Wubble'"},
        {"1 axis Sideways 0.5\n", "run.txt:1: unknown axis 'Sideways'"},
        {"1 axis Mouse X 2 3\n", "run.txt:1: expected one value after the axis 'Mouse X'"},
        {"1 axis Horizontal 1.5\n", "run.txt:1: '1.5' is out of range (-1 to 1)"},
        {"0x10 quit\n", "run.txt:1: '0x10' is not a time"},
        {"1e3 quit\n", "run.txt:1: '1e3' is not a time"},
        {"inf quit\n", "run.txt:1: 'inf' is not a time"},
        {"99999999 quit\n", "run.txt:1: '99999999' is later than a run can last"},
        {"1 axis tilt nan\n", "run.txt:1: 'nan' is not a number"},
        {"1 touch 1e10 down 1 2\n", "run.txt:1: a touch id must be a whole number from 0 to 9, found '1e10'"},
        {"1 touch 99999999999999999999 down 1 2\n", "run.txt:1: a touch id must be a whole number from 0 to 9"},
        {"1 touch 10 down 1 2\n", "run.txt:1: a touch id must be a whole number from 0 to 9"},
        {"1 touch 0 down 400 5000\n", "run.txt:1: '5000' is out of range (0 to 1080)"},
        {"1 hour 25\n", "run.txt:1: '25' is out of range (0 to 24)"},
        {"1 hour\n", "run.txt:1: expected 'hour <0 to 24>'"},
        {"1 weather 12\n", "run.txt:1: a weather code must be a whole number from 0 to 9"},
        {"1 weather rain\n", "run.txt:1: a weather code must be a whole number from 0 to 9"},
        {"1 set money\n", "run.txt:1: expected 'set <key> <value>'"},
        {"1 set money 5 6\n", "run.txt:1: expected 'set <key> <value>'"},
        {"1 set mo;ney 5\n", "run.txt:1: a preference key is letters, digits and '_'"},
        {"1 teleport 10\n", "run.txt:1: expected 'teleport <x> <z> [yaw]'"},
        {"1 teleport 10 20 30 40\n", "run.txt:1: expected 'teleport <x> <z> [yaw]'"},
        {"1 teleport 10 2e9\n", "run.txt:1: '2e9' is not a number"},
        {"1 teleport 1000000 0\n", "run.txt:1: '1000000' is out of range"},
    };
    for (const Case& c : cases) {
        try {
            Script::Parse(c.text, "run.txt");
            // Reached only when Parse did not throw. The failure is recorded without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace furrow
