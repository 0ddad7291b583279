/*
 * Checks three services: which web addresses may be opened and how they are handed to xdg-open,
 * achievements that unlock once and persist in a PrefsStore, and notices with their fading toast.
 * The services are used through static calls and keep what they have shown or opened in lists. The
 * tests therefore install a current store before unlocking, and create a World before posting the
 * notice whose toast they look up.
 */
#include <unistd.h>

#include <atomic>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/prefs/prefs_store.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "platform/services/achievements.h"
#include "platform/services/notice_toast.h"
#include "platform/services/plugins_bridge.h"
#include "platform/services/web_link.h"
#include "support/game_test.h"

namespace furrow {
namespace {

namespace fs = std::filesystem;

TEST(WebLinkTest, OnlyPlainWebAddressesAreOpened) {
    struct Case {
        const char* url;
        bool allowed;
    };
    // The scheme matches in either case and must be followed by a host. Spaces and control
    // characters rule an address out wherever they stand, while shell characters do not.
    const Case cases[] = {
        {"https://example.org/privacy", true},
        {"HTTP://example.org", true},
        {"https://example.org/a?b=c&d=$(rm${IFS}-rf${IFS}~);`id`|x>y'\"", true},  // one argv element: harmless
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org", false},
        {"mailto:a@example.org", false},
        {"https:", false},
        {"https:///path-without-host", false},
        {"http//example.org", false},
        {"https://example.org/\nsecond line", false},
        {"https://example.org/\x1b[31m", false},
        {"https://example.org/a b", false},
        {"https://example.org/\x7f", false},
        {"https://example.org/\xc2\x85", false},  // a C1 control in UTF-8
        {" https://example.org", false},
        {"", false},
    };
    // BuildArgv must refuse exactly what IsAllowed refuses, so no command line exists for a
    // rejected address.
    for (const Case& c : cases) {
        EXPECT_EQ(WebLink::IsAllowed(c.url), c.allowed) << c.url;
        EXPECT_EQ(WebLink::BuildArgv(c.url).has_value(), c.allowed) << c.url;
    }
    // The eight characters of the scheme bring this address to kMaxLength + 8, so length alone
    // rejects it.
    EXPECT_FALSE(WebLink::IsAllowed("https://" + std::string(WebLink::kMaxLength, 'a')));
}

TEST(WebLinkTest, AddressIsPassedAsOneArgumentToXdgOpen) {
    const std::string url = "https://example.org/x?q=a;b&c=|d`e`$(f)'\"*";
    const auto argv = WebLink::BuildArgv(url);
    ASSERT_TRUE(argv.has_value());
    // The address must arrive unquoted and unsplit as the second element, although it is full of
    // shell characters.
    EXPECT_EQ(*argv, (std::vector<std::string>{"xdg-open", url}));

    WebLink::SetDryRun(true);
    // The list of opened addresses is static and may already hold entries, so the test counts from
    // here. After one accepted and one refused call it must have grown by one.
    const size_t before = WebLink::OpenedUrls().size();
    EXPECT_TRUE(WebLink::Open(url));
    EXPECT_FALSE(WebLink::Open("file:///etc/passwd"));
    EXPECT_EQ(WebLink::OpenedUrls().size(), before + 1);
    EXPECT_EQ(WebLink::OpenedUrls().back(), url);
    WebLink::SetDryRun(false);
}

class ServicesTest : public testing::GameTest {
protected:
    void SetUp() override {
        // The process id separates test programs running at once, and the counter separates the
        // tests within one process.
        static std::atomic<int> counter{0};
        dir_ = fs::temp_directory_path() / ("furrow-ui-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(dir_);
        GameTest::SetUp();
    }
    void TearDown() override {
        // Reverse order of SetUp: the directory outlasts everything the base fixture holds.
        GameTest::TearDown();
        fs::remove_all(dir_);
    }
    fs::path dir_;
};

TEST_F(ServicesTest, AchievementIsRecordedOnceAcrossRuns) {
    {
        auto store = PrefsStore::OpenFile(dir_ / "prefs.db");
        PrefsStore::SetCurrent(store.get());
        EXPECT_TRUE(Achievements::Unlock("first_harvest"));
        EXPECT_FALSE(Achievements::Unlock("first_harvest"));
        store->Commit();
        // The current store is a raw pointer, so it is cleared before the block ends and destroys
        // the store.
        PrefsStore::SetCurrent(nullptr);
    }
    // Two Unlock calls but one toast: the repeat returned false and showed nothing.
    EXPECT_EQ(PluginsBridge::ToastsShown().size(), 1u);
    EXPECT_TRUE(PluginsBridge::NoticesShown().empty()) << "an achievement toast is not a game notice";

    auto reopened = PrefsStore::OpenFile(dir_ / "prefs.db");
    PrefsStore::SetCurrent(reopened.get());
    EXPECT_TRUE(reopened->HasRecord(Achievements::kTable, "first_harvest"));
    EXPECT_TRUE(Achievements::IsUnlocked("first_harvest"));
    EXPECT_FALSE(Achievements::Unlock("first_harvest"));
    EXPECT_TRUE(Achievements::Unlock("first_field"));
    // The reopened store still knows first_harvest, so only first_field adds a toast, and the list
    // carries on from 1 to 2.
    EXPECT_EQ(PluginsBridge::ToastsShown().size(), 2u);
    EXPECT_FALSE(Achievements::Unlock(""));
}

TEST_F(ServicesTest, NoticeIsRecordedAndItsToastFadesAfterAboutTwoAndAHalfSeconds) {
    World world;
    std::vector<std::string> heard;
    PluginsBridge::AddNoticeListener([&](const std::string& t) { heard.push_back(t); });
    PluginsBridge::NotifyText("金额不足");
    EXPECT_EQ(PluginsBridge::NoticesShown(), (std::vector<std::string>{"金额不足"}));
    EXPECT_EQ(heard, PluginsBridge::NoticesShown());

    NoticeToast* toast = world.FindObjectOfType<NoticeToast>();
    ASSERT_NE(toast, nullptr);
    Time::timeScale = 0.0f;  // fades in a paused game too
    // At 60 frames a second, 120 frames reach 2 s with the toast still opaque, 24 more reach 2.4 s
    // in mid-fade, and the last 10 reach about 2.57 s, when it is gone.
    for (int i = 0; i < 120; ++i) world.Step(1 / 60.f);
    EXPECT_TRUE(toast->isShowing());
    EXPECT_FLOAT_EQ(toast->opacity(), 1.0f);
    for (int i = 0; i < 24; ++i) world.Step(1 / 60.f);
    EXPECT_GT(toast->opacity(), 0.0f);
    EXPECT_LT(toast->opacity(), 1.0f);
    for (int i = 0; i < 10; ++i) world.Step(1 / 60.f);
    // The time scale is static and would stay at 0 for later code.
    Time::timeScale = 1.0f;
    EXPECT_FALSE(toast->isShowing());

    PluginsBridge::NotifyText("again");
    EXPECT_EQ(world.FindObjectsOfType<NoticeToast>().size(), 1u) << "one toast, reused";
    // The pointer found earlier is still the live toast: hiding it did not destroy it.
    EXPECT_EQ(toast->text(), "again");
    EXPECT_EQ(PluginsBridge::NoticesShown().size(), 2u);
}

}  // namespace
}  // namespace furrow
