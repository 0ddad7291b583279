#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace furrow {

class ContentNode;

// The game's texts in every language, from content/Localization/strings.json:
//   { "kind": "localisation",
//     "languages": ["English","Italian","German","French","Spanish","Brazilian"],
//     "strings": { "menu_play": ["Play","Gioca","Spielen","Jouer","Jugar","Jogar"], ... } }
// Every row has one text per language. Lookup falls back to English when the current
// language's text is empty, and to the key itself when the key is unknown.
class Localization {
public:
    static constexpr int kLanguageCount = 6;

    // Reads the table from content (done on first use if nobody did it before). A missing
    // file leaves an empty table (lookups return keys); bad content throws ContentError.
    static void Load();
    // Replaces the table with one read from a content node; throws ContentError.
    static void LoadFrom(const ContentNode& root);
    // Checks a table without installing it (the content checker's validator).
    static void Validate(const ContentNode& root);
    // Lets `--check-content` check files of kind "localisation". Safe to call again.
    static void RegisterContentKind();

    static std::string Get(const std::string& key);
    static bool Has(const std::string& key);

    // By name ("Italian") or index into languages(); false (and no change) if unknown.
    static bool SetLanguage(const std::string& language);
    static bool SetLanguageIndex(int index);
    static int languageIndex();
    static std::string language();
    static const std::vector<std::string>& languages();
    // Every text of every language (the font collects the glyphs it needs from these).
    static std::vector<std::string> AllTexts();

    // Changes whenever the table or the language changes; labels compare it.
    static uint64_t revision();

private:
    struct Table {
        std::vector<std::string> languages;
        std::map<std::string, std::vector<std::string>> rows;
    };
    static Table Read(const ContentNode& root);
    static void EnsureLoaded();
};

}  // namespace furrow
