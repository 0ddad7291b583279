// The in-game menu of the real gameplay scene: the garage, the farm page, the rescue and the
// field reset, reached as a player reaches them (Escape, the menu's buttons, its keys).
#include <algorithm>
#include <fstream>

#include "core/game_session.h"
#include "core/vehicle_catalogue.h"
#include "farming/farm.h"
#include "core/level.h"
#include "frontend/minimap.h"
#include "frontend/tutorial.h"
#include "gameplay/pause_menu.h"
#include "platform/prefs/data_directory.h"
#include "platform/services/achievements.h"
#include "platform/ui/button.h"
#include "platform/ui/localization.h"
#include "support/gameplay_test.h"

namespace furrow::testing {
namespace {

namespace fs = std::filesystem;

// Plays the pause menu on a running game, mostly by key taps and clicks on named buttons, and
// checks the widgets shown against the state behind them: money, ownership and field data in
// Level, the session's paused flag, the fleet and the achievements. Most tests start by opening
// the menu, go to one page and act there. Where a test writes Level directly, the page is stale
// until a menu method or a click refreshes it, so some tests call those methods themselves. The
// last fixture also prepares a data folder on disk before the game starts, to see what a field
// reset deletes.
constexpr int kTractor1 = 1;

class PauseMenuTest : public RunningGame {
protected:
    // Set in the constructor because GoogleTest runs it before SetUp, so the flag already holds
    // when the base fixture sets up the game.
    PauseMenuTest() { withUi_ = true; }
    // Looked up afresh on each call and dereferenced unchecked, so a menu must exist whenever this
    // is used.
    PauseMenu& menu() { return *PauseMenu::Find(); }
    // Expects a game that is being driven: the same key closes an open menu, and the assertion
    // would then fail. ASSERT_TRUE leaves only this helper, so the calling test carries on with
    // the failure recorded.
    void OpenMenu() {
        Tap("Escape");
        ASSERT_TRUE(main().session()->paused);
    }
    // A null reference counts as not shown, so EXPECT_FALSE on it also passes when the panel is
    // missing.
    bool Shown(const Ref<FlyPanel>& panel) { return panel && panel->isShown(); }
    // Asks for activeInHierarchy and not activeSelf: an object that is itself active but sits
    // under a hidden parent counts as not shown.
    bool Shown(const Ref<GameObject>& object) { return object && object->activeInHierarchy(); }
    std::string Text(const Ref<Label>& label) { return label->text; }
};

TEST_F(PauseMenuTest, EscapeOpensTheMainPageWhoseButtonsLeadToEveryPageAndBack) {
    OpenMenu();
    EXPECT_TRUE(Shown(menu().panel_main));
    // Each row ties a button to the page number it must set and, through a pointer to member, to
    // the panel that must appear, so one loop can check all the pages.
    const struct { const char* button; int page; Ref<FlyPanel> PauseMenu::*panel; } pages[] = {
        {"PauseBtnVehicles", PauseMenu::kVehicles, &PauseMenu::panel_vehicles},
        {"PauseBtnRescue", PauseMenu::kRescue, &PauseMenu::panel_rescue},
        {"PauseBtnMap", PauseMenu::kMap, &PauseMenu::panel_map},
        {"PauseBtnStats", PauseMenu::kStats, &PauseMenu::panel_stats},
    };
    for (const auto& p : pages) {
        Click(p.button);
        EXPECT_EQ(menu().currentPanel, p.page) << p.button;
        EXPECT_TRUE(Shown(menu().*p.panel)) << p.button;
        EXPECT_FALSE(Shown(menu().panel_main)) << p.button << ": one page at a time";
        Click("PauseBtnBack");
        // Going back must remember the page just left, while the main page is on screen again.
        EXPECT_EQ(menu().last_panel, p.page);
        EXPECT_TRUE(Shown(menu().panel_main));
    }
    // The map page shows the minimap camera's own picture.
    Click("PauseBtnMap");
    EXPECT_TRUE(menu().map_image->hasImage());

    // The menu is closed from the map page without Back, so the next opening shows whether the
    // page is put back to the main one.
    Tap("Escape");
    EXPECT_FALSE(main().session()->paused);
    EXPECT_FALSE(main().Pause_Holder->activeSelf());
    Tap("Escape");
    EXPECT_EQ(menu().currentPanel, PauseMenu::kMain) << "pausing again opens the main page";
}

TEST_F(PauseMenuTest, TheKeysReachTheMenuButtons) {
    OpenMenu();
    UiSystem& ui = *UiSystem::Current();
    ASSERT_NE(ui.focused(), nullptr) << "the keys start on the page's first button";
    EXPECT_EQ(ui.focused()->gameObject()->name(), "PauseBtnResume");
    Tap("Down");
    EXPECT_EQ(ui.focused()->gameObject()->name(), "PauseBtnVehicles");
    Tap("Return");
    EXPECT_EQ(menu().currentPanel, PauseMenu::kVehicles);
    // From a page below the main one, a single Escape resumes the game; it does not step back to
    // the main page first.
    Tap("Escape");
    EXPECT_FALSE(main().session()->paused);
}


TEST_F(PauseMenuTest, TabStaysOnTheShownPageAndNeverReachesTheDrivingScreen) {
    OpenMenu();
    UiSystem& ui = *UiSystem::Current();
    Transform* holder = &main().Pause_Holder->transform();
    for (const char* page : {"", "PauseBtnVehicles", "PauseBtnRescue", "PauseBtnMap", "PauseBtnStats"}) {
        if (*page) Click(page);
        // Focus is checked after each of many presses, so a single stop outside the menu fails the
        // test, including one reached after the page's last button.
        for (int i = 0; i < 24; ++i) {
            Tap("Tab");
            ASSERT_NE(ui.focused(), nullptr) << page;
            // Climbs from the focused widget to its ancestors. The walk ends either at the menu's
            // holder or at null past the root, and null means the focus was on something outside
            // the menu.
            Transform* t = &ui.focused()->gameObject()->transform();
            while (t && t != holder) t = t->parent();
            EXPECT_EQ(t, holder) << (*page ? page : "main page") << ": Tab reached "
                                 << ui.focused()->gameObject()->name();
        }
        if (*page) Click("PauseBtnBack");
    }
}

TEST_F(PauseMenuTest, TheMapPageShowsTheFarViewAndLeavesThePlayersZoomAsItWas) {
    Minimap& minimap = *Minimap::Find();
    ASSERT_EQ(minimap.zoom, 0);
    // A lambda, so that each check reads the camera's size at that moment and not a value kept
    // from before a page change.
    const auto cameraSize = [&] { return minimap.minimap_camera->orthographicSize; };
    OpenMenu();
    Click("PauseBtnMap");
    EXPECT_FLOAT_EQ(cameraSize(), minimap.view_size_1) << "the map page shows the whole farm";
    Click("PauseBtnBack");
    EXPECT_FLOAT_EQ(cameraSize(), minimap.view_size_0);
    Click("PauseBtnMap");
    // Leaves the map page by Escape instead of Back. This is a second way out, and it has to
    // restore the near view as well.
    Tap("Escape");
    ASSERT_FALSE(main().session()->paused);
    EXPECT_EQ(minimap.zoom, 0);
    EXPECT_FLOAT_EQ(cameraSize(), minimap.view_size_0) << "driving again, the near view the player chose";
    Frame();
    EXPECT_EQ(minimap.CameraPlacement(), minimap.cam_zoom_point_0.get());
}

// A click on the tutorial's GOT IT beside a menu page would close the hint behind the menu.
TEST_F(PauseMenuTest, TheTutorialsHintIsOutOfReachUnderTheMenuAndBackOnResuming) {
    Tutorial& tutorial = *main().tutorial;
    const int step = Level::GetTutorial();
    // The hint of the current step is opened by hand, with the step as the panel's index, so the
    // test does not depend on which hint the game has open.
    tutorial.Panels_Tutorial.at(static_cast<size_t>(step))->Show(false);
    Frame();
    UiSystem& ui = *UiSystem::Current();
    const auto gotItDrawn = [&] {
        // The layout is brought up to date before the draw order is read. A button counts as drawn
        // only if it is in that order and no ancestor hides it.
        ui.Layout();
        const std::vector<Widget*> drawn = ui.drawOrder();
        return std::any_of(drawn.begin(), drawn.end(), [](Widget* w) { return w->gameObject()->name() == "BtnCloseTutorials" && w->shownInHierarchy(); });
    };
    ASSERT_TRUE(gotItDrawn());
    OpenMenu();
    Click("PauseBtnStats");
    EXPECT_FALSE(gotItDrawn()) << "under the farm page";
    Tap("Escape");
    EXPECT_TRUE(gotItDrawn()) << "the hint is still open after the menu";
    // The hint was only kept from being drawn: the tutorial still counts the panel as showing, so
    // its step is not lost by opening the menu.
    EXPECT_TRUE(tutorial.PanelShowing(step));
}
TEST_F(PauseMenuTest, BrowsingSkipsTheFreeMachinesAndWrapsRound) {
    // Each case sets the machine on show, moves one step and names the machine expected. From 1
    // backwards, id 0 is skipped and the search wraps to 28; from 4 forwards, 5 is skipped and 6
    // comes up. The price must change together with the machine.
    const struct { int from; bool next; int shows; } cases[] = {
        {1, false, 28},  // backwards past id 0, which is free
        {28, true, 1},
        {4, true, 6},    // the starting combine (5) is not for sale
        {6, false, 4},
        {17, true, 19},  // the small corn header (18)
    };
    for (const auto& c : cases) {
        menu().current_vehicle = c.from;
        menu().ChangeVehicle(c.next);
        EXPECT_EQ(menu().current_vehicle, c.shows) << "from " << c.from << (c.next ? " on" : " back");
        EXPECT_EQ(menu().current_price, VehicleCatalogue::Price(c.shows));
    }
    // Round the whole catalogue either way: every machine for sale once, no free one.
    for (bool next : {true, false}) {
        std::vector<int> seen;
        menu().current_vehicle = 1;
        do {
            menu().ChangeVehicle(next);
            EXPECT_GT(VehicleCatalogue::Price(menu().current_vehicle), 0) << menu().current_vehicle;
            // The limit of 40 ends the loop if browsing never comes back to machine 1; the
            // comparison below then fails instead of the test hanging.
            seen.push_back(menu().current_vehicle);
        } while (menu().current_vehicle != 1 && seen.size() < 40);
        // Going backwards collects the ids in another order, so they are sorted before the
        // comparison. A machine met twice or left out still makes the lists differ.
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(seen, VehicleCatalogue::ShopIds());
    }
}

TEST_F(PauseMenuTest, TheGarageShowsPriceOrOwnedAndAPlaceholderWithoutAPicture) {
    OpenMenu();
    Click("PauseBtnVehicles");
    EXPECT_EQ(Text(menu().val_price), "85,000 \xC2\xA7");
    EXPECT_TRUE(Shown(menu().btn_purchaseveh));
    EXPECT_EQ(Text(menu().val_money), "5,000 \xC2\xA7");
    // No machine has its garage picture yet: the placeholder says so, with the name.
    EXPECT_EQ(menu().texture_loaded == nullptr, Shown(menu().picture_missing));
    EXPECT_NE(Text(menu().val_vehicle_name).find("tractor1"), std::string::npos);

    Level::SetOwnedVehicle(kTractor1, 1);
    // Ownership was written straight to Level, so the page has to be told to read it again.
    menu().UpdatePrice();
    EXPECT_EQ(Text(menu().val_price), Localization::Get("OWNED"));
    EXPECT_FALSE(Shown(menu().btn_purchaseveh));
    const size_t fleet = main().vehicles.size();
    // The purchase button is hidden by now, so the method is called directly to show that it
    // refuses an owned machine by itself.
    menu().PurchaseVehicle();
    EXPECT_EQ(main().vehicles.size(), fleet) << "an owned machine is not sold again";
}

TEST_F(PauseMenuTest, BuyingWithExactlyThePriceLeavesZeroAndTheMachineStandsInTheYard) {
    Level::SetMoney(VehicleCatalogue::Price(kTractor1));
    OpenMenu();
    Click("PauseBtnVehicles");
    Click("PauseBtnPurchaseVeh");
    EXPECT_EQ(Level::GetMoney(), 0);
    EXPECT_EQ(Text(menu().val_money), "0 \xC2\xA7") << "no money shows as 0, not as nothing";
    EXPECT_EQ(Level::GetOwnedVehicle(kTractor1), 1);
    EXPECT_FALSE(main().session()->paused) << "the player drives off in it";
    EXPECT_EQ(current().veh_id, kTractor1);

    // After physics frames it stands on the first purchase point, on its wheels, at rest.
    Step(3.0f);
    const glm::vec3 point = main().map->spawnpoints_new_purchased[0]->transform().position();
    const glm::vec3 at = current().transform().position();
    // Compared on the ground plane only; the height has its own, tighter check on the next line.
    EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(point.x, point.z)), 1.0f);
    EXPECT_NEAR(at.y, point.y, 0.3f) << "come down onto its wheels";
    EXPECT_LT(current().body()->velocity().y, 0.05f);
    // The y of the up vector is the cosine of the tilt, so 0.99 allows about 8 degrees.
    EXPECT_GT(current().transform().up().y, 0.99f) << "upright";
}

TEST_F(PauseMenuTest, WithNoRoomOrTooLittleMoneyNothingIsPaid) {
    // Both kinds of place are taken away, the purchase points by marking them busy and the start
    // points by emptying their list. With 100,000 in hand, lack of room is the only reason left to
    // refuse.
    for (auto& point : main().map->spawnpoints_new_purchased) point->isBusy = true;
    main().map->spawnpoints_start.clear();  // and every start point taken
    Level::SetMoney(100000);
    OpenMenu();
    Click("PauseBtnVehicles");
    const size_t fleet = main().vehicles.size();
    Click("PauseBtnPurchaseVeh");
    EXPECT_EQ(Level::GetMoney(), 100000) << "the money stays when the machine cannot be placed";
    EXPECT_EQ(Level::GetOwnedVehicle(kTractor1), 0);
    EXPECT_EQ(main().vehicles.size(), fleet);
    EXPECT_EQ(PluginsBridge::NoticesShown().back(), MainGameplay::kNoticeNoRoom);

    Level::SetMoney(VehicleCatalogue::Price(kTractor1) - 1);
    // The yard is still full here, so an unchanged number of notices also shows that money is
    // checked before room: otherwise the no-room notice would appear again.
    const size_t notices = PluginsBridge::NoticesShown().size();
    menu().PurchaseVehicle();
    EXPECT_EQ(Level::GetMoney(), VehicleCatalogue::Price(kTractor1) - 1);
    EXPECT_EQ(PluginsBridge::NoticesShown().size(), notices) << "too little money: nothing happens, nothing shows";
}

TEST_F(PauseMenuTest, TheFarmUpgradeTakesItsPriceAndShowsTheNextFarmyard) {
    // The cases sit on both sides of each price. Level 0 pays 250,000, so 249,999 is refused with
    // a notice; level 1 pays 500,000, so 750,000 leaves 250,000. Level 2 is the last: nothing is
    // taken and no notice appears.
    const struct { int level, money, levelAfter, moneyAfter; bool notice; } cases[] = {
        {0, 249999, 0, 249999, true},
        {0, 250000, 1, 0, false},
        {1, 499999, 1, 499999, true},
        {1, 750000, 2, 250000, false},
        {2, 9000000, 2, 9000000, false},
    };
    OpenMenu();
    Click("PauseBtnStats");
    for (const auto& c : cases) {
        Level::SetFarmLevel(c.level);
        Level::SetMoney(c.money);
        // Notices are cleared for each case, since the check below asks whether any notice at all
        // was shown.
        PluginsBridge::Reset();
        menu().UpgradeFarm();
        const std::string name = "level " + std::to_string(c.level) + " with " + std::to_string(c.money);
        EXPECT_EQ(Level::GetFarmLevel(), c.levelAfter) << name;
        EXPECT_EQ(Level::GetMoney(), c.moneyAfter) << name;
        EXPECT_EQ(!PluginsBridge::NoticesShown().empty(), c.notice) << name;
        if (c.notice) {
            EXPECT_EQ(PluginsBridge::NoticesShown().back(), MainGameplay::kNoticeNoMoney);
        }
        // Levels are stored from 0 but shown from 1, so stored level 2 reads as 3.
        EXPECT_EQ(Text(menu().val_farmlevel), std::to_string(c.levelAfter + 1)) << name;
        EXPECT_EQ(Shown(menu().btn_upgradefarmvelel), c.levelAfter < 2) << name;
    }
    // Bought from level 0 up: the farmyard of each level replaced the one before.
    Level::SetFarmLevel(0);
    // Exactly the sum of both upgrades, 250,000 and 500,000, so the second one succeeds only if
    // the first took its own price and no more.
    Level::SetMoney(750000);
    menu().UpgradeFarm();
    EXPECT_EQ(Text(menu().val_upgradefarmlevel_price), "500,000 \xC2\xA7");
    menu().UpgradeFarm();
    const auto& yards = main().map->farm_levels;
    ASSERT_EQ(yards.size(), 3u);
    EXPECT_FALSE(yards[0]->activeSelf());
    EXPECT_FALSE(yards[1]->activeSelf());
    EXPECT_TRUE(yards[2]->activeSelf());
}

TEST_F(PauseMenuTest, TheFarmyardOfTheStoredLevelShowsAfterARestart) {
    // The level is stored first and the game entered again afterwards, so the farmyard must come
    // from the stored value and not from an upgrade made in this run.
    Level::SetFarmLevel(1);
    EnterAndWaitForGo();
    Frame();  // the world's first frame of its own
    const auto& yards = main().map->farm_levels;
    EXPECT_FALSE(yards[0]->activeSelf());
    EXPECT_TRUE(yards[1]->activeSelf());
    EXPECT_FALSE(yards[2]->activeSelf());
}

TEST_F(PauseMenuTest, TenOwnedFieldsUnlockTheFieldMilestoneAndNineDoNot) {
    for (int owned : {9, 10}) {
        // Achievements are cleared before each count, so that nothing unlocked earlier can pass
        // for the result of this one.
        Achievements::ResetSession();
        // All twelve fields are written, the unowned ones too, because a game may already own some
        // and the count would then be off.
        for (int id = 0; id < 12; ++id) Level::SetOwnedFarm(id, id < owned ? 1 : 0);
        menu().RefreshStats();
        EXPECT_EQ(Text(menu().stats_farms), std::to_string(owned));
        EXPECT_EQ(Achievements::IsUnlocked(PauseMenu::kFieldAchievement), owned == 10) << owned << " fields";
    }
    EXPECT_FALSE(Achievements::IsUnlocked(PauseMenu::kMoneyAchievement));
    // Shows that this sum is enough for the money achievement; the sums just below it are not
    // tried.
    Level::SetMoney(5000000);
    menu().RefreshStats();
    EXPECT_TRUE(Achievements::IsUnlocked(PauseMenu::kMoneyAchievement));
}

TEST_F(PauseMenuTest, TheRescueCostsFiveHundredAndIsRefusedAtFiveHundred) {
    current().transform().SetPosition({150.0f, 2.0f, 150.0f});
    // Nearly empties the tank, so that the half tank given by the rescue can be told from the fuel
    // it had.
    current().current_fuel_left = 10.0f;
    Step(0.5f);
    OpenMenu();
    Click("PauseBtnRescue");
    // The rescue needs more than its price, not just the price: with 500 it is refused, with 501
    // it goes through and leaves 1. The amount is set while the page is open, so the click must
    // read the money at that moment.
    Level::SetMoney(500);
    const glm::vec3 stuck = current().transform().position();
    Click("PauseBtnRescueCurrVeh");
    EXPECT_EQ(Level::GetMoney(), 500);
    EXPECT_TRUE(main().session()->paused) << "refused: nothing happens";
    ExpectNear(current().transform().position(), stuck);

    Level::SetMoney(501);
    Click("PauseBtnRescueCurrVeh");
    EXPECT_EQ(Level::GetMoney(), 1);
    EXPECT_FALSE(main().session()->paused) << "play goes on at once";
    EXPECT_EQ(current().current_fuel_left, current().settings.fuel_tank_capacity * 0.5f);
    Step(2.0f);
    // A single rescue goes to one fixed point, whichever vehicle is driven, unlike rescuing all,
    // where each machine gets its own.
    const glm::vec3 point = main().map->rescue_points[PauseMenu::kRescuePoint]->transform().position();
    const glm::vec3 at = current().transform().position();
    EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(point.x, point.z)), 1.0f);
    EXPECT_TRUE(current().engine_on);
}

TEST_F(PauseMenuTest, TheRescuedVehicleBringsItsMachineAlongOnTheHitch) {
    Trailer* plough = nullptr;
    for (const auto& m : main().machineries) {
        if (VehicleCatalogue::IsPlough(m->trailer_id)) plough = m.get();
    }
    ASSERT_NE(plough, nullptr);
    plough->Attach(current());
    Step(1.0f);
    // Measured after a second of physics, when the hitch has settled. The same distance after the
    // rescue shows that the plough was moved with the vehicle and not left behind or thrown off.
    const float hitched = glm::distance(plough->transform().position(), current().transform().position());
    Level::SetMoney(1000);
    OpenMenu();
    Click("PauseBtnRescue");
    Click("PauseBtnRescueCurrVeh");
    Step(3.0f);
    ASSERT_EQ(current().trailer.get(), plough) << "still hitched";
    EXPECT_NEAR(glm::distance(plough->transform().position(), current().transform().position()), hitched, 0.5f);
    EXPECT_GT(plough->transform().up().y, 0.9f);
    EXPECT_LT(glm::length(current().body()->velocity()), 0.2f) << "at rest in the yard";
}

TEST_F(PauseMenuTest, RescuingAllPutsEveryMachineOnARescuePointOfItsOwn) {
    // The combine and the pickup share a rescue point in the catalogue.
    ASSERT_EQ(VehicleCatalogue::RescuePoint(5), VehicleCatalogue::RescuePoint(26));
    // Brings the pickup into the fleet beside the combine, so two machines want the same point and
    // one has to be given another.
    ASSERT_TRUE(main().SpawnVehicle(26));
    for (Vehicle* v : main().fleet.Vehicles()) v->transform().SetPosition(v->transform().position() + glm::vec3(300, 0, 0));
    OpenMenu();
    Click("PauseBtnRescue");
    Click("PauseBtnRescueAllVeh");
    std::vector<glm::vec3> places;
    // Positions are read without stepping physics in between, which is why the match with a point
    // below can be as close as a millimetre.
    for (Vehicle* v : main().fleet.Vehicles()) places.push_back(v->transform().position());
    for (const auto& m : main().machineries) places.push_back(m->transform().position());
    for (size_t i = 0; i < places.size(); ++i) {
        bool onAPoint = false;
        for (const auto& point : main().map->rescue_points) {
            onAPoint = onAPoint || glm::distance(point->transform().position(), places[i]) < 1e-3f;
        }
        EXPECT_TRUE(onAPoint) << "machine " << i;
        // Each machine is compared with those before it, which covers every pair once. The gap of
        // 3 also rules out two machines on the same point.
        for (size_t j = 0; j < i; ++j) EXPECT_GT(glm::distance(places[i], places[j]), 3.0f) << i << " and " << j;
    }
    EXPECT_FALSE(current().body()->isKinematic) << "the one driven drives on";
}

// The data folder of a test, with what must survive the reset around the persistent folder:
// a sibling folder, and a folder outside that a link inside the persistent folder points to.
class FieldReset : public PauseMenuTest {
protected:
    void SetUp() override {
        // The override comes before the path is asked for, and the base SetUp comes last, so the
        // game starts with the test's files already in place.
        DataDirectory::SetOverride(dir_.path() / "data");
        persistent_ = DataDirectory::PersistentDataPath();
        std::ofstream(persistent_ / "map0_farm0") << "mask";
        fs::create_directories(dir_.path() / "data" / "persistent_old");
        std::ofstream(dir_.path() / "data" / "persistent_old" / "keep") << "sibling";
        fs::create_directories(dir_.path() / "outside");
        std::ofstream(dir_.path() / "outside" / "keep") << "linked";
        fs::create_directory_symlink(dir_.path() / "outside", persistent_ / "link");
        PauseMenuTest::SetUp();
    }
    void TearDown() override {
        // The game is taken down while the override still points at the test's folder. The
        // override is cleared next, before dir_ is destroyed, so later tests do not inherit the
        // path.
        PauseMenuTest::TearDown();
        DataDirectory::SetOverride({});
    }
    TempDir dir_;
    fs::path persistent_;
};

TEST_F(FieldReset, AsksFirstThenResetsTheFieldsDeletesOnlyTheDataFolderAndStartsAgain) {
    // Field 1 gets a status and a painted area that differ from the reset values, so the checks
    // after the reset cannot pass by chance.
    Level::SetFarmStatus(1, Farm::kReady);
    Level::SetFarmPaintedPixels(1, 30000);
    OpenMenu();
    Click("PauseBtnStats");
    Click("PauseBtnResetFields");
    EXPECT_TRUE(Shown(menu().panel_reset_confirm));
    // Declining must close the question and leave both the stored status and the file on disk
    // alone.
    Click("PauseBtnResetFieldsNo");
    EXPECT_FALSE(Shown(menu().panel_reset_confirm));
    EXPECT_EQ(Level::GetFarmStatus(1), Farm::kReady) << "no is no";
    EXPECT_TRUE(fs::exists(persistent_ / "map0_farm0"));

    Click("PauseBtnResetFields");
    Click("PauseBtnResetFieldsYes");
    for (int id = 0; id < 12; ++id) {
        EXPECT_EQ(Level::GetFarmStatus(id), Farm::kNeedsPloughing) << id;
        EXPECT_EQ(Level::GetSeedType(id), Farm::kNoCrop) << id;
    }
    EXPECT_EQ(Level::GetFarmPaintedPixels(1), 0);
    EXPECT_EQ(Level::GetOwnedFarm(1), 1) << "the fields stay the player's";
    EXPECT_FALSE(fs::exists(persistent_));
    EXPECT_TRUE(fs::exists(dir_.path() / "data" / "persistent_old" / "keep"));
    EXPECT_TRUE(fs::exists(dir_.path() / "outside" / "keep")) << "a link is removed, not followed";

    // The game starts afresh: a new controller builds the world again.
    const Ref<MainGameplay> before(main_);
    // Runs frames until the old controller is gone, a new one exists and it has reached go. The
    // limit of 400 frames keeps a restart that never finishes from hanging the test; the checks
    // after it then report what is lacking.
    for (int frame = 0; frame < 400 && (before || !MainGameplay::Find() || !MainGameplay::Find()->go); ++frame) Frame();
    EXPECT_FALSE(before) << "the old game is gone";
    MainGameplay* fresh = MainGameplay::Find();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->go);
    EXPECT_FALSE(fresh->session()->paused);
}

}  // namespace
}  // namespace furrow::testing
