// A saved game that cannot be read is kept aside, and the player is told so in the game,
// with the place of the old file, for long enough to read it and note it down.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/app/application.h"
#include "platform/app/state_dump.h"
#include "platform/input/input.h"
#include "platform/prefs/data_directory.h"
#include "platform/services/notice_toast.h"
#include "platform/services/plugins_bridge.h"
#include "platform/scene/world.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "support/temp_folders.h"

namespace furrow {
namespace {

TEST(DamagedStore, ThePlayerSeesWhereTheOldSaveWasKept) {
    testing::TempDir data;
    std::ofstream(data.path() / "prefs.db") << std::string(4096, 'x');
    PluginsBridge::Reset();
    Input::Reset();
    CommandLine options;
    options.headless = true;
    options.dataDir = data.path().string();
    auto app = std::make_unique<Application>(options);  // the first scene a player gets
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(app->Start());
    ::testing::internal::GetCapturedStderr();

    std::filesystem::path aside;
    for (const auto& entry : std::filesystem::directory_iterator(data.path())) {
        if (entry.path().filename().string().starts_with("prefs.db.corrupt-")) aside = entry.path();
    }
    ASSERT_FALSE(aside.empty()) << "the damaged file is kept";
    for (int frame = 0; frame < 8 * 60; ++frame) app->world().Step(1.0f / 60.0f);  // the intro plays on

    NoticeToast* toast = app->world().FindObjectOfType<NoticeToast>();
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(toast->isShowing()) << "still there after the intro's first seconds";
    EXPECT_FLOAT_EQ(toast->opacity(), 1.0f);
    EXPECT_NE(toast->text().find("kept aside"), std::string::npos) << toast->text();
    EXPECT_NE(toast->text().find(aside.string()), std::string::npos) << toast->text();
    const Label* label = toast->GetComponentInChildren<Label>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, toast->lines());
    EXPECT_LE(toast->boxSize().x, 1840.0f) << "fits on the screen";
    EXPECT_GE(toast->boxSize().y, 3 * toast->fontSize()) << "holds its three lines";

    const DumpValue dump = StateDump::Build(app->world());
    const DumpValue* notices = dump.Get("game")->Get("notices");
    ASSERT_NE(notices, nullptr);
    EXPECT_EQ(notices->size(), 1u);
    for (int frame = 0; frame < 10 * 60; ++frame) app->world().Step(1.0f / 60.0f);
    EXPECT_FALSE(toast->isShowing()) << "and it goes away by itself";
    app.reset();
    DataDirectory::SetOverride({});
    PluginsBridge::Reset();
}

}  // namespace
}  // namespace furrow
