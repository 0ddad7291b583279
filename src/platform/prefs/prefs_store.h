#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace furrow {

// One stored value: integer, float or text.
using PrefValue = std::variant<int, float, std::string>;

struct PrefEntry {
    std::string key;
    PrefValue value;
};

// The local key-value preference store. Every value lives in memory; writes made during a
// frame are collected and written to the database in one transaction by Commit(), which the
// world calls at the end of each frame. A store without a file (InMemory) keeps values only
// for the life of the process.
//
// A key has exactly one kind: setting it with another kind replaces the old value, and a getter
// of another kind than the stored one returns its default (GetInt on a float key gives the
// default, it does not convert). Dropping the store without Commit() discards the open frame,
// just as a crash would; the owner commits before closing.
class PrefsStore {
public:
    // Opens (creating if needed) the database file. A file that is not a readable database is
    // renamed aside with a timestamp and a fresh store is started; *notice then receives a
    // short text for the player (a few lines: what happened and where the old file is).
    // Throws std::runtime_error only if no store can be made.
    static std::unique_ptr<PrefsStore> OpenFile(const std::filesystem::path& file, std::string* notice = nullptr);
    static std::unique_ptr<PrefsStore> InMemory();
    virtual ~PrefsStore();

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    // The value stored under the key with its kind, or null.
    const PrefValue* Find(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes this frame's changes in one transaction. Cheap when nothing changed.
    void Commit();
    bool HasPendingWrites() const { return !pending_.empty() || pendingDeleteAll_ || !pendingRecords_.empty(); }

    // Every key with its value, sorted by key (the state dump's "prefs").
    std::vector<PrefEntry> All() const;

    // Achievements and other records that keep a table of their own in the same database.
    // A new record is written with the frame's other changes by Commit(); DeleteAll leaves
    // records alone.
    bool HasRecord(const std::string& table, const std::string& id) const;
    void AddRecord(const std::string& table, const std::string& id);

    const std::filesystem::path& file() const { return file_; }

    // The store that PlayerPrefs reads and writes; the world installs it.
    static PrefsStore* Current();
    static void SetCurrent(PrefsStore* store);

private:
    PrefsStore();
    struct Db;
    void Set(const std::string& key, PrefValue value);
    void LoadFromDb();
    bool WritePending();
    std::unique_ptr<Db> db_;
    std::filesystem::path file_;
    std::map<std::string, PrefValue> values_;
    std::map<std::string, std::optional<PrefValue>> pending_;  // nullopt = delete
    bool pendingDeleteAll_ = false;
    std::map<std::string, std::set<std::string>> records_;
    std::vector<std::pair<std::string, std::string>> pendingRecords_;
    bool commitFailing_ = false;  // reports a failing disk once, not every frame
};

}  // namespace furrow
