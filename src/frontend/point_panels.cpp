/*
 * Opens, closes and queries the pop-ups through one lookup that turns a PointPanel value into the
 * panel the content assigned to it. A panel the content leaves out is therefore skipped when shown
 * or hidden, and reads as not shown. Nothing here records what is open: the answer comes from the
 * panel itself each time.
 */
#include "frontend/point_panels.h"

#include "platform/content/component_registry.h"
#include "platform/scene/world.h"

namespace furrow {

void PointPanels::Describe(FieldTable<PointPanels>& t) {
    t.Field("Panel_Animals", &PointPanels::Panel_Animals)
        .Field("Panel_SeedType", &PointPanels::Panel_SeedType)
        .Field("Panel_WoodHays", &PointPanels::Panel_WoodHays)
        .Field("Panel_JobDone_WoodHays", &PointPanels::Panel_JobDone_WoodHays)
        .Field("Panel_JobDone", &PointPanels::Panel_JobDone)
        .Field("Panel_Fuel_1", &PointPanels::Panel_Fuel_1)
        .Field("Panel_Fuel_0", &PointPanels::Panel_Fuel_0)
        .Field("Panel_UnlockCurrentFarm", &PointPanels::Panel_UnlockCurrentFarm)
        .Field("val_unlock_farm_price", &PointPanels::val_unlock_farm_price);
}

PointPanels* PointPanels::Find() {
    World* world = World::Current();
    return world ? world->FindObjectOfType<PointPanels>() : nullptr;
}

FlyPanel* PointPanels::Get(PointPanel which) const {
    // There is no default case: a new enumerator needs its own line here, or Get returns null and
    // showing it silently does nothing.
    switch (which) {
        case PointPanel::Animals: return Panel_Animals.get();
        case PointPanel::SeedType: return Panel_SeedType.get();
        case PointPanel::WoodHays: return Panel_WoodHays.get();
        case PointPanel::JobDoneWoodHays: return Panel_JobDone_WoodHays.get();
        case PointPanel::JobDone: return Panel_JobDone.get();
        case PointPanel::Fuel1: return Panel_Fuel_1.get();
        case PointPanel::Fuel0: return Panel_Fuel_0.get();
        case PointPanel::UnlockCurrentFarm: return Panel_UnlockCurrentFarm.get();
    }
    return nullptr;
}

void PointPanels::Show(PointPanel which, bool animated) {
    if (FlyPanel* panel = Get(which)) panel->Show(animated);
}

void PointPanels::Hide(PointPanel which, bool animated) {
    if (FlyPanel* panel = Get(which)) panel->Hide(animated);
}

bool PointPanels::IsShown(PointPanel which) const {
    const FlyPanel* panel = Get(which);
    return panel && panel->isShown();
}

void PointPanels::HideAll() {
    // The list is written out by hand, so a new enumerator has to be added here as well or its
    // panel stays open.
    for (PointPanel which : {PointPanel::Animals, PointPanel::SeedType, PointPanel::WoodHays, PointPanel::JobDoneWoodHays,
                             PointPanel::JobDone, PointPanel::Fuel1, PointPanel::Fuel0, PointPanel::UnlockCurrentFarm}) {
        Hide(which);
    }
}

void PointPanels::ShowFieldOffer(const std::string& priceText) {
    // The price goes in before the panel shows, so the offer does not open with the previous
    // field's price.
    if (Label* price = val_unlock_farm_price.get()) price->text = priceText;
    Show(PointPanel::UnlockCurrentFarm);
}

}  // namespace furrow

FURROW_REGISTER_COMPONENT(furrow::PointPanels)
