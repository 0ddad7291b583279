/*
 * Tests the save store through what is left on disk: tests write, close or kill the writer, then
 * open the same file again and compare. Writes are pending until Commit, which must store a frame
 * as a whole or not at all. A file that cannot be read is expected to be moved aside with its log
 * and replaced by an empty store, and a notice names it. ReopenIntact separates the two outcomes
 * by insisting that no such replacement took place. The last tests cover the store without a file
 * and the static PlayerPrefs access to the current store.
 */
#include "platform/prefs/prefs_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

#include "platform/prefs/player_prefs.h"
#include "platform/scene/log.h"

namespace furrow {
namespace {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary directory, removed afterwards.
class PrefsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Together with the process id this gives each test a folder of its own, even when several
        // test programs run at once.
        static std::atomic<int> counter{0};
        dir_ = fs::temp_directory_path() /
               ("furrow-prefs-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = dir_ / "prefs.db";
    }
    void TearDown() override {
        // The current store is shared by the whole process, so it is cleared before the next test
        // can see it.
        PrefsStore::SetCurrent(nullptr);
        fs::remove_all(dir_);
    }

    // Opens the test's file; notice receives the message meant for the player and stays empty when
    // the file was read normally.
    std::unique_ptr<PrefsStore> Reopen(std::string* notice = nullptr) { return PrefsStore::OpenFile(file_, notice); }

    // Reopens and insists the file was read as a sound database, not set aside.
    std::unique_ptr<PrefsStore> ReopenIntact() {
        std::string notice;
        auto store = Reopen(&notice);
        // These checks record a failure but still return the store, so the caller's own checks run
        // as well and show what was read.
        EXPECT_EQ(notice, "");
        EXPECT_EQ(AsideFiles().size(), 0u);
        return store;
    }

    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            if (entry.path().filename().string().find(".corrupt-") != std::string::npos) found.push_back(entry.path());
        }
        // Directory order is not defined. Sorting also puts a file ahead of its own log, because a
        // name comes before the same name with "-wal" added.
        std::sort(found.begin(), found.end());
        return found;
    }

    fs::path dir_;
    fs::path file_;
};

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The empty braces stand for the end-of-stream iterator. Binary mode and an iterator over the
    // raw buffer keep every byte, including zeros and line ends.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    // The stream is a temporary, so it is flushed and closed by the end of this statement and the
    // store can open the file straight after.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// "prefs.db.corrupt-" followed by YYYYmmdd-HHMMSS.
bool IsTimestampedAsideName(const std::string& name) {
    const std::string prefix = "prefs.db.corrupt-";
    // The min keeps substr from throwing on a name shorter than the prefix; such a name then fails
    // the checks below.
    const std::string stamp = name.substr(std::min(prefix.size(), name.size()));
    // Eight digits, a hyphen at index 8 and six digits make 15 characters. A suffix added to avoid
    // a clash would make the stamp longer and is not accepted here.
    if (name.rfind(prefix, 0) != 0 || stamp.size() != 15 || stamp[8] != '-') return false;
    for (size_t i = 0; i < stamp.size(); ++i) {
        // isdigit is undefined for negative values, which a plain char can hold, hence the cast.
        if (i != 8 && !std::isdigit(static_cast<unsigned char>(stamp[i]))) return false;
    }
    return true;
}

// The shell's exit status is 0 when the command is found. Tests that need a second SQLite program
// skip themselves otherwise.
bool HaveSqliteShell() { return std::system("command -v sqlite3 >/dev/null 2>&1") == 0; }

TEST_F(PrefsStoreTest, ValuesAndRecordsSurviveReopen) {
    // The length is given because the constructor would otherwise stop at the zero byte and keep
    // just "a".
    const std::string withNul("a\0b", 3);
    {
        // The inner block destroys the store, so the checks after it read from the file and not
        // from memory.
        auto store = Reopen();
        store->SetInt("money", 5000);
        // The smallest int. It is written as a sum because 2147483648 does not fit an int before
        // the minus sign is applied.
        store->SetInt("negative", -2147483647 - 1);
        store->SetFloat("vehicle_pos_x12", 10.5f);
        store->SetFloat("tiny", 1e-30f);
        store->SetString("lang", "Italian");
        store->SetString("empty", "");
        store->SetString("binary", withNul);
        // Quotes and SQL text in a key must be stored as plain data; the table has to survive and
        // the key must be found again unchanged.
        store->SetString("it's; DROP TABLE prefs; --", "naïve ünïcode");
        store->AddRecord("achievements", "first_harvest");
        store->Commit();
    }
    auto store = ReopenIntact();
    EXPECT_EQ(store->GetInt("money"), 5000);
    EXPECT_EQ(store->GetInt("negative"), -2147483647 - 1);
    EXPECT_EQ(store->GetFloat("vehicle_pos_x12"), 10.5f);
    EXPECT_EQ(store->GetFloat("tiny"), 1e-30f);
    EXPECT_EQ(store->GetString("lang"), "Italian");
    EXPECT_TRUE(store->HasKey("empty"));
    // An empty string that was stored is a value, so the default must not take its place.
    EXPECT_EQ(store->GetString("empty", "default"), "");
    EXPECT_EQ(store->GetString("binary"), withNul);
    EXPECT_EQ(store->GetString("it's; DROP TABLE prefs; --"), "naïve ünïcode");
    EXPECT_FALSE(store->HasKey("never"));
    EXPECT_EQ(store->GetInt("never", 7), 7);
    EXPECT_TRUE(store->HasRecord("achievements", "first_harvest"));
    EXPECT_FALSE(store->HasRecord("achievements", "other"));
    EXPECT_FALSE(store->HasRecord("leaderboards", "first_harvest"));

    std::vector<std::string> keys;
    for (const PrefEntry& entry : store->All()) keys.push_back(entry.key);
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    // Eight keys were written above; the achievement is a record and must not appear among them.
    EXPECT_EQ(keys.size(), 8u);
}

TEST_F(PrefsStoreTest, DeletionsSurviveReopenAndDeleteAllKeepsRecords) {
    {
        auto store = Reopen();
        store->SetInt("a", 1);
        store->SetInt("b", 2);
        store->SetInt("c", 3);
        store->AddRecord("achievements", "x");
        store->Commit();
        // "a" is already committed at this point, so the deletion has to reach the file and not
        // merely cancel a pending write.
        store->DeleteKey("a");
        store->Commit();
    }
    {
        auto store = ReopenIntact();
        EXPECT_FALSE(store->HasKey("a"));
        EXPECT_EQ(store->GetInt("b"), 2);
        store->DeleteAll();
        // The clear and the new value are pending together. If the commit applied them in the
        // wrong order, "after" would be wiped as well.
        store->SetInt("after", 9);  // written in the same frame, after the clear
        // Not committed yet, so reads must already respect the pending clear although the file
        // still holds "b".
        EXPECT_FALSE(store->HasKey("b"));
        store->Commit();
    }
    auto store = ReopenIntact();
    EXPECT_EQ(store->All().size(), 1u);
    EXPECT_EQ(store->GetInt("after"), 9);
    // DeleteAll empties the values but leaves records alone, so an achievement outlives a new
    // game.
    EXPECT_TRUE(store->HasRecord("achievements", "x"));
}

TEST_F(PrefsStoreTest, AKeyHasOneKindAndOtherGettersGiveTheirDefault) {
    {
        auto store = Reopen();
        store->SetInt("gametime", 7);
        // Replaces both value and kind under the same key. Left as two entries, the int would
        // still answer GetInt and the count below would be 3.
        store->SetFloat("gametime", 7.5f);  // the float replaces the int
        store->SetString("lang", "German");
        store->Commit();
    }
    auto store = ReopenIntact();
    EXPECT_EQ(store->GetFloat("gametime"), 7.5f);
    // No conversion takes place: asking for an int where a float is stored gives the caller's
    // default, not 7.
    EXPECT_EQ(store->GetInt("gametime", -1), -1);
    EXPECT_EQ(store->GetString("gametime", "none"), "none");
    EXPECT_EQ(store->GetInt("lang", -1), -1);
    EXPECT_EQ(store->GetFloat("lang", 2.0f), 2.0f);
    EXPECT_EQ(store->All().size(), 2u);
}

TEST_F(PrefsStoreTest, PendingWritesAreReadAtOnceButOnlyCommittedOnesAreKept) {
    {
        auto store = Reopen();
        store->SetInt("money", 100);
        // A pending write is visible to reads at once, and Commit is what clears the pending
        // state.
        EXPECT_TRUE(store->HasPendingWrites());
        EXPECT_EQ(store->GetInt("money"), 100);
        store->Commit();
        EXPECT_FALSE(store->HasPendingWrites());

        // Overwrites a committed value, adds a new key and adds a record, so all three kinds of
        // pending change are shown to vanish.
        store->SetInt("money", 200);
        store->SetInt("tutorial", 3);
        store->AddRecord("achievements", "late");
        EXPECT_EQ(store->GetInt("money"), 200);
        EXPECT_TRUE(store->HasRecord("achievements", "late"));
        // dropped without Commit: the open frame is gone, as after a crash
    }
    auto store = ReopenIntact();
    EXPECT_EQ(store->GetInt("money"), 100);
    EXPECT_FALSE(store->HasKey("tutorial"));
    EXPECT_FALSE(store->HasRecord("achievements", "late"));
}

// One frame of the crash tests: every key carries the frame number, so a torn frame shows as
// keys with different numbers.
void WriteFrame(PrefsStore& store, int frame, int keys, size_t textSize) {
    store.SetInt("frame", frame);
    for (int i = 0; i < keys; ++i) {
        store.SetInt("k" + std::to_string(i), frame);
        // The letter follows the frame number, 'b' for frame 1 and again for frame 27, so texts
        // from neighbouring frames always differ.
        store.SetString("t" + std::to_string(i), std::string(textSize, static_cast<char>('a' + frame % 26)));
    }
}

// Checks that the store holds exactly one whole frame and returns its number.
int WholeFrame(const PrefsStore& store, int keys, size_t textSize) {
    // This one key sets the number the others must match, so a mixture of two frames fails
    // whichever of them it came from.
    const int frame = store.GetInt("frame", -1);
    for (int i = 0; i < keys; ++i) {
        EXPECT_EQ(store.GetInt("k" + std::to_string(i), -1), frame) << "key " << i;
        EXPECT_EQ(store.GetString("t" + std::to_string(i)), std::string(textSize, static_cast<char>('a' + frame % 26)))
            << "text " << i;
    }
    return frame;
}

int WaitForKill(pid_t child) {
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    // A child that ended by itself hit an error before the kill, so its exit status is printed to
    // help find the cause.
    EXPECT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    // Gives the signal number, or 0 for a child that was not killed, which then also fails the
    // caller's comparison.
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

TEST_F(PrefsStoreTest, KillBeforeCommitKeepsEveryEarlierFrame) {
    constexpr int kKeys = 100;
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The store is opened after the fork, in the child. An SQLite connection must not be carried
    // from one process into another.
    if (child == 0) {
        auto store = PrefsStore::OpenFile(file_);
        for (int frame = 1; frame <= 5; ++frame) {
            WriteFrame(*store, frame, kKeys, 16);
            store->Commit();
        }
        // Frame 6 is far larger than the others, 40001 writes, and is never committed, so anything
        // the store let through to the file early would show up in the checks.
        WriteFrame(*store, 6, 20000, 16);
        store->SetInt("unsaved", 1);
        // SIGKILL cannot be caught, so no destructor runs and nothing gets a chance to flush or
        // roll back.
        raise(SIGKILL);
        // Should the signal fail, the child leaves here without running the parent's test code a
        // second time, and WaitForKill reports the exit.
        _exit(0);
    }
    EXPECT_EQ(WaitForKill(child), SIGKILL);

    auto store = ReopenIntact();
    EXPECT_EQ(WholeFrame(*store, kKeys, 16), 5);
    EXPECT_FALSE(store->HasKey("unsaved"));
    // Frames 1 to 5 wrote k0 to k99, so k100 could have come from frame 6 alone.
    EXPECT_FALSE(store->HasKey("k" + std::to_string(kKeys)));
}

TEST_F(PrefsStoreTest, KillDuringCommitsLeavesTheLastWholeFrame) {
    constexpr int kKeys = 2000;
    constexpr size_t kText = 200;  // about half a megabyte a frame, so commits take a while
    // Different delays land the kill in different places of a commit.
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The child reports each committed frame through this pipe, which tells the parent what
        // must be on disk after the kill.
        int reports[2];
        ASSERT_EQ(pipe(reports), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(reports[0]);
            auto store = PrefsStore::OpenFile(file_);
            // All rounds share one file, so counting goes on from the stored frame and numbers
            // never repeat between rounds.
            for (int frame = store->GetInt("frame", 0) + 1;; ++frame) {
                WriteFrame(*store, frame, kKeys, kText);
                store->Commit();
                // Sent after Commit has returned, so a number that arrives stands for a finished
                // commit. An int is small enough for a pipe to deliver in one piece.
                if (write(reports[1], &frame, sizeof frame) != sizeof frame) _exit(1);
            }
        }
        // The parent gives up its own writing end. While that stayed open, the reading loop after
        // the kill would wait for ever instead of seeing the end of the pipe.
        close(reports[1]);
        int lastReported = -1;
        // Waiting for three reports makes sure that the child is well into its commits before the
        // delay starts.
        for (int seen = 0; seen < 3; ++seen) {
            ASSERT_EQ(read(reports[0], &lastReported, sizeof lastReported), static_cast<ssize_t>(sizeof lastReported));
        }
        // The delay grows from 0 to 3500 microseconds over the six rounds.
        std::this_thread::sleep_for(std::chrono::microseconds(round * 700));
        kill(child, SIGKILL);
        EXPECT_EQ(WaitForKill(child), SIGKILL);
        int reported;
        // Collects reports sent between the third one and the kill. It ends when the pipe is
        // empty, because the dead child's end is closed by then.
        while (read(reports[0], &reported, sizeof reported) == static_cast<ssize_t>(sizeof reported)) {
            lastReported = reported;
        }
        close(reports[0]);

        auto store = ReopenIntact();
        const int frame = WholeFrame(*store, kKeys, kText);
        // If 7 was the last report, the file may hold 7, or 8 when the commit finished but the
        // kill came before its report. A 6 would mean that a finished commit was lost.
        EXPECT_GE(frame, lastReported);
        EXPECT_LE(frame, lastReported + 1);  // at most the frame being committed at the kill
    }
}

// bytes builds the content of the bad file; it gets a folder in which it may create files while
// doing so.
struct UnreadableCase {
    const char* name;
    std::string (*bytes)(const fs::path& scratch);
};

std::string GarbageBytes(const fs::path&) {
    std::string bytes;
    // A fixed formula gives the same bytes in each run, starting 0, 138. The file therefore lacks
    // the text that opens an SQLite database.
    for (int i = 0; i < 9000; ++i) bytes += static_cast<char>((i * 7919) % 251);
    return bytes;
}

// A real store whose pages after the file header were overwritten.
std::string DamagedPages(const fs::path& scratch) {
    const fs::path source = scratch / "source.db";
    {
        auto store = PrefsStore::OpenFile(source);
        for (int i = 0; i < 500; ++i) store->SetString("key" + std::to_string(i), std::string(50, 'x'));
        store->Commit();
    }  // closing folds the log into the file
    std::string bytes = ReadBytes(source);
    // An SQLite file starts with a 100 byte header, which is left whole. The file still looks like
    // a database, and the damage shows once its pages are read.
    for (size_t i = 100; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5 ^ (i & 0xff));
    // Removed so that the test folder holds nothing but the file under test.
    fs::remove(source);
    return bytes;
}

class UnreadableFileTest : public PrefsStoreTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableFileTest, IsSetAsideWithItsLogAndAFreshStoreStarts) {
    const std::string original = GetParam().bytes(dir_);
    WriteBytes(file_, original);
    // A log left beside a new database could be taken for its own, so it has to move away together
    // with the file it belongs to.
    WriteBytes(fs::path(file_.string() + "-wal"), "stale log");

    std::string notice;
    auto store = Reopen(&notice);
    EXPECT_TRUE(store->All().empty());
    // The replacement must be usable at once; the value is looked up again after the second
    // opening at the end.
    store->SetInt("money", 5000);
    store->Commit();

    const std::vector<fs::path> aside = AsideFiles();
    // Asserted because the lines below index both entries. After sorting, the database is first
    // and its log second.
    ASSERT_EQ(aside.size(), 2u);
    EXPECT_TRUE(IsTimestampedAsideName(aside[0].filename().string())) << aside[0];
    EXPECT_EQ(ReadBytes(aside[0]), original);
    // Both files share one stamp, so the pair can be recognised and put back together.
    EXPECT_EQ(aside[1], fs::path(aside[0].string() + "-wal"));
    EXPECT_EQ(ReadBytes(aside[1]), "stale log");
    EXPECT_EQ(notice, "Your saved game could not be read, so a new game was started.\nThe old save was kept aside as\n" +
                          aside[0].string());

    // Closes the new store before its file is opened again.
    store.reset();
    auto reopened = Reopen(&notice);
    // notice still held the first message before this opening, so an empty string shows that the
    // call cleared it as well as finding the file readable.
    EXPECT_EQ(notice, "");
    EXPECT_EQ(reopened->GetInt("money"), 5000);
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadableFileTest,
                         ::testing::Values(UnreadableCase{"Garbage", GarbageBytes},
                                           UnreadableCase{"DamagedPages", DamagedPages}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsStoreTest, ADatabaseOfAnotherShapeIsSetAside) {
    if (!HaveSqliteShell()) GTEST_SKIP() << "needs the sqlite3 shell to build a foreign database";
    // Builds a readable SQLite file whose table has the name prefs but columns of another game, so
    // the shape of the table has to be checked and not just the file format.
    const std::string make = "sqlite3 '" + file_.string() + "' \"CREATE TABLE prefs (name TEXT, value TEXT);" +
                             " INSERT INTO prefs VALUES ('money', 'lots');\"";
    ASSERT_EQ(std::system(make.c_str()), 0);
    // Read before the store touches the file, so that even a small change such as an added table
    // would show in the comparison.
    const std::string original = ReadBytes(file_);

    std::string notice;
    auto store = Reopen(&notice);
    EXPECT_NE(notice, "");
    EXPECT_TRUE(store->All().empty());
    const std::vector<fs::path> aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), original) << "the foreign file was changed before it was set aside";
}

TEST_F(PrefsStoreTest, SetAsideTwiceInOneSecondKeepsBothFiles) {
    for (const char* bytes : {"first garbage file, long enough to be a header........................................",
                              "second garbage file, long enough to be a header......................................."}) {
        WriteBytes(file_, bytes);
        std::string notice;
        // The returned store is destroyed at the end of this statement, which frees the file for
        // the next pass to overwrite.
        Reopen(&notice);
        EXPECT_NE(notice, "");
    }
    const std::vector<fs::path> aside = AsideFiles();
    // Both passes normally fall within the same second and so get the same stamp. The second file
    // needs a different name, or it would replace the first.
    ASSERT_EQ(aside.size(), 2u);
    EXPECT_NE(ReadBytes(aside[0]), ReadBytes(aside[1]));
}

TEST_F(PrefsStoreTest, AnEmptyFileIsANewStoreNotACorruptOne) {
    // SQLite treats a file of zero length as a new, empty database, so there is no old save to
    // keep and no message to show.
    WriteBytes(file_, "");
    auto store = ReopenIntact();
    EXPECT_TRUE(store->All().empty());
}

TEST_F(PrefsStoreTest, APathThatCannotBeOpenedThrowsAndIsLeftAlone) {
    // Not being able to open a path differs from finding it damaged: moving it aside could hide
    // something the store does not own, so it throws instead.
    fs::create_directories(file_ / "inside");  // a folder where the file should be
    EXPECT_THROW(Reopen(), std::runtime_error);
    EXPECT_TRUE(fs::is_directory(file_ / "inside"));
    EXPECT_TRUE(AsideFiles().empty());
}

TEST_F(PrefsStoreTest, AFailedCommitKeepsTheFrameAndRetries) {
    if (!HaveSqliteShell()) GTEST_SKIP() << "needs the sqlite3 shell to hold the write lock";
    auto store = Reopen();
    store->SetInt("money", 1);
    store->Commit();

    // Another program holds the write lock for longer than the store waits.
    const fs::path locked = dir_ / "locked";
    // BEGIN IMMEDIATE takes the write lock, touching the marker file announces it, and the lock is
    // held for two more seconds. The final & puts the shell in the background, so the test carries
    // on meanwhile.
    const std::string hold = "printf 'BEGIN IMMEDIATE;\\n.system touch " + locked.string() +
                             "\\n.system sleep 2\\nCOMMIT;\\n' | sqlite3 '" + file_.string() + "' &";
    ASSERT_EQ(std::system(hold.c_str()), 0);
    const auto lockDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Polls for the marker, because a commit made before the lock is taken would succeed and prove
    // nothing. The deadline stops the wait if the shell fails.
    while (!fs::exists(locked) && std::chrono::steady_clock::now() < lockDeadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(fs::exists(locked)) << "the sqlite3 shell never took the lock";

    const int errorsBefore = Log::ErrorCount();
    store->SetInt("money", 2);
    // This commit has to fail without throwing: it logs a single error, keeps the frame pending
    // and leaves the new value readable.
    store->Commit();
    EXPECT_TRUE(store->HasPendingWrites());
    EXPECT_EQ(Log::ErrorCount(), errorsBefore + 1);
    EXPECT_EQ(store->GetInt("money"), 2);

    // The lock is released after about two seconds, so calling Commit repeatedly must succeed
    // before this limit, without the values being set again.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (store->HasPendingWrites() && std::chrono::steady_clock::now() < deadline) store->Commit();
    EXPECT_FALSE(store->HasPendingWrites());
    store.reset();
    EXPECT_EQ(ReopenIntact()->GetInt("money"), 2);
}

TEST_F(PrefsStoreTest, InMemoryStoreKeepsValuesWithoutAFile) {
    auto store = PrefsStore::InMemory();
    store->SetInt("money", 3);
    store->AddRecord("achievements", "a");
    store->Commit();
    // Commit must clear the pending state here too, although there is no file to write to, so
    // callers need not tell the two kinds of store apart.
    EXPECT_FALSE(store->HasPendingWrites());
    EXPECT_EQ(store->GetInt("money"), 3);
    EXPECT_TRUE(store->HasRecord("achievements", "a"));
    EXPECT_TRUE(store->file().empty());
}

TEST_F(PrefsStoreTest, PlayerPrefsUsesTheCurrentStoreOrNothing) {
    PlayerPrefs::SetInt("money", 10);  // no store: dropped
    // With no current store each getter hands back the caller's default, so the game can run
    // without a save.
    EXPECT_EQ(PlayerPrefs::GetInt("money", 5000), 5000);
    EXPECT_EQ(PlayerPrefs::GetFloat("gamevolume", 1.0f), 1.0f);
    EXPECT_EQ(PlayerPrefs::GetString("lang", "none"), "none");
    EXPECT_FALSE(PlayerPrefs::HasKey("money"));

    {
        auto store = PrefsStore::InMemory();
        // Just a pointer is handed over and the block keeps ownership. The closing brace destroys
        // the store, after which Current() must be null.
        PrefsStore::SetCurrent(store.get());
        PlayerPrefs::SetInt("money", 10);
        PlayerPrefs::SetFloat("gamevolume", 0.5f);
        PlayerPrefs::SetString("lang", "French");
        // Read from the store itself, to show that the static call wrote into it and not into a
        // copy of its own.
        EXPECT_EQ(store->GetInt("money"), 10);
        EXPECT_EQ(PlayerPrefs::GetFloat("gamevolume"), 0.5f);
        EXPECT_EQ(PlayerPrefs::GetString("lang"), "French");
        PlayerPrefs::DeleteKey("money");
        EXPECT_FALSE(PlayerPrefs::HasKey("money"));
        PlayerPrefs::DeleteAll();
        EXPECT_TRUE(store->All().empty());
    }
    // A destroyed store is no longer current, so nothing reaches freed memory.
    EXPECT_EQ(PrefsStore::Current(), nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt("money", 5000), 5000);
}

}  // namespace
}  // namespace furrow
