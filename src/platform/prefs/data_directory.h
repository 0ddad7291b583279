#pragma once
#include <filesystem>
#include <string>

namespace furrow {

// Where the player's files live: the --data-dir folder when given, else
// $XDG_DATA_HOME/furrow, else ~/.local/share/furrow.
class DataDirectory {
public:
    // The --data-dir override; an empty path goes back to the default location.
    static void SetOverride(const std::filesystem::path& dir);
    static std::filesystem::path Path();
    // The preference store database inside the data directory.
    static std::filesystem::path StoreFile();
    // The application's persistent data folder, a folder of its own inside the data
    // directory; created if missing.
    static std::filesystem::path PersistentDataPath();
    // The same folder's path, without creating it (a name to key things by).
    static std::filesystem::path PersistentDataFolder();
    // Deletes the persistent data folder and everything in it, but only when `path` names
    // exactly that folder: an empty path, a link, the data directory, a parent or any other
    // folder is refused and nothing is touched. Links inside are removed, never followed.
    // Returns whether the folder is gone; *reason says why not (or what was done).
    static bool DeletePersistentData(const std::filesystem::path& path, std::string* reason = nullptr);
};

}  // namespace furrow
