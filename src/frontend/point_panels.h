#pragma once
#include <string>

#include "frontend/fly_panel.h"
#include "platform/content/field_table.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/label.h"

namespace furrow {

// The pop-ups of the places the player drives to.
enum class PointPanel {
    Animals,          // the animal farm: herds, stock, buying and selling
    SeedType,         // which crop to sow on the field
    WoodHays,         // wood or hay loaded: where to take it
    JobDoneWoodHays,  // wood or hay sold
    JobDone,          // a harvest sold
    Fuel1,            // the refill offer
    Fuel0,            // at the fuel point with the engine running: stop it first
    UnlockCurrentFarm // the offer of the field under the vehicle
};

// The point panels, shown and hidden by the parts of the game that reach those places (the
// vehicle's zones, the seeder, the cargo trailers, the animal farm) and all hidden at once
// by the close button, the pause and a field purchase. Find() reaches them from any part.
//   { "type": "PointPanels", "Panel_Animals": "@HUD/Panel_Animals", ..., "val_unlock_farm_price": "@HUD/..." }
class PointPanels : public Component {
public:
    // ---- content ----
    Ref<FlyPanel> Panel_Animals, Panel_SeedType, Panel_WoodHays, Panel_JobDone_WoodHays, Panel_JobDone;
    Ref<FlyPanel> Panel_Fuel_1, Panel_Fuel_0, Panel_UnlockCurrentFarm;
    Ref<Label> val_unlock_farm_price;  // the field's price on its offer

    static void Describe(FieldTable<PointPanels>& t);
    // The point panels of the running game, or null.
    static PointPanels* Find();

    FlyPanel* Get(PointPanel which) const;
    void Show(PointPanel which, bool animated = true);
    void Hide(PointPanel which, bool animated = true);
    bool IsShown(PointPanel which) const;
    // Every point panel closes (animated).
    void HideAll();
    // The offer of the field under the vehicle, with its price ("12,500 §").
    void ShowFieldOffer(const std::string& priceText);
};

}  // namespace furrow
