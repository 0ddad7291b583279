/*
 * Turns a field's state into the matching status icon by activating one scene object and
 * deactivating the others; icons or locks the content leaves empty are skipped.
 */
#include "frontend/minimap_farm.h"

#include "platform/content/component_registry.h"

namespace furrow {

namespace {
void Show(const Ref<GameObject>& icon, bool shown) {
    if (GameObject* object = icon.get()) object->SetActive(shown);
}
}  // namespace

void MinimapFarm::Describe(FieldTable<MinimapFarm>& t) {
    t.Field("state", &MinimapFarm::state)
        .Field("status0", &MinimapFarm::status0)
        .Field("status1", &MinimapFarm::status1)
        .Field("status2", &MinimapFarm::status2)
        .Field("status3", &MinimapFarm::status3)
        .Field("locked", &MinimapFarm::locked);
}

void MinimapFarm::ChangeState(int s) {
    state = s;
    if (s < 0 || s > 4) return;
    // Five states share four icons: 2 and 3 both give icon 2, and 4 gives icon 3, so status3
    // belongs to state 4.
    const int icon = s <= 1 ? s : (s <= 3 ? 2 : 3);
    Show(status0, icon == 0);
    Show(status1, icon == 1);
    Show(status2, icon == 2);
    Show(status3, icon == 3);
}

void MinimapFarm::Unlock() { Show(locked, false); }

bool MinimapFarm::isLocked() const {
    // A marker without a lock object reads as unlocked.
    const GameObject* lock = locked.get();
    return lock && lock->activeSelf();
}

}  // namespace furrow

FURROW_REGISTER_COMPONENT(furrow::MinimapFarm)
