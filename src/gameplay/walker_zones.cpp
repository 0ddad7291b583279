#include "gameplay/walker_zones.h"

#include "gameplay/main_gameplay.h"
#include "platform/content/component_registry.h"
#include "platform/physics/collider.h"
#include "vehicles/point.h"

namespace furrow {

void WalkerZones::Describe(FieldTable<WalkerZones>&) {}

void WalkerZones::OnTriggerEnter(Collider& other) {
    if (other.gameObject()->tag() != kAnimalsTag || !zones_.Enter(other)) return;
    MainGameplay* main = MainGameplay::Find();
    // The driver model only walks while the player is out; a seated one never reaches here.
    if (!main || !main->driver_exist) return;
    marker_ = Point::Of(other);
    if (Point* marker = marker_.get()) marker->Hide();
    main->ShowAnimalsPanel(true);
}

void WalkerZones::OnTriggerExit(Collider& other) {
    if (other.gameObject()->tag() != kAnimalsTag || !zones_.Exit(other)) return;
    if (Point* marker = marker_.get()) marker->Unhide();
    marker_ = nullptr;
}

FURROW_REGISTER_COMPONENT(WalkerZones)

}  // namespace furrow
