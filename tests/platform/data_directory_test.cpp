/*
 * Checks where the game's data directory is found and, above all, what its delete function refuses
 * to remove. Each test works in a temporary tree of its own, with the directory override pointing
 * into it, so the user's real data stays out of reach. The deletion tests place marker files
 * inside and outside the persistent folder and look for them afterwards, so removing too much
 * shows as a missing file.
 */
#include "platform/prefs/data_directory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <optional>

namespace furrow {
namespace {

namespace fs = std::filesystem;

// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied because the pointer from getenv may stop being valid once the
        // variable is changed.
        if (const char* old = std::getenv(name)) old_ = old;
        // A null value removes the variable, which is a different case from setting it to an empty
        // string.
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // An empty optional means the variable did not exist, so it is removed again and not left
    // behind as an empty one.
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    // Kept as a bare pointer, so the name must outlive the object; the callers pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

class DataDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id separates test programs running side by side, and the counter separates
        // tests within one process.
        static std::atomic<int> counter{0};
        root_ = fs::temp_directory_path() /
                ("furrow-datadir-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        // Process ids are reused, so a tree left by an earlier run that broke off could have the
        // same name.
        fs::remove_all(root_);
        data_ = root_ / "data";
        fs::create_directories(data_);
        // Must come before any path is asked for, or the first call would resolve to the user's
        // own folder.
        DataDirectory::SetOverride(data_);
    }
    void TearDown() override {
        DataDirectory::SetOverride({});
        fs::remove_all(root_);
    }

    // A persistent folder with a file in it, so a wrong deletion shows.
    fs::path FilledPersistentFolder() {
        // This call also creates the folder; without it the marker file below could not be opened.
        fs::path folder = DataDirectory::PersistentDataPath();
        std::ofstream(folder / "mask0.png") << "pixels";
        return folder;
    }

    fs::path root_;
    fs::path data_;
};

TEST_F(DataDirectoryTest, ResolvesOverrideThenXdgThenHome) {
    struct Case {
        const char* name;
        const char* override;
        const char* xdg;
        const char* home;
        fs::path expected;
    };
    const Case cases[] = {
        {"override wins", "/srv/game", "/xdg", "/home/p", "/srv/game"},
        {"xdg", nullptr, "/xdg", "/home/p", "/xdg/furrow"},
        {"relative xdg is ignored", nullptr, "relative/dir", "/home/p", "/home/p/.local/share/furrow"},
        {"empty xdg is ignored", nullptr, "", "/home/p", "/home/p/.local/share/furrow"},
        {"home", nullptr, nullptr, "/home/p", "/home/p/.local/share/furrow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both variables are set for one case and restored at the end of each pass, in reverse
        // order, so no case sees the values of the one before.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        // An empty path means no override, which lets the lookup go on to the environment.
        DataDirectory::SetOverride(c.override ? fs::path(c.override) : fs::path());
        EXPECT_EQ(DataDirectory::Path(), c.expected);
        EXPECT_EQ(DataDirectory::StoreFile(), c.expected / "prefs.db");
    }
}

TEST_F(DataDirectoryTest, RelativeOverrideIsFixedToTheStartingFolder) {
    // The expected path is absolute, so a store opened with it stays in place if the process later
    // changes its working directory.
    DataDirectory::SetOverride("saves");
    EXPECT_EQ(DataDirectory::Path(), fs::current_path() / "saves");
}

TEST_F(DataDirectoryTest, PersistentFolderIsCreatedInsideTheDataDirectory) {
    const fs::path folder = DataDirectory::PersistentDataPath();
    EXPECT_EQ(folder, data_ / "persistent");
    EXPECT_TRUE(fs::is_directory(folder));
}

TEST_F(DataDirectoryTest, DeletionOfAnythingButTheFolderIsRefused) {
    const fs::path folder = FilledPersistentFolder();
    // A decoy with the right folder name in the wrong parent, so a check that compares just the
    // last part of the path would fail here.
    fs::create_directories(root_ / "elsewhere" / "persistent");
    std::ofstream(root_ / "elsewhere" / "persistent" / "keep") << "keep";
    fs::create_directories(folder / "sub");
    fs::create_symlink(folder, root_ / "link");
    fs::create_symlink(folder, root_ / "elsewhere" / "linked");

    // The last entry means two things. Read as text, linked/.. cancels out and leaves
    // elsewhere/persistent; the file system instead follows the link into the real folder, whose
    // parent is data_, and so arrives at the real persistent folder. Either way it must be
    // refused.
    const fs::path refused[] = {
        "",                                       // nothing given
        data_,                                    // the parent
        root_,                                    // further up
        folder / "sub",                           // a folder inside
        folder / "sub" / "..",                    // the folder, spelled through another
        root_ / "link",                           // a link to the folder
        root_ / "elsewhere" / "persistent",       // a folder of the same name elsewhere
        data_ / "persistent-old",                 // a sibling
        root_ / "elsewhere" / "linked" / ".." / "persistent",
    };
    for (const fs::path& path : refused) {
        SCOPED_TRACE(path.string());
        std::string reason;
        EXPECT_FALSE(DataDirectory::DeletePersistentData(path, &reason));
        EXPECT_NE(reason, "");
        // Both markers are looked at after each refusal, since returning false would be worthless
        // if something had already been removed.
        EXPECT_TRUE(fs::exists(folder / "mask0.png"));
        EXPECT_TRUE(fs::exists(root_ / "elsewhere" / "persistent" / "keep"));
    }
}

TEST_F(DataDirectoryTest, AFolderReplacedByALinkIsNotFollowed) {
    fs::create_directories(root_ / "outside");
    std::ofstream(root_ / "outside" / "precious") << "keep";
    // The link stands exactly where the persistent folder belongs, so comparing names cannot tell
    // them apart; the deletion has to notice that it is a link.
    fs::create_directory_symlink(root_ / "outside", data_ / "persistent");

    std::string reason;
    EXPECT_FALSE(DataDirectory::DeletePersistentData(data_ / "persistent", &reason));
    EXPECT_NE(reason, "");
    EXPECT_TRUE(fs::exists(root_ / "outside" / "precious"));
}

TEST_F(DataDirectoryTest, DeletesTheFolderButNothingItsLinksPointAt) {
    const fs::path folder = FilledPersistentFolder();
    fs::create_directories(folder / "fields" / "3");
    std::ofstream(folder / "fields" / "3" / "mask") << "mask";
    fs::create_directories(root_ / "outside");
    std::ofstream(root_ / "outside" / "precious") << "keep";
    // One link to a folder and one to a file. Deletion must remove the links themselves and leave
    // what they lead to.
    fs::create_directory_symlink(root_ / "outside", folder / "dir-link");
    fs::create_symlink(root_ / "outside" / "precious", folder / "file-link");

    std::string reason;
    // The path as the game holds it, with a trailing separator as a caller might add.
    EXPECT_TRUE(DataDirectory::DeletePersistentData(folder.string() + "/", &reason)) << reason;
    // symlink_status looks at the entry itself, so even a link with a missing target left at this
    // place would count as still there.
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder)));
    EXPECT_TRUE(fs::exists(root_ / "outside" / "precious"));
    EXPECT_TRUE(fs::exists(data_));

    // The second call finds nothing to delete and must still report success, so a caller can
    // repeat it freely.
    EXPECT_TRUE(DataDirectory::DeletePersistentData(folder, &reason)) << "already gone counts as done";
    EXPECT_TRUE(fs::is_directory(DataDirectory::PersistentDataPath())) << "made again on demand";
}

}  // namespace
}  // namespace furrow
