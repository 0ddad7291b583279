/*
 * Keeps preferences and records in memory and mirrors them to an SQLite file. OpenFile loads both
 * tables once; from then on reads are served from the maps. Setters and deletes change the maps
 * and queue the same change, and Commit writes the queue in one transaction, keeping it if that
 * fails. A file that proves damaged or foreign while being opened is renamed aside and a fresh one
 * started; other errors go to the caller. A store without a database works the same way, except
 * that Commit just drops the queue.
 */
#include "platform/prefs/prefs_store.h"

#include <sqlite3.h>

#include <climits>
#include <ctime>
#include <stdexcept>
#include <system_error>
#include <type_traits>

#include "platform/scene/log.h"

namespace furrow {
namespace {

// Stored in the kind column; the numbers are part of the file format and match the order
// of the alternatives in PrefValue.
enum class Kind : int { Int = 0, Float = 1, Text = 2 };
// BindValue writes PrefValue's index() as the kind, so reordering the variant would change the
// meaning of stored rows; these checks stop the build instead.
static_assert(std::is_same_v<std::variant_alternative_t<static_cast<int>(Kind::Int), PrefValue>, int>);
static_assert(std::is_same_v<std::variant_alternative_t<static_cast<int>(Kind::Float), PrefValue>, float>);
static_assert(std::is_same_v<std::variant_alternative_t<static_cast<int>(Kind::Text), PrefValue>, std::string>);

// IF NOT EXISTS accepts a table of that name whatever its columns, so a foreign layout shows up
// only when PrepareStatements refers to the columns.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
    " int_value INTEGER, real_value REAL, text_value TEXT);"
    "CREATE TABLE IF NOT EXISTS records ("
    " table_name TEXT NOT NULL, id TEXT NOT NULL, PRIMARY KEY (table_name, id));";

PrefsStore* g_current = nullptr;

// The file is not a database this store can use (garbage, damaged pages, foreign schema).
// Only this moves a file aside; a locked file, a missing permission or a full disk is the
// environment's fault and must leave the player's file where it is.
struct UnreadableFile : std::runtime_error {
    using std::runtime_error::runtime_error;
};

bool IsDamage(int rc) {
    // The low byte is the primary code. With extended codes on, SQLITE_CORRUPT_VTAB (267) masks to
    // SQLITE_CORRUPT (11).
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

[[noreturn]] void Fail(sqlite3* handle, int rc, const std::string& what, bool schemaProblem = false) {
    // The text is copied before the throw, because unwinding closes the handle that owns it. A
    // plain SQLITE_ERROR counts as an unusable file only where the caller says the schema is in
    // question, as with a missing column.
    std::string message = what + ": " + (handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc));
    if (IsDamage(rc) || (schemaProblem && (rc & 0xff) == SQLITE_ERROR)) {
        throw UnreadableFile(message);
    }
    throw std::runtime_error(message);
}

std::string TimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
    return std::filesystem::path(file.string() + suffix);
}

// The companions SQLite keeps next to a database. A leftover log next to a fresh database
// could be replayed into it, so they travel with the file they belong to.
constexpr const char* kJournalSuffixes[] = {"-wal", "-journal"};

std::filesystem::path FreeAsideName(const std::filesystem::path& file) {
    const std::string base = file.string() + ".corrupt-" + TimeStamp();
    std::filesystem::path candidate = base;
    // Two files set aside within the same second share a stamp, so the second gets "-2". The log's
    // name must be free too, since the rename that follows would replace an existing file.
    for (int n = 2; std::filesystem::exists(candidate) || std::filesystem::exists(WithSuffix(candidate, "-wal")); ++n) {
        candidate = base + "-" + std::to_string(n);
    }
    return candidate;
}

void MoveOrThrow(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code error;
    std::filesystem::rename(from, to, error);
    if (error) {
        throw std::runtime_error("could not set aside " + from.string() + ": " + error.message());
    }
}

// Renames an unreadable database and its journals aside; returns the new name of the file.
std::filesystem::path SetAside(const std::filesystem::path& file) {
    std::filesystem::path aside = FreeAsideName(file);
    // The database goes first: if it cannot be moved, the throw leaves its journals still beside
    // it.
    MoveOrThrow(file, aside);
    for (const char* suffix : kJournalSuffixes) {
        std::error_code error;
        if (std::filesystem::exists(WithSuffix(file, suffix), error)) {
            MoveOrThrow(WithSuffix(file, suffix), WithSuffix(aside, suffix));
        }
    }
    std::error_code ignored;  // the shared-memory index is rebuilt from the log; nothing lives only there
    std::filesystem::remove(WithSuffix(file, "-shm"), ignored);
    return aside;
}

std::string SingleText(sqlite3* handle, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) Fail(handle, rc, sql);
    rc = sqlite3_step(statement);
    std::string text;
    if (rc == SQLITE_ROW && sqlite3_column_text(statement, 0)) {
        text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    // Finalized before the check so that a throw does not leak the statement; `text` already holds
    // its own copy.
    sqlite3_finalize(statement);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Fail(handle, rc, sql);
    return text;
}

void Exec(sqlite3* handle, const char* sql, bool schemaProblem = false) {
    int rc = sqlite3_exec(handle, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) Fail(handle, rc, sql, schemaProblem);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    // Blob and byte count keep text with embedded zero bytes whole; a null pointer reads as empty.
    const auto* text = static_cast<const char*>(sqlite3_column_blob(statement, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

// Reads one value row into the map; a row a hand edit left inconsistent is not read.
bool LoadRow(sqlite3_stmt* row, std::map<std::string, PrefValue>& values) {
    // The kind and the storage type of its column must agree, so a row marked Int with text in
    // int_value is skipped rather than coerced to a number.
    const int kind = sqlite3_column_int(row, 1);
    if (kind == static_cast<int>(Kind::Int) && sqlite3_column_type(row, 2) == SQLITE_INTEGER) {
        sqlite3_int64 value = sqlite3_column_int64(row, 2);
        // SQLite integers have 64 bits; 3000000000 would not fit an int, so the row is refused
        // instead of wrapped.
        if (value < INT_MIN || value > INT_MAX) return false;
        values[ColumnText(row, 0)] = static_cast<int>(value);
    } else if (kind == static_cast<int>(Kind::Float) && sqlite3_column_type(row, 3) != SQLITE_NULL) {
        values[ColumnText(row, 0)] = static_cast<float>(sqlite3_column_double(row, 3));
    } else if (kind == static_cast<int>(Kind::Text) && sqlite3_column_type(row, 4) == SQLITE_TEXT) {
        values[ColumnText(row, 0)] = ColumnText(row, 4);
    } else {
        return false;
    }
    return true;
}

}  // namespace

// The open database with the statements every commit reuses.
struct PrefsStore::Db {
    sqlite3* handle = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    sqlite3_stmt* addRecord = nullptr;

    // Also runs when Open throws halfway: unset statements are null, which finalize accepts.
    // Statements go before the handle, and closing rolls back a transaction still open.
    ~Db() {
        for (sqlite3_stmt* statement : {begin, commit, rollback, upsert, remove, removeAll, addRecord}) {
            sqlite3_finalize(statement);
        }
        sqlite3_close_v2(handle);
    }

    sqlite3_stmt* Prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        int rc = sqlite3_prepare_v3(handle, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
        if (rc != SQLITE_OK) Fail(handle, rc, sql, true);
        return statement;
    }

    // Runs a statement that returns no rows and makes it ready for the next use.
    bool Run(sqlite3_stmt* statement) {
        int rc = sqlite3_step(statement);
        // Reset also after a failure, or the statement could hold its locks and reject new
        // bindings.
        sqlite3_reset(statement);
        return rc == SQLITE_DONE;
    }

    void BindValue(const std::string& key, const PrefValue& value) {
        // SQLITE_STATIC means SQLite keeps the pointer, so key and value must stay alive and
        // unchanged until the statement has run; the entries of pending_ do.
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, static_cast<int>(value.index()));
        // Bindings survive a reset. Without the nulls, an int saved after a text would carry that
        // earlier text in its row.
        sqlite3_bind_null(upsert, 3);
        sqlite3_bind_null(upsert, 4);
        sqlite3_bind_null(upsert, 5);
        if (const int* number = std::get_if<int>(&value)) {
            sqlite3_bind_int(upsert, 3, *number);
        } else if (const float* real = std::get_if<float>(&value)) {
            sqlite3_bind_double(upsert, 4, *real);
        } else {
            const std::string& text = std::get<std::string>(value);
            sqlite3_bind_text(upsert, 5, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
    }

    static std::unique_ptr<Db> Open(const std::filesystem::path& file) {
        auto db = std::make_unique<Db>();
        int rc = sqlite3_open_v2(file.c_str(), &db->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        // Opening does not read the content yet, so garbage is first noticed by the integrity
        // check below. On failure ~Db still closes the handle.
        if (rc != SQLITE_OK) Fail(db->handle, rc, "opening " + file.string());
        sqlite3_extended_result_codes(db->handle, 1);
        sqlite3_busy_timeout(db->handle, 1000);
        // Closing normally folds the log into the file and deletes it; until the file has
        // proved sound, a close must leave both as they are so they can be set aside intact.
        db->FoldLogOnClose(false);
        std::string check = SingleText(db->handle, "PRAGMA quick_check");
        if (check != "ok") throw UnreadableFile("integrity check: " + check);
        // The tables are made and checked in one transaction so that a file of another shape
        // is set aside exactly as it was found.
        Exec(db->handle, "BEGIN");
        Exec(db->handle, kSchema, true);
        db->PrepareStatements();
        Exec(db->handle, "COMMIT");
        // After COMMIT, because SQLite does not switch to or from the write-ahead log inside a
        // transaction.
        db->ChooseJournal();
        return db;
    }

    void FoldLogOnClose(bool fold) {
        sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, fold ? 0 : 1, nullptr);
    }

    // The write-ahead log keeps the file sound through a crash even without a sync per
    // commit. Where the file system cannot host it, the rollback journal needs full syncs.
    void ChooseJournal() {
        if (SingleText(handle, "PRAGMA journal_mode=WAL") == "wal") {
            Exec(handle, "PRAGMA synchronous=NORMAL");
        } else {
            Log::Warning("Preference store: write-ahead log unavailable, using a synced rollback journal");
            Exec(handle, "PRAGMA synchronous=FULL");
        }
    }

    void PrepareStatements() {
        // Takes the write lock at the start, so a competing writer makes the begin fail rather
        // than a statement halfway through.
        begin = Prepare("BEGIN IMMEDIATE");
        commit = Prepare("COMMIT");
        rollback = Prepare("ROLLBACK");
        // Setting all value columns on conflict clears the old one when a key changes type, say
        // from text to int.
        upsert = Prepare(
            "INSERT INTO prefs (key, kind, int_value, real_value, text_value) VALUES (?1, ?2, ?3, ?4, ?5)"
            " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, int_value = excluded.int_value,"
            " real_value = excluded.real_value, text_value = excluded.text_value");
        remove = Prepare("DELETE FROM prefs WHERE key = ?1");
        removeAll = Prepare("DELETE FROM prefs");
        addRecord = Prepare("INSERT INTO records (table_name, id) VALUES (?1, ?2) ON CONFLICT DO NOTHING");
    }
};

PrefsStore::PrefsStore() = default;

// Does not commit: queued changes are dropped with the store, so Commit has to come first.
// Clearing g_current keeps PlayerPrefs from using a destroyed store.
PrefsStore::~PrefsStore() {
    if (g_current == this) g_current = nullptr;
}

std::unique_ptr<PrefsStore> PrefsStore::InMemory() {
    return std::unique_ptr<PrefsStore>(new PrefsStore());
}

std::unique_ptr<PrefsStore> PrefsStore::OpenFile(const std::filesystem::path& file, std::string* notice) {
    if (notice) notice->clear();
    std::error_code error;
    // The error is not checked here: without the folder, opening the database fails and reports
    // it.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);

    auto open = [&file] {
        std::unique_ptr<PrefsStore> store(new PrefsStore());
        store->file_ = file;
        store->db_ = Db::Open(file);
        store->LoadFromDb();
        // Only now, with the rows read, may a close fold the log into the file. A throw before
        // this point destroys the store, which closes the file before SetAside renames it.
        store->db_->FoldLogOnClose(true);
        return store;
    };
    try {
        return open();
    } catch (const UnreadableFile& unreadable) {
        std::filesystem::path aside = SetAside(file);
        Log::Warning("Preference store " + file.string() + " is unreadable (" + unreadable.what() +
                     "); moved to " + aside.string());
        if (notice) {
            *notice = "Your saved game could not be read, so a new game was started.\nThe old save was kept aside as\n" +
                      aside.string();
        }
        // One retry, on what is now a new file. A second UnreadableFile leaves as a plain
        // runtime_error, and nothing more is moved.
        try {
            return open();
        } catch (const UnreadableFile& again) {
            throw std::runtime_error(std::string("cannot create a preference store: ") + again.what());
        }
    }
}

void PrefsStore::LoadFromDb() {
    sqlite3_stmt* rows = db_->Prepare("SELECT key, kind, int_value, real_value, text_value FROM prefs");
    int rc;
    int skipped = 0;
    while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
        if (!LoadRow(rows, values_)) ++skipped;
    }
    sqlite3_finalize(rows);
    if (rc != SQLITE_DONE) Fail(db_->handle, rc, "reading preferences");
    if (skipped > 0) Log::Warning("Preference store: ignored " + std::to_string(skipped) + " malformed values");

    sqlite3_stmt* records = db_->Prepare("SELECT table_name, id FROM records");
    while ((rc = sqlite3_step(records)) == SQLITE_ROW) {
        records_[ColumnText(records, 0)].insert(ColumnText(records, 1));
    }
    sqlite3_finalize(records);
    if (rc != SQLITE_DONE) Fail(db_->handle, rc, "reading records");
}

int PrefsStore::GetInt(const std::string& key, int defaultValue) const {
    auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    // get_if gives null for another type: a key saved with SetFloat reads as defaultValue here.
    const int* value = std::get_if<int>(&found->second);
    return value ? *value : defaultValue;
}

float PrefsStore::GetFloat(const std::string& key, float defaultValue) const {
    auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    const float* value = std::get_if<float>(&found->second);
    return value ? *value : defaultValue;
}

std::string PrefsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    const std::string* value = std::get_if<std::string>(&found->second);
    return value ? *value : defaultValue;
}

void PrefsStore::Set(const std::string& key, PrefValue value) {
    // Reads see the value at once. The queue keeps one entry per key, so ten changes before a
    // Commit cost one write.
    values_[key] = value;
    pending_[key] = std::move(value);
}

void PrefsStore::SetInt(const std::string& key, int value) { Set(key, value); }
void PrefsStore::SetFloat(const std::string& key, float value) { Set(key, value); }
void PrefsStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }

bool PrefsStore::HasKey(const std::string& key) const { return values_.count(key) > 0; }

// The pointer into the map stays valid until the key is deleted; a later Set changes the value
// behind it.
const PrefValue* PrefsStore::Find(const std::string& key) const {
    auto found = values_.find(key);
    return found == values_.end() ? nullptr : &found->second;
}

void PrefsStore::DeleteKey(const std::string& key) {
    values_.erase(key);
    // An empty optional marks a delete and replaces a queued value for the key, so the old value
    // cannot be written after it.
    pending_[key] = std::nullopt;
}

void PrefsStore::DeleteAll() {
    values_.clear();
    // Queued changes are older than the wipe and covered by it. After Set a, DeleteAll, Set b,
    // Commit runs the wipe and then writes b alone. Records are not touched.
    pending_.clear();
    pendingDeleteAll_ = true;
}

std::vector<PrefEntry> PrefsStore::All() const {
    std::vector<PrefEntry> entries;
    entries.reserve(values_.size());
    for (const auto& [key, value] : values_) entries.push_back({key, value});
    return entries;
}

bool PrefsStore::HasRecord(const std::string& table, const std::string& id) const {
    auto found = records_.find(table);
    return found != records_.end() && found->second.count(id) > 0;
}

void PrefsStore::AddRecord(const std::string& table, const std::string& id) {
    // insert reports false for a known id, so a repeat queues nothing.
    if (records_[table].insert(id).second) pendingRecords_.emplace_back(table, id);
}

void PrefsStore::Commit() {
    if (!HasPendingWrites()) return;
    if (db_ && !WritePending()) return;  // the frame stays pending and is tried again next frame
    pending_.clear();
    pendingDeleteAll_ = false;
    pendingRecords_.clear();
}

bool PrefsStore::WritePending() {
    Db& db = *db_;
    // Each step runs only if the ones before it succeeded, so the transaction is committed whole
    // or not at all. The wipe goes first, or it would delete the values written in the same
    // commit.
    bool written = db.Run(db.begin);
    if (written && pendingDeleteAll_) written = db.Run(db.removeAll);
    for (auto entry = pending_.begin(); written && entry != pending_.end(); ++entry) {
        const std::string& key = entry->first;
        if (entry->second) {
            db.BindValue(key, *entry->second);
            written = db.Run(db.upsert);
        } else {
            sqlite3_bind_text(db.remove, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            written = db.Run(db.remove);
        }
    }
    for (auto record = pendingRecords_.begin(); written && record != pendingRecords_.end(); ++record) {
        sqlite3_bind_text(db.addRecord, 1, record->first.data(), static_cast<int>(record->first.size()), SQLITE_STATIC);
        sqlite3_bind_text(db.addRecord, 2, record->second.data(), static_cast<int>(record->second.size()), SQLITE_STATIC);
        written = db.Run(db.addRecord);
    }
    if (written) written = db.Run(db.commit);
    if (!written) {
        // Logged once per outage, not on each retry, and before the rollback, which would replace
        // SQLite's message.
        if (!commitFailing_) Log::Error(std::string("Preference store: cannot save: ") + sqlite3_errmsg(db.handle));
        // Autocommit is on when no transaction is open, as after a failed begin or when SQLite has
        // rolled back by itself; a ROLLBACK would then be an error.
        if (!sqlite3_get_autocommit(db.handle)) db.Run(db.rollback);
        commitFailing_ = true;
        return false;
    }
    if (commitFailing_) Log::Info("Preference store: saving works again");
    commitFailing_ = false;
    return true;
}

PrefsStore* PrefsStore::Current() { return g_current; }

void PrefsStore::SetCurrent(PrefsStore* store) { g_current = store; }

}  // namespace furrow
