/*
 * Maps the name of a HUD button to the game action it triggers. Press and Click both end in Act,
 * which finds the name in one table and calls that entry's function with the gameplay controller,
 * the vehicle driven at that moment and the button state. Act drops the event when the name is
 * unknown, when no gameplay controller is found or while that controller's go flag is false.
 * Entries differ in which of the two events they take. The table is static and shared by all
 * instances, while a component itself holds just the reference to the gameplay controller.
 */
#include "controls/input_controller.h"

#include <functional>
#include <map>

#include "cameras/camera_controller.h"
#include "farming/animals_management.h"
#include "gameplay/main_gameplay.h"
#include "gameplay/pause_menu.h"
#include "platform/content/component_registry.h"
#include "platform/scene/world.h"
#include "vehicles/vehicle.h"

namespace furrow {

namespace {
// Release entries answer Click and ignore Press; PressAndRelease entries do the opposite and hear
// both directions of the button. No entry takes both events, so a tap that yields a press, a
// release and a click runs a Release entry once.
enum class When { Release, PressAndRelease };

// The controller arrives as a reference, but the vehicle may be null, so an entry that uses it has
// to test it first. isDown carries information for PressAndRelease entries only, since a click
// passes false.
struct HandlerEntry {
    When when;
    std::function<void(MainGameplay&, Vehicle*, bool isDown)> act;
};

// The animal farm's buttons: one operation of the farm each.
HandlerEntry OnTheFarm(void (AnimalsManagement::*operation)()) {
    // Only the member pointer is captured. The farm is looked up at each click, so the entry holds
    // no pointer that could go stale, and a click without a farm does nothing.
    return {When::Release, [operation](MainGameplay&, Vehicle*, bool) {
                if (AnimalsManagement* farm = AnimalsManagement::Find()) (farm->*operation)();
            }};
}

// A button of the pause menu: acts on its release, on the menu of the running game.
HandlerEntry OnMenu(void (*act)(PauseMenu&)) {
    // The parameter is a plain function pointer, so a lambda passed in must not capture anything;
    // the menu it works on comes as its argument.
    return {When::Release, [act](MainGameplay&, Vehicle*, bool) {
                if (PauseMenu* menu = PauseMenu::Find()) act(*menu);
            }};
}

// Built on the first call and kept until the program ends, so an iterator from one call can be
// compared with end() from another, as Act does. The key texts must match the handler names that
// InputButton objects carry: renaming one here cuts off the buttons that still use the old text.
const std::map<std::string, HandlerEntry>& Handlers() {
    static const std::map<std::string, HandlerEntry> handlers = {
        {"BtnMirrors", {When::Release, [](MainGameplay& m, Vehicle*, bool) { m.SwitchUIMirrors(false); }}},
        {"BtnEngine", {When::Release, [](MainGameplay& m, Vehicle* v, bool) { if (v) m.StartStopEngine(!v->engine_on); }}},
        {"BtnDriverInOut", {When::Release, [](MainGameplay& m, Vehicle*, bool) {
             // One button serves both directions: with driver_exist set the click calls
             // PlayerGetIn, otherwise PlayerGetOut.
             m.driver_exist ? m.PlayerGetIn() : m.PlayerGetOut();
         }}},
        {"BtnSwitchVehicle", {When::Release, [](MainGameplay& m, Vehicle*, bool) { m.SwitchActiveVehicle(); }}},
        {"BtnRefill", {When::Release, [](MainGameplay& m, Vehicle*, bool) { m.Refill(); }}},
        {"BtnUnlockCurrentFarm", {When::Release, [](MainGameplay& m, Vehicle*, bool) { m.UnlockCurrentFarm(); }}},
        {"BtnClosePanels", {When::Release, [](MainGameplay& m, Vehicle*, bool) { m.HidePointsPanels(false); }}},
        {"BtnLightsSwitch", {When::Release, [](MainGameplay& m, Vehicle*, bool) { m.HeadlightsPhase(); }}},
        {"BtnBlinkLeft", {When::Release, [](MainGameplay& m, Vehicle*, bool) { m.TurnSignals(-1); }}},
        {"BtnBlinkRight", {When::Release, [](MainGameplay& m, Vehicle*, bool) { m.TurnSignals(1); }}},
        {"BtnPause", {When::Release, [](MainGameplay& m, Vehicle*, bool) { m.Pause(true); }}},
        {"BtnHandbrake", {When::Release, [](MainGameplay&, Vehicle* v, bool) { if (v) v->Handbrake(); }}},
        {"BtnAutoDrive", {When::Release, [](MainGameplay&, Vehicle* v, bool) { if (v) v->AutoDrive(); }}},
        {"BtnWork", {When::Release, [](MainGameplay&, Vehicle* v, bool) { if (v) v->Work(!v->working); }}},
        {"BtnDetachMachinery", {When::Release, [](MainGameplay&, Vehicle* v, bool) { if (v) v->Detach(); }}},
        {"BtnAttachMachinery", {When::Release, [](MainGameplay& m, Vehicle*, bool) { m.HitchInReach(); }}},
        {"BtnSeedTypeWheat", {When::Release, [](MainGameplay& m, Vehicle*, bool) { m.ChooseSeedType(0); }}},
        {"BtnSeedTypeCorn", {When::Release, [](MainGameplay& m, Vehicle*, bool) { m.ChooseSeedType(1); }}},
        {"BtnSeedTypeSunflower", {When::Release, [](MainGameplay& m, Vehicle*, bool) { m.ChooseSeedType(2); }}},
        {"BtnSeedTypeOat", {When::Release, [](MainGameplay& m, Vehicle*, bool) { m.ChooseSeedType(3); }}},
        {"BtnHorn", {When::PressAndRelease, [](MainGameplay&, Vehicle* v, bool down) { if (v) v->Horn(down); }}},
        {"BtnCamera", {When::Release, [](MainGameplay&, Vehicle*, bool) {
             if (CameraController* rig = CameraController::Find()) rig->NextCamera();
         }}},
        {"BtnMinimapZoom", {When::Release, [](MainGameplay& m, Vehicle*, bool) { m.ChangeMinimapZoom(); }}},
        {"BtnSeedTypeWheat", {When::Release, [](MainGameplay& m, Vehicle*, bool) { m.ChooseSeedType(0); }}},
        {"BtnSeedTypeCorn", {When::Release, [](MainGameplay& m, Vehicle*, bool) { m.ChooseSeedType(1); }}},
        {"BtnSeedTypeSunflower", {When::Release, [](MainGameplay& m, Vehicle*, bool) { m.ChooseSeedType(2); }}},
        {"BtnSeedTypeOat", {When::Release, [](MainGameplay& m, Vehicle*, bool) { m.ChooseSeedType(3); }}},
        {"BtnBuyCows", OnTheFarm(&AnimalsManagement::BuyCows)},
        {"BtnBuySheeps", OnTheFarm(&AnimalsManagement::BuySheeps)},
        {"BtnBuyChickens", OnTheFarm(&AnimalsManagement::BuyChickens)},
        {"BtnBuyPigs", OnTheFarm(&AnimalsManagement::BuyPigs)},
        {"BtnBuyTurkeys", OnTheFarm(&AnimalsManagement::BuyTurkeys)},
        {"BtnSellMilk", OnTheFarm(&AnimalsManagement::SellMilk)},
        {"BtnSellCheese", OnTheFarm(&AnimalsManagement::SellCheese)},
        {"BtnSellEggs", OnTheFarm(&AnimalsManagement::SellEggs)},
        {"BtnSellHam", OnTheFarm(&AnimalsManagement::sellHam)},
        {"BtnSellTurkeys", OnTheFarm(&AnimalsManagement::sellTurkeys)},
        {"BtnCloseAnimalsPanel", {When::Release, [](MainGameplay& m, Vehicle*, bool) { m.ShowAnimalsPanel(false); }}},
        {"BtnCloseTutorials", {When::Release, [](MainGameplay& m, Vehicle*, bool) { m.CloseTutorialPanels(); }}},
        {"PauseBtnResume", {When::Release, [](MainGameplay& m, Vehicle*, bool) { m.Pause(false); }}},
        {"PauseBtnMainMenu", {When::Release, [](MainGameplay& m, Vehicle*, bool) { m.MainMenu(); }}},
        {"PauseBtnMain", OnMenu([](PauseMenu& p) { p.SetPanel(PauseMenu::kMain); })},
        {"PauseBtnVehicles", OnMenu([](PauseMenu& p) { p.SetPanel(PauseMenu::kVehicles); })},
        {"PauseBtnRescue", OnMenu([](PauseMenu& p) { p.SetPanel(PauseMenu::kRescue); })},
        {"PauseBtnMap", OnMenu([](PauseMenu& p) { p.SetPanel(PauseMenu::kMap); })},
        {"PauseBtnStats", OnMenu([](PauseMenu& p) { p.SetPanel(PauseMenu::kStats); })},
        {"PauseBtnBack", OnMenu([](PauseMenu& p) { p.Back(); })},
        {"PauseBtnRescueCurrVeh", OnMenu([](PauseMenu& p) { p.RescueCurrentVeh(); })},
        {"PauseBtnRescueAllVeh", OnMenu([](PauseMenu& p) { p.RescueAllVeh(); })},
        // The reset cannot be undone: its button asks, and only the answer yes resets.
        {"PauseBtnResetFields", OnMenu([](PauseMenu& p) { p.AskResetAllFields(); })},
        {"PauseBtnResetFieldsYes", OnMenu([](PauseMenu& p) { p.ResetAllFields(); })},
        {"PauseBtnResetFieldsNo", OnMenu([](PauseMenu& p) { p.CancelResetAllFields(); })},
        {"PauseBtnNextVeh", OnMenu([](PauseMenu& p) { p.ChangeVehicle(true); })},
        {"PauseBtnPrevVeh", OnMenu([](PauseMenu& p) { p.ChangeVehicle(false); })},
        {"PauseBtnPurchaseVeh", OnMenu([](PauseMenu& p) { p.PurchaseVehicle(); })},
        {"PauseBtnUpgradeFarm", OnMenu([](PauseMenu& p) { p.UpgradeFarm(); })},
    };
    return handlers;
}
}  // namespace

void InputController::Describe(FieldTable<InputController>& t) { t.Field("main", &InputController::main); }

// Null when no world is current as well as when the world holds no InputController, so callers
// must test the result.
InputController* InputController::Find() {
    World* world = World::Current();
    return world ? world->FindObjectOfType<InputController>() : nullptr;
}

// Searches the same table as Act, so the two cannot disagree about a name. The match is exact,
// including upper and lower case, and needs neither a component nor a world.
bool InputController::Knows(const std::string& handler) { return Handlers().count(handler) > 0; }

// A reference already set is kept. While it is empty the lookup is repeated on each event, so a
// gameplay controller that appears later is still picked up.
MainGameplay* InputController::Gameplay() {
    if (!main) main = MainGameplay::Find();
    return main.get();
}

// Looked up at the moment of the press: a press and its release may reach different
// vehicles if the player switches in between.
Vehicle* InputController::ActiveVehicle() {
    MainGameplay* m = Gameplay();
    return m ? m->CurrentVehicle() : nullptr;
}

void InputController::Press(const std::string& handler, bool isDown) { Act(handler, false, isDown); }

void InputController::Click(const std::string& handler) { Act(handler, true, false); }

void InputController::Act(const std::string& handler, bool onClick, bool isDown) {
    auto it = Handlers().find(handler);
    MainGameplay* m = Gameplay();
    // The order of the tests matters: m has to be known non-null before go is read.
    if (it == Handlers().end() || !m || !m->go) return;
    // BtnEngine is a Release entry: a press gives true != false and stops here, a click gives true
    // != true and goes on. BtnHorn is PressAndRelease: a press gives false != false and goes on, a
    // click stops.
    if ((it->second.when == When::Release) != onClick) return;
    it->second.act(*m, ActiveVehicle(), isDown);
}

}  // namespace furrow

FURROW_REGISTER_COMPONENT(furrow::InputController)
