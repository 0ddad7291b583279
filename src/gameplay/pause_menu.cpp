// The in-game menu: its pages, the garage shop, the farm page and the state dump. The rescue
// and the field reset are in pause_menu_rescue.cpp.
#include "gameplay/pause_menu.h"

#include <algorithm>
#include <filesystem>

#include "core/level.h"
#include "core/vehicle_catalogue.h"
#include "farming/farm.h"
#include "frontend/minimap.h"
#include "gameplay/main_gameplay.h"
#include "gameplay/map.h"
#include "platform/content/component_registry.h"
#include "platform/content/resources.h"
#include "platform/render/camera.h"
#include "platform/render/texture2d.h"
#include "platform/scene/log.h"
#include "platform/scene/world.h"
#include "platform/services/achievements.h"
#include "platform/services/plugins_bridge.h"
#include "platform/ui/button.h"
#include "platform/ui/localization.h"
#include "platform/ui/ui_system.h"

namespace furrow {

namespace {
constexpr const char* kOwnedKey = "OWNED";

// A label that is not assigned is skipped, so a page may lack some of its texts.
void SetText(const Ref<Label>& label, const std::string& text) {
    if (Label* l = label.get()) l->text = text;
}

void SetActive(const Ref<GameObject>& object, bool on) {
    if (GameObject* o = object.get()) o->SetActive(on);
}

// What the garage calls a machine: its kind, then its model.
std::string MachineName(int id) {
    // Indexed by the numeric value of the catalogue's kind, so the order here must follow that
    // enumeration, and a new kind needs its name added in the same place.
    static const char* const kKinds[] = {"Tractor", "Combine harvester", "Plough", "Seeder", "Tractor trailer",
                                         "Sprayer", "Corn header", "Wheat header", "Truck", "Truck trailer", "Pickup"};
    // An id the catalogue does not know gives an empty name, which blanks the label.
    const auto entry = VehicleCatalogue::Find(id);
    if (!entry) return "";
    // The two escaped bytes are a middle dot in UTF-8. The spaces after them also end the hex
    // escape, which would otherwise swallow a following hex digit.
    return std::string(kKinds[static_cast<int>(entry->kind)]) + "  \xC2\xB7  " + std::string(entry->modelName);
}
}  // namespace

void PauseMenu::Describe(FieldTable<PauseMenu>& t) {
    using P = PauseMenu;
    t.Field("main", &P::main)
        .Field("panel_main", &P::panel_main)
        .Field("panel_vehicles", &P::panel_vehicles)
        .Field("panel_rescue", &P::panel_rescue)
        .Field("panel_map", &P::panel_map)
        .Field("panel_stats", &P::panel_stats)
        .Field("panel_reset_confirm", &P::panel_reset_confirm)
        .Field("total_vehicles", &P::total_vehicles)
        .Field("current_vehicle", &P::current_vehicle)
        .Field("vehicle_texture", &P::vehicle_texture)
        .Field("picture_missing", &P::picture_missing)
        .Field("val_vehicle_name", &P::val_vehicle_name)
        .Field("val_price", &P::val_price)
        .Field("val_money", &P::val_money)
        .Field("btn_purchaseveh", &P::btn_purchaseveh)
        .Field("stats_vehicles", &P::stats_vehicles)
        .Field("stats_farms", &P::stats_farms)
        .Field("stats_money", &P::stats_money)
        .Field("val_farmlevel", &P::val_farmlevel)
        .Field("val_upgradefarmlevel_price", &P::val_upgradefarmlevel_price)
        .Field("btn_upgradefarmvelel", &P::btn_upgradefarmvelel)
        .Field("map_image", &P::map_image);
}

PauseMenu* PauseMenu::Find() {
    World* world = World::Current();
    return world ? world->FindObjectOfType<PauseMenu>() : nullptr;
}

// Looks the controller up on first use and keeps it in `main`; as long as none is found, each call
// searches again. The const methods cannot store it and search for themselves.
MainGameplay* PauseMenu::Gameplay() {
    if (!main) main = MainGameplay::Find();
    return main.get();
}

Map* PauseMenu::WorldMap() {
    MainGameplay* m = Gameplay();
    return m ? m->map.get() : nullptr;
}

// Price of the step up from the given level: 0 to 1, then 1 to 2. Zero means there is no further
// step, and both UpgradeFarm and RefreshStats read it that way.
int PauseMenu::UpgradePrice(int level) {
    switch (level) {
        case 0: return 250000;
        case 1: return 500000;
        default: return 0;
    }
}

std::string PauseMenu::PriceText(int price) { return MainGameplay::MoneyText(price) + " \xC2\xA7"; }

void PauseMenu::Start() {
    UpdatePrice();
    ChangeTexture();
    RefreshStats();
}

// ---------------------------------------------------------------- pages

FlyPanel* PauseMenu::PanelFor(int p) const {
    switch (p) {
        case kMain: return panel_main.get();
        case kVehicles: return panel_vehicles.get();
        case kRescue: return panel_rescue.get();
        case kMap: return panel_map.get();
        case kStats: return panel_stats.get();
        default: return nullptr;
    }
}

// The new page is shown before the others are hidden, and focus moves last. A number without a
// panel still becomes currentPanel and closes all five pages.
void PauseMenu::SetPanel(int p) {
    last_panel = currentPanel;
    currentPanel = p;
    FlyPanel* panel = PanelFor(p);
    if (panel) panel->Show(false);
    if (p == kVehicles) SetText(val_money, PriceText(Level::GetMoney()));
    if (p == kStats) {
        RefreshStats();
        SetText(stats_money, PriceText(Level::GetMoney()));
    }
    // The map page shows what the minimap's camera sees, large, in its far view.
    Minimap* minimap = Minimap::Find();
    // Called on every page change, not just for the map, so that leaving the map page lets go of
    // the far view.
    if (minimap) minimap->HoldFarView(p == kMap);
    if (p == kMap) {
        const Camera* camera = minimap ? minimap->minimap_camera.get() : nullptr;
        TextureWidget* image = map_image.get();
        // The widget shares the texture the camera draws into, so no second camera is needed.
        // Without a camera or target the image keeps what it had.
        if (image && camera && camera->targetTexture) image->SetRenderTexture(camera->targetTexture);
    }
    CloseOthers(p);
    if (panel) FocusFirstButton(*panel);
}

void PauseMenu::CloseOthers(int p) {
    for (int other : {kMain, kVehicles, kRescue, kMap, kStats}) {
        FlyPanel* panel = PanelFor(other);
        if (other != p && panel && panel->active) panel->Hide(false);
    }
    // The reset question is not one of the pages, so it closes on any page change, even to the
    // page already open.
    if (FlyPanel* question = panel_reset_confirm.get(); question && question->active) question->Hide(false);
}

// The keys reach the page at once: arrows and Tab move from its first button, Enter presses.
void PauseMenu::FocusFirstButton(FlyPanel& panel) {
    UiSystem* ui = UiSystem::Current();
    // A panel may keep its content under a separate object; otherwise the buttons are looked for
    // under the panel's own.
    GameObject* root = panel.main_obj ? panel.main_obj.get() : panel.gameObject();
    if (!ui || !root) return;
    for (Button* button : root->GetComponentsInChildren<Button>()) {
        // The page has not been laid out since it opened: what the layout would show counts.
        if (button->navigable && button->interactable && button->visible) {
            ui->SetFocus(button);
            return;
        }
    }
}

// ---------------------------------------------------------------- garage

void PauseMenu::ChangeVehicle(bool next) {
    // At least one, so the remainder below never divides by zero.
    const int count = std::max(total_vehicles, 1);
    // Ids with price 0 are stepped over. The limit of one full round ends the search even when
    // nothing has a price.
    for (int tries = 0; tries < count; ++tries) {
        // Adding count before the second remainder keeps a step back from going negative: with
        // count 5, going back from 0 gives -1, then 4.
        current_vehicle = ((current_vehicle + (next ? 1 : -1)) % count + count) % count;
        if (VehicleCatalogue::Price(current_vehicle) != 0) break;
    }
    ChangeTexture();
    UpdatePrice();
}

// Prices the machine on show, whatever id is passed, and remembers the result for the state dump.
// Set current_vehicle before calling; both callers here pass that same id.
int PauseMenu::GetPricebyID(int /*vehicleId*/) {
    current_price = VehicleCatalogue::Price(current_vehicle);
    return current_price;
}

// A machine without a picture yet shows a plain placeholder with its name, never the last one's.
void PauseMenu::ChangeTexture() {
    const std::string model = MainGameplay::GetVehicleByID(current_vehicle);
    const std::string file = std::string(kPicturesFolder) + model + ".png";
    // Cleared first, so a missing or unreadable file leaves null, and that null is what turns the
    // placeholder on below.
    texture_loaded = nullptr;
    // A picture that does not exist is an ordinary case and stays out of the log; only one that
    // exists but fails to load is reported.
    if (!model.empty() && std::filesystem::exists(Resources::Root() / file)) {
        try {
            texture_loaded = Texture2D::LoadFromContent(file);
        } catch (const std::exception& e) {
            Log::Error(std::string("the garage picture cannot be read: ") + e.what());
        }
    }
    if (TextureWidget* image = vehicle_texture.get()) image->SetTexture(texture_loaded);
    SetActive(picture_missing, texture_loaded == nullptr);
    SetText(val_vehicle_name, MachineName(current_vehicle));
}

// Asks the price even for an owned machine, because that call also refreshes current_price; only
// the text differs.
void PauseMenu::UpdatePrice() {
    const bool owned = Level::GetOwnedVehicle(current_vehicle) == 1;
    const int price = GetPricebyID(current_vehicle);
    SetText(val_price, owned ? Localization::Get(kOwnedKey) : PriceText(price));
    SetActive(btn_purchaseveh, !owned);
}

// Checks come first, then the machine is placed, and only then are money and ownership changed.
// The save follows both, once the fleet already holds the new machine. A successful SpawnVehicle
// also ends the pause, so the refreshes at the end run after that.
void PauseMenu::PurchaseVehicle() {
    const int id = current_vehicle;
    const int price = GetPricebyID(id);
    // An owned machine is not sold twice: a second one would share the first one's keys.
    if (price <= 0 || Level::GetOwnedVehicle(id) == 1) return;
    const int money = Level::GetMoney();
    MainGameplay* m = Gameplay();
    // Having exactly the price is enough. Unlike the farm upgrade, too little money ends this
    // without a notice.
    if (!m || money < price) return;
    if (!m->SpawnVehicle(id)) return;  // no room: nothing placed, nothing paid
    Level::SetMoney(money - price);
    Level::SetOwnedVehicle(id, 1);
    m->SaveGame();
    RefreshStats();
    UpdatePrice();
}

// ---------------------------------------------------------------- farm

void PauseMenu::UpgradeFarm() {
    const int level = Level::GetFarmLevel();
    const int price = UpgradePrice(level);
    // Already at the top level: the refresh hides the upgrade button.
    if (price == 0) {
        RefreshStats();
        return;
    }
    const int money = Level::GetMoney();
    if (money < price) {
        PluginsBridge::NotifyText(MainGameplay::kNoticeNoMoney);
        RefreshStats();
        return;
    }
    // From level 0 with 300000, this stores level 1 and leaves 50000.
    Level::SetFarmLevel(level + 1);
    Level::SetMoney(money - price);
    // The yard changes at once when the world is there; otherwise the stored level is applied by
    // Map::Start.
    if (Map* map = WorldMap()) map->ShowFarmLevel(level + 1);
    RefreshStats();
}

int PauseMenu::OwnedVehicles() const {
    int owned = 0;
    // Each comparison adds 0 or 1, and any stored value other than 1 counts as not owned.
    for (int id = 0; id < VehicleCatalogue::kCount; ++id) owned += Level::GetOwnedVehicle(id) == 1;
    return owned;
}

int PauseMenu::OwnedFields() const {
    // Uses the kept controller if there is one, else searches without keeping it. With no
    // controller or map the answer is 0.
    const MainGameplay* m = main.get() ? main.get() : MainGameplay::Find();
    const Map* map = m ? m->map.get() : nullptr;
    int owned = 0;
    if (!map) return owned;
    for (const Ref<GameObject>& object : map->farms) {
        const Farm* farm = object ? object->GetComponent<Farm>() : nullptr;
        owned += farm && farm->Owned();
    }
    return owned;
}

// Brings the money, field, vehicle and farm level texts up to date together, and is also where
// milestones are noticed. Code that changes one of these values should call it afterwards, as the
// purchase and the upgrade do.
void PauseMenu::RefreshStats() {
    int counted = 0;
    // Counts only ids below kCountedVehicleIds, for the vehicle milestone; the number shown on the
    // page comes from OwnedVehicles, which goes through the whole catalogue.
    for (int id = 0; id < kCountedVehicleIds; ++id) counted += Level::GetOwnedVehicle(id) == 1;
    const int fields = OwnedFields();
    const int money = Level::GetMoney();
    const int level = Level::GetFarmLevel();
    SetText(val_money, PriceText(money));
    SetText(stats_money, PriceText(money));
    SetText(stats_farms, std::to_string(fields));
    SetText(stats_vehicles, std::to_string(OwnedVehicles()));
    // Levels are stored from 0 but shown from 1, so stored level 2 reads as 3.
    SetText(val_farmlevel, std::to_string(level + 1));
    const int next = UpgradePrice(level);
    // At the last level the button goes and the price label simply keeps its old text.
    SetActive(btn_upgradefarmvelel, next > 0);
    if (next > 0) SetText(val_upgradefarmlevel_price, PriceText(next));
    UnlockMilestones(fields, counted, money);
}

// Asked again on every refresh while they hold; the achievements keep each one once.
void PauseMenu::UnlockMilestones(int fields, int countedVehicles, int money) {
    // Reaching a threshold exactly is enough, and the three milestones are independent of each
    // other.
    if (fields >= kFieldMilestone) Achievements::Unlock(kFieldAchievement);
    if (countedVehicles >= kVehicleMilestone) Achievements::Unlock(kVehicleAchievement);
    if (money >= kMoneyMilestone) Achievements::Unlock(kMoneyAchievement);
}

// ---------------------------------------------------------------- state dump

void PauseMenu::WriteState(DumpValue& game) const {
    DumpValue menu = DumpValue::Object();
    menu["panel"] = currentPanel;
    menu["current_vehicle"] = current_vehicle;
    // The price as last asked through GetPricebyID, not looked up afresh.
    menu["price"] = current_price;
    const MainGameplay* m = main.get() ? main.get() : MainGameplay::Find();
    const GameObject* holder = m ? m->Pause_Holder.get() : nullptr;
    // True only when the holder and all its parents are active; without a controller or holder it
    // is false.
    menu["shown"] = holder && holder->activeInHierarchy();
    const FlyPanel* question = panel_reset_confirm.get();
    menu["reset_question"] = question && question->isShown();
    if (const Label* price = val_price.get()) menu["price_text"] = price->text;
    if (const Label* money = val_money.get()) menu["money_text"] = money->text;
    menu["picture"] = texture_loaded != nullptr;
    game["pause_menu"] = std::move(menu);
    // Stored beside the menu's own entry, not inside it.
    game["farmlevel"] = Level::GetFarmLevel();
}

FURROW_REGISTER_COMPONENT(PauseMenu)

}  // namespace furrow
