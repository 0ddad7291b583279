/*
 * Checks text lookup by language and key, labels that follow a language change, the errors for
 * malformed tables, and the set of extra glyphs a text needs. The table and the current language
 * are static state shared by the whole program, so the fixture installs a small table before each
 * test and restores the game's table and the first language after it. The malformed tables are
 * only validated, not installed, and each must fail with a pointer to the offending entry.
 */
#include "platform/ui/localization.h"

#include <gtest/gtest.h>

#include "platform/content/content_error.h"
#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "platform/scene/world.h"
#include "platform/ui/glyph_set.h"
#include "platform/ui/localized_label.h"

namespace furrow {
namespace {

constexpr const char* kLanguages =
    R"("languages": ["English","Italian","German","French","Spanish","Brazilian"])";

// Wraps string rows in a complete table with the six languages above. A valid row therefore holds
// six texts in that same order, English first.
std::string Table(const std::string& strings) {
    return std::string(R"({ "kind": "localisation", )") + kLanguages + R"(, "strings": { )" + strings + " } }";
}

// Installs a small table for the test and puts the game's own table back afterwards.
class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // "fuel" is blank in four languages on purpose: these rows drive the fallback to English.
        Use(Table(R"("play": ["Play","Gioca","Spielen","Jouer","Jugar","Jogar"],
                     "fuel": ["Fuel","","Kraftstoff","","",""])"));
    }
    void TearDown() override {
        Localization::Load();
        // The language outlives the test, so without this the next one would start in whatever
        // language was set last.
        Localization::SetLanguageIndex(0);
    }
    static void Use(const std::string& json) {
        Prefab file("Localization/test", "test.json", json);
        Localization::LoadFrom(file.root());
    }
};

TEST_F(LocalizationTest, LookupFollowsTheLanguageWithFallbacks) {
    struct Case {
        const char* language;
        const char* key;
        const char* expected;
    };
    // Each row is a lookup after switching language. French is the fourth language and the fourth
    // text of "fuel" is blank, so the first, "Fuel", comes back. The last row has to stay Spanish,
    // because the check after the loop expects that language to be still in force.
    const Case cases[] = {
        {"English", "play", "Play"},      {"Italian", "play", "Gioca"},   {"Brazilian", "play", "Jogar"},
        {"German", "fuel", "Kraftstoff"}, {"French", "fuel", "Fuel"},     // untranslated: English
        {"Spanish", "no_such_key", "no_such_key"},                        // unknown: the key
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Localization::SetLanguage(c.language));
        EXPECT_EQ(Localization::Get(c.key), c.expected) << c.language << " " << c.key;
    }
    EXPECT_FALSE(Localization::SetLanguage("Klingon"));
    EXPECT_EQ(Localization::language(), "Spanish") << "an unknown language changes nothing";
    // Six languages have the indexes 0 to 5, so 6 is the first one out of range.
    EXPECT_FALSE(Localization::SetLanguageIndex(6));
}

TEST_F(LocalizationTest, LocalizedLabelRereadsWhenTheLanguageChanges) {
    World world;
    auto* label = world.CreateGameObject("Title")->AddComponent<LocalizedLabel>();
    label->SetKey("play");
    // An active label picks up its text during a world step, so each change is followed by one
    // before the text is read.
    world.Step(1 / 60.f);
    EXPECT_EQ(label->text, "Play");
    Localization::SetLanguage("German");
    world.Step(1 / 60.f);
    EXPECT_EQ(label->text, "Spielen");

    // An inactive label catches up when it is shown again.
    label->gameObject()->SetActive(false);
    // The language changes while the label is off, and no step follows the reactivation: the
    // activation itself has to refresh the text.
    Localization::SetLanguage("Italian");
    label->gameObject()->SetActive(true);
    EXPECT_EQ(label->text, "Gioca");
}

TEST_F(LocalizationTest, BadTablesAreRejectedWithTheirPlace) {
    struct Case {
        const char* name;
        std::string json;
        // Where the error must point, as a JSON pointer. A row of the wrong length is reported as
        // a whole, "/strings/a", while a single bad text adds its index counted from 0, so the
        // number 3 in third place gives "/strings/a/2".
        const char* pointer;
    };
    const Case cases[] = {
        {"five texts", Table(R"("a": ["1","2","3","4","5"])"), "/strings/a"},
        {"seven texts", Table(R"("a": ["1","2","3","4","5","6","7"])"), "/strings/a"},
        {"not a text", Table(R"("a": ["1","2",3,"4","5","6"])"), "/strings/a/2"},
        {"empty English", Table(R"("a": ["","2","3","4","5","6"])"), "/strings/a/0"},
        {"five languages",
         R"({ "kind": "localisation", "languages": ["English","Italian","German","French","Spanish"], "strings": {} })",
         "/languages"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefab file("Localization/bad", "bad.json", c.json);
        try {
            Localization::Validate(file.root());
            // Reached only when Validate does not throw, which means that a bad table got through.
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.pointer(), c.pointer) << e.what();
        }
    }
}

TEST_F(LocalizationTest, TheGamesTableIsValidAndItsGlyphsAreCollected) {
    auto file = Resources::Load("Localization/strings");
    EXPECT_EQ(file->dataKind(), "localisation");
    EXPECT_NO_THROW(Localization::Validate(file->root()));

    GlyphSet glyphs;
    EXPECT_FALSE(glyphs.AddText("Kraftstoff, Configurações, Zurück…")) << "Latin needs no extra glyphs";
    // The result tells whether the text brought in glyphs that were not there yet. These four
    // characters are all different, hence the size of 4 below.
    EXPECT_TRUE(glyphs.AddText("金额不足"));
    EXPECT_EQ(glyphs.size(), 4u);
    EXPECT_TRUE(glyphs.CoversText("金额不足 OK"));
    // The first character was added above but the second was not: one missing glyph is enough to
    // fail.
    EXPECT_FALSE(glyphs.CoversText("金币"));
    const std::vector<uint32_t> ranges = glyphs.Ranges();
    // The ranges are pairs of first and last code point closed by a single 0, so n ranges give 2n
    // + 1 numbers.
    ASSERT_EQ(ranges.size() % 2, 1u);
    EXPECT_EQ(ranges.back(), 0u);
    // 0xE9 opens a three-byte sequence, but 'b' cannot continue it: the lone byte becomes U+FFFD
    // and decoding resumes at 'b'. The literal is split because "\xE9b" would be read as one hex
    // escape.
    EXPECT_EQ(GlyphSet::Decode("a\xE9" "b"), (std::vector<uint32_t>{'a', 0xFFFD, 'b'})) << "broken UTF-8";
}

}  // namespace
}  // namespace furrow
