#pragma once
#include "platform/content/field_table.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "vehicles/zone_overlaps.h"

namespace furrow {

class Point;

// The places the driver on foot reacts to, as a vehicle does: walking up to the animal farm's
// gate opens its panel (closed with the same keys and button as from a vehicle), and the
// place's marker hides while the driver stands there.
//   { "type": "WalkerZones" }  (on the walking driver)
class WalkerZones : public Component {
public:
    static constexpr const char* kAnimalsTag = "point_animals";

    static void Describe(FieldTable<WalkerZones>& t);

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    ZoneOverlaps zones_;
    Ref<Point> marker_;  // the marker hidden while the driver is in its place
};

}  // namespace furrow
