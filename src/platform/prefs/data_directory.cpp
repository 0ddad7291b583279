/*
 * Works out where the player's files live and guards the one recursive delete made there. Path is
 * computed afresh on each call from the override, the environment and the account's home; the
 * store file and the persistent folder are fixed names below it. Only PersistentDataPath creates
 * anything. DeletePersistentData checks the caller's path in steps and then deletes a path built
 * from its own data directory.
 */
#include "platform/prefs/data_directory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

#include "platform/scene/log.h"

namespace furrow {
namespace {

constexpr const char* kAppFolder = "furrow";
constexpr const char* kStoreName = "prefs.db";
constexpr const char* kPersistentFolder = "persistent";

std::filesystem::path g_override;

// The base directory standard: a relative value is invalid and must be ignored.
std::filesystem::path AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return {};
    std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path();
}

std::filesystem::path HomeDirectory() {
    std::filesystem::path home = AbsoluteFromEnvironment("HOME");
    if (!home.empty()) return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // Used when HOME is unset, empty or relative. pw_dir points into `buffer`, so the returned
    // path copies the text before the buffer goes.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir) {
        return found->pw_dir;
    }
    return {};
}

bool Fail(std::string* reason, const std::string& why) {
    if (reason) *reason = why;
    return false;
}

std::filesystem::path WithoutTrailingSeparator(const std::filesystem::path& path) {
    // "/data/persistent/" has an empty filename and becomes "/data/persistent". Without this the
    // name check would fail, and the trailing slash would make the link check look at a link's
    // target.
    return path.has_filename() ? path : path.parent_path();
}

}  // namespace

void DataDirectory::SetOverride(const std::filesystem::path& dir) {
    // Fixed now so a later change of working directory cannot move the player's files.
    g_override = dir.empty() ? dir : std::filesystem::absolute(dir).lexically_normal();
}

std::filesystem::path DataDirectory::Path() {
    if (!g_override.empty()) return g_override;
    std::filesystem::path base = AbsoluteFromEnvironment("XDG_DATA_HOME");
    if (base.empty()) {
        std::filesystem::path home = HomeDirectory();
        if (home.empty()) {
            Log::Warning("No home directory; keeping game data in the temporary directory");
            // The user id keeps accounts that share the temporary directory apart: user 1000 gets
            // furrow-1000/.local/share/furrow.
            home = std::filesystem::temp_directory_path() / ("furrow-" + std::to_string(getuid()));
        }
        base = home / ".local" / "share";
    }
    return base / kAppFolder;
}

std::filesystem::path DataDirectory::StoreFile() { return Path() / kStoreName; }

std::filesystem::path DataDirectory::PersistentDataFolder() { return Path() / kPersistentFolder; }

std::filesystem::path DataDirectory::PersistentDataPath() {
    std::filesystem::path folder = PersistentDataFolder();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Failure is only logged; the caller gets the path even when the folder could not be made.
    if (error) Log::Warning("Cannot create " + folder.string() + ": " + error.message());
    return folder;
}

bool DataDirectory::DeletePersistentData(const std::filesystem::path& path, std::string* reason) {
    if (path.empty()) return Fail(reason, "no folder given");
    std::error_code error;
    // absolute() only puts the working directory in front; links and dots stay in the path for the
    // checks below to see.
    const std::filesystem::path given = WithoutTrailingSeparator(std::filesystem::absolute(path, error));
    if (error) return Fail(reason, "cannot resolve " + path.string() + ": " + error.message());

    for (const std::filesystem::path& part : given) {
        // ".." after a link climbs out of the link's target, not back along the text
        if (part == "." || part == "..") return Fail(reason, path.string() + " must name the folder directly");
    }
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(given, error))) {
        return Fail(reason, path.string() + " is a link, not the persistent data folder");
    }
    // Only the folder's own entry inside the real data directory qualifies. The parent is
    // compared resolved, so a data directory reached through a link still matches.
    if (given.filename() != kPersistentFolder) return Fail(reason, path.string() + " is not the persistent data folder");
    // weakly_canonical resolves links in the part that exists and accepts a missing tail, so this
    // works before the data directory is made.
    const std::filesystem::path dataDir = std::filesystem::weakly_canonical(Path(), error);
    if (error) return Fail(reason, "cannot resolve the data directory: " + error.message());
    const std::filesystem::path parent = std::filesystem::weakly_canonical(given.parent_path(), error);
    if (error || parent != dataDir) return Fail(reason, path.string() + " is not the persistent data folder");

    const std::filesystem::path folder = dataDir / kPersistentFolder;
    const std::filesystem::file_status status = std::filesystem::symlink_status(folder, error);
    // Tested before `error`, which a missing entry may set as well; having nothing to delete
    // counts as success.
    if (status.type() == std::filesystem::file_type::not_found) {
        if (reason) *reason = "nothing to delete";
        return true;
    }
    if (error) return Fail(reason, "cannot inspect " + folder.string() + ": " + error.message());
    if (std::filesystem::is_symlink(status)) return Fail(reason, folder.string() + " is a link, not a folder");
    if (!std::filesystem::is_directory(status)) return Fail(reason, folder.string() + " is not a folder");

    // remove_all removes links inside as links; it never descends through them.
    const std::uintmax_t removed = std::filesystem::remove_all(folder, error);
    if (error) return Fail(reason, "deleting " + folder.string() + " failed: " + error.message());
    // The count includes the folder itself: three files in it report 4 entries.
    if (reason) *reason = "deleted " + std::to_string(removed) + " entries";
    return true;
}

}  // namespace furrow
