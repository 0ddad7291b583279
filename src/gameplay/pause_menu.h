#pragma once
#include <memory>
#include <string>

#include "frontend/fly_panel.h"
#include "platform/app/state_contributor.h"
#include "platform/content/field_table.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/ui/label.h"
#include "platform/ui/texture_widget.h"

namespace furrow {

class MainGameplay;
class Map;
class Texture2D;
class Vehicle;

// The in-game menu, shown while the game is paused: its main page, the garage shop (browse
// every machine on sale with its picture and price, buy one), the rescue of stuck vehicles,
// a large map, and the farm page with the statistics, the farm upgrade and the reset of all
// fields (asked first: it cannot be undone). Pausing opens it on the main page.
//
// Its pages are pop-ups under the pause holder; this component sits beside the holder so
// the state dump always has it.
//   { "type": "PauseMenu", "panel_main": "@Pause_Holder/Panel_Main", ..., "val_price": "@..." }
class PauseMenu : public Component, public StateContributor {
public:
    // Page numbers of SetPanel.
    static constexpr int kMain = 0, kVehicles = 1, kRescue = 3, kMap = 4, kStats = 5;
    static constexpr int kRescuePrice = 500;
    static constexpr int kRescuePoint = 15;  // where the vehicle driven is brought
    static constexpr int kFarmLevels = 3;
    static constexpr int kCountedVehicleIds = 20;  // the vehicle milestone counts ids 0..19
    static constexpr int kFieldMilestone = 10, kVehicleMilestone = 20, kMoneyMilestone = 5000000;
    static constexpr const char* kFieldAchievement = "Tq8vXe2LwPz0NbA1QB";
    static constexpr const char* kVehicleAchievement = "Tq8vXe2LwPz0NbA1QC";
    static constexpr const char* kMoneyAchievement = "Tq8vXe2LwPz0NbA1QD";
    static constexpr const char* kPicturesFolder = "VehiclesPictures/";

    // ---- content ----
    Ref<MainGameplay> main;  // found by name when left empty
    Ref<FlyPanel> panel_main, panel_vehicles, panel_rescue, panel_map, panel_stats;
    Ref<FlyPanel> panel_reset_confirm;  // "reset every field?" over the farm page
    // Garage.
    int total_vehicles = 29;
    Ref<TextureWidget> vehicle_texture;
    Ref<GameObject> picture_missing;  // shown over the picture's place when a machine has none
    Ref<Label> val_vehicle_name, val_price, val_money;
    Ref<GameObject> btn_purchaseveh;
    // Farm page.
    Ref<Label> stats_vehicles, stats_farms, stats_money, val_farmlevel, val_upgradefarmlevel_price;
    Ref<GameObject> btn_upgradefarmvelel;
    // Map page.
    Ref<TextureWidget> map_image;

    // ---- state ----
    int currentPanel = kMain;
    int last_panel = kMain;
    int current_vehicle = 1;  // the catalogue id on show
    int current_price = 0;
    std::shared_ptr<Texture2D> texture_loaded;

    static void Describe(FieldTable<PauseMenu>& t);
    // The menu of the running game, or null.
    static PauseMenu* Find();
    // The price of the farm level after `level`, 0 at the top level.
    static int UpgradePrice(int level);
    // "85,000 §".
    static std::string PriceText(int price);

    // ---- pages ----
    // Shows page p (a number no page has shows none) and hides the others, the reset
    // question with them; the key focus goes to the page's first button.
    void SetPanel(int p);
    void Back() { SetPanel(kMain); }
    void CloseOthers(int p);

    // ---- garage ----
    // The next (true) or previous machine of the catalogue that is for sale, round the ends.
    void ChangeVehicle(bool next);
    // The price of the machine on show (the argument is not used), also kept in current_price.
    int GetPricebyID(int vehicleId);
    void ChangeTexture();
    void UpdatePrice();
    // Buys the machine on show when the money reaches its price and it is not owned yet. The
    // money goes only once the machine stands in the world: with no room for it nothing is
    // paid (the game says there is no room).
    void PurchaseVehicle();

    // ---- farm ----
    void UpgradeFarm();
    void RefreshStats();
    // The number of owned machines (every catalogue id) and of owned fields of the map.
    int OwnedVehicles() const;
    int OwnedFields() const;

    // ---- rescue ----
    // For 500 (with more than 500 on hand): the vehicle driven, with its machine, to the
    // yard's rescue point, with at least half a tank and the engine running; play goes on.
    void RescueCurrentVeh();
    // Free: every machine back to its own rescue point in the yard, let go of what it towed.
    void RescueAllVeh();

    // ---- field reset ----
    // The question first; only its yes resets.
    void AskResetAllFields();
    void CancelResetAllFields();
    // Every field back to waiting for the plough with no crop, the persistent data folder
    // (the fields' masks) deleted, and the game started again.
    void ResetAllFields();

    void Start() override;
    void WriteState(DumpValue& game) const override;

private:
    MainGameplay* Gameplay();
    Map* WorldMap();
    FlyPanel* PanelFor(int p) const;
    void FocusFirstButton(FlyPanel& panel);
    void UnlockMilestones(int fields, int countedVehicles, int money);
};

}  // namespace furrow
