// Each achievement the game unlocks is announced by its name in the player's language, never
// by the service's identifier.
#include "farming/trailer_cargo.h"
#include "gameplay/pause_menu.h"
#include "platform/services/achievements.h"
#include "platform/services/notice_toast.h"
#include "platform/ui/localization.h"
#include "support/gameplay_test.h"

namespace furrow::testing {
namespace {

// Unlocks each listed achievement in the running game, lets one frame pass and then reads the
// toast that is showing.
class AchievementToast : public RunningGame {};

TEST_F(AchievementToast, NamesEveryAchievementOfTheGame) {
    for (const char* id : {TrailerCargo::kHarvestSoldAchievement, PauseMenu::kFieldAchievement, PauseMenu::kVehicleAchievement,
                           PauseMenu::kMoneyAchievement, Vehicle::kTruckWoodAchievement}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(Achievements::Unlock(id));
        Frame();
        const NoticeToast* toast = world_->FindObjectOfType<NoticeToast>();
        ASSERT_NE(toast, nullptr);
        ASSERT_TRUE(toast->isShowing());
        EXPECT_EQ(toast->text().find(id), std::string::npos) << toast->text();
        // A search backwards from position 0 can match only at the very start, so this is a prefix
        // test.
        EXPECT_EQ(toast->text().rfind(Localization::Get("achievement_unlocked") + ":\n", 0), 0u) << toast->text();
        // The colon and the newline take two characters, so a size above the heading's plus 4
        // means a name of at least three.
        EXPECT_GT(toast->text().size(), Localization::Get("achievement_unlocked").size() + 4) << "a name follows";
    }
}

}  // namespace
}  // namespace furrow::testing
