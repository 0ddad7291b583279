/*
 * Holds the table of translated texts and the chosen language in one process-wide state, and looks
 * texts up by key. Read checks a content node and builds a separate table, which LoadFrom installs
 * and Validate throws away. Lookups and language changes call EnsureLoaded first, so the table is
 * read on first need. The revision number grows with each load and each real change of language,
 * so users can tell when their texts are stale.
 */
#include "platform/ui/localization.h"

#include "platform/content/content_checker.h"
#include "platform/content/content_node.h"
#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "platform/scene/log.h"

namespace furrow {

namespace {

constexpr const char* kTablePath = "Localization/strings";

struct State {
    std::vector<std::string> languages;
    std::map<std::string, std::vector<std::string>> rows;
    int current = 0;
    bool loaded = false;
    uint64_t revision = 1;
};

State& S() {
    static State state;
    return state;
}

// Registers the content kind during static initialisation; the comma expression only supplies a
// value for the constant.
[[maybe_unused]] const bool kRegistered = (Localization::RegisterContentKind(), true);

}  // namespace

Localization::Table Localization::Read(const ContentNode& root) {
    Table table;
    const ContentNode languages = root.Require("languages");
    // Get indexes rows by the current language without a check, so this count and the one for each
    // row must stay equal.
    if (!languages.IsArray() || languages.size() != kLanguageCount) {
        languages.Fail("expected a list of " + std::to_string(kLanguageCount) + " language names");
    }
    for (size_t i = 0; i < languages.size(); ++i) table.languages.push_back(languages[i].AsString());
    const ContentNode strings = root.Require("strings");
    if (!strings.IsObject()) strings.Fail("expected an object of key: [texts]");
    for (const std::string& key : strings.Keys()) {
        const ContentNode row = strings.Require(key);
        if (!row.IsArray() || row.size() != kLanguageCount) {
            row.Fail("expected " + std::to_string(kLanguageCount) + " texts (one per language), found " + row.Describe());
        }
        std::vector<std::string> texts;
        for (size_t i = 0; i < row.size(); ++i) texts.push_back(row[i].AsString());
        // Get returns the first text when another language's is empty, so an empty one here would
        // leave nothing to show.
        if (texts[0].empty()) row[0].Fail("the English text may not be empty (it is the fallback)");
        table.rows[key] = std::move(texts);
    }
    return table;
}

void Localization::Validate(const ContentNode& root) { (void)Read(root); }

void Localization::RegisterContentKind() { ContentChecker::RegisterDataKind("localisation", &Localization::Validate); }

void Localization::LoadFrom(const ContentNode& root) {
    // Read throws on bad content before the state is touched, so the earlier table then stays in
    // use.
    Table table = Read(root);
    State& s = S();
    s.languages = std::move(table.languages);
    s.rows = std::move(table.rows);
    // The current index is kept; it still fits because each table that passes Read has the same
    // number of languages.
    s.loaded = true;
    ++s.revision;
}

void Localization::Load() {
    auto file = Resources::TryLoad(kTablePath);
    if (!file) {
        Log::Warning(std::string("no localisation table (") + kTablePath + ".json); texts show their keys");
        State& s = S();
        // Marked as loaded even without a file, otherwise each lookup would try again and repeat
        // the warning.
        s.loaded = true;
        ++s.revision;
        return;
    }
    LoadFrom(file->root());
}

void Localization::EnsureLoaded() {
    if (!S().loaded) Load();
}

std::string Localization::Get(const std::string& key) {
    EnsureLoaded();
    const State& s = S();
    auto it = s.rows.find(key);
    if (it == s.rows.end()) return key;
    const std::string& text = it->second[static_cast<size_t>(s.current)];
    return text.empty() ? it->second[0] : text;
}

bool Localization::Has(const std::string& key) {
    EnsureLoaded();
    return S().rows.count(key) > 0;
}

bool Localization::SetLanguage(const std::string& language) {
    EnsureLoaded();
    const auto& names = S().languages;
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == language) return SetLanguageIndex(static_cast<int>(i));
    }
    return false;
}

bool Localization::SetLanguageIndex(int index) {
    EnsureLoaded();
    State& s = S();
    // With no table the list is empty, so every index is refused and the current one stays 0.
    if (index < 0 || index >= static_cast<int>(s.languages.size())) return false;
    // Choosing the language already in use leaves the revision alone, so nothing is refreshed for
    // it.
    if (s.current != index) {
        s.current = index;
        ++s.revision;
    }
    return true;
}

// Does not load the table, unlike language(), since the index is valid without it.
int Localization::languageIndex() { return S().current; }

std::string Localization::language() {
    EnsureLoaded();
    const State& s = S();
    return s.languages.empty() ? "English" : s.languages[static_cast<size_t>(s.current)];
}

const std::vector<std::string>& Localization::languages() {
    EnsureLoaded();
    return S().languages;
}

std::vector<std::string> Localization::AllTexts() {
    EnsureLoaded();
    std::vector<std::string> texts;
    // Texts come in key order with duplicates and empty ones kept.
    for (const auto& [key, row] : S().rows) texts.insert(texts.end(), row.begin(), row.end());
    return texts;
}

uint64_t Localization::revision() { return S().revision; }

}  // namespace furrow
